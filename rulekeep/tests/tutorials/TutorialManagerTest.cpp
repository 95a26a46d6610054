#include "rulekeep/tutorials/TutorialManager.h"

#include "rulekeep/entity/GameEntityManager.h"
#include "rulekeep/inputoutput/FileReader.h"
#include "rulekeep/missions/Mission.h"
#include "rulekeep/missions/MissionManager.h"
#include "rulekeep/player/Player.h"
#include "rulekeep/player/PlayerPhase.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/rules/Rule.h"
#include "rulekeep/rules/RuleManager.h"
#include "rulekeep/rules/modifiers/RuleModifier.h"
#include "rulekeep/staticdata/StaticDataManager.h"
#include "rulekeep/tutorials/Tutorial.h"
#include "rulekeep/tutorials/helpers/DialogTutorialHelper.h"

#include "support/DataTextScope.h"
#include "support/DuelScope.h"
#include "support/RecordingAssertHandler.h"
#include "support/RecordingTutorialHost.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using RulekeepTest::DataTextScope;
using RulekeepTest::RecordingTutorialHost;

namespace
{
class TutorialManagerTest : public ::testing::Test
{
protected:
    static TutorialManager& Tutorials() { return *TutorialManager::Instance(); }
    static GameEntityManager& Entities() { return *GameEntityManager::Instance(); }

    static void Register(const char* first, const char* second)
    {
        DataTextScope::Register("tutorials.xml", first);
        DataTextScope::Register("tutorials_1.xml", second);
    }

    // The modal flag of the step's first dialog.
    static bool IsDialogModal(const char* step)
    {
        for (TutorialHelper* helper : Tutorials().GetTutorial(step)->GetHelpers())
        {
            if (helper->GetType() == TutorialHelper::TutorialHelperType_Dialog)
                return static_cast<DialogTutorialHelper*>(helper)->IsModal();
        }
        ADD_FAILURE() << step << " has no dialog";
        return false;
    }

    DataTextScope m_Data;
    RecordingTutorialHost m_Host;
};

// Reads the steps of a duel's tutorial (the second document empty), no rules
// and the encounters of mission M of campaign C from the data texts.
void ReadLessons(const char* tutorials, const char* encounters)
{
    StaticDataManager::CreateInstance();
    FileReader::SetDiskFirst(false);
    DataTextScope::Register("tutorials.xml", tutorials);
    DataTextScope::Register("tutorials_1.xml", "<Tutorials/>");
    DataTextScope::Register("rules.xml", "<Rules/>");
    DataTextScope::Register("missionlist.xml",
                            std::string("<Campaigns><Campaign Name=\"C\"><Missions><Mission Name=\"M\"><Encounters>") +
                                encounters + "</Encounters></Mission></Missions></Campaign></Campaigns>");
    ASSERT_TRUE(TutorialManager::Instance()->Init(false));
    ASSERT_TRUE(MissionManager::Instance()->Init());
}
} // namespace

TEST_F(TutorialManagerTest, BothDocumentsRegisterTheirValidStepsAndLinkEachToTheValidStepBefore)
{
    Register(R"(<Tutorials>
        <Tutorial Name="A"><Helpers><Helper Type="Dialog"/></Helpers></Tutorial>
        <Tutorial Name="Broken"><StopTrigger Type="Never"/></Tutorial>
        <Tutorial Name="B"><Helpers><Helper Type="Dialog"/></Helpers><StartTrigger Type="TurnStart" Value="Player_2"/></Tutorial>
    </Tutorials>)",
             R"(<Tutorials>
        <Tutorial Name="C"><StartTrigger Type="Command" Value="1"/></Tutorial>
        <Tutorial Name="D"><Helpers><Helper Type="Dialog"/></Helpers><StopTrigger Type="OnTutorialDialogAck"/></Tutorial>
        <Tutorial Name="E"><StartTrigger Type="Command" Value="4"/></Tutorial>
        <Tutorial Name="F"><Helpers><Helper Type="Dialog"/></Helpers><StopTrigger Type="OnEndTurn"/></Tutorial>
        <Tutorial Name="G"><StartTrigger Type="TurnStart" Value="Player_1"/></Tutorial>
        <Tutorial Name="H"><Helpers><Helper Type="Dialog"/></Helpers></Tutorial>
        <Tutorial Name="I"/>
        <Tutorial><Helpers><Helper Type="Dialog"/></Helpers></Tutorial>
    </Tutorials>)");
    ASSERT_TRUE(Tutorials().Init(false));
    EXPECT_TRUE(Tutorials().IsInitialized());
    EXPECT_EQ(Tutorials().GetTutorialCount(), 9u);
    EXPECT_EQ(Tutorials().GetTutorial("Broken"), nullptr);
    EXPECT_EQ(m_Data.Warnings(),
              (std::vector<std::string>{
                  "GameplayWarning: XML Parsing: Unknown tutorial StopTrigger type: Never\n",
                  "GameplayWarning: XML Parsing: Skipping tutorial: Broken due to invalid tutorial definition\n",
                  "GameplayWarning: XML Parsing: Skipping tutorial:  due to invalid tutorial definition\n",
              }));
    EXPECT_FALSE(IsDialogModal("A")); // linked to B over the skipped step
    EXPECT_TRUE(IsDialogModal("B"));  // C belongs to the other document
    EXPECT_FALSE(IsDialogModal("D")); // E waits for a scripted command
    EXPECT_TRUE(IsDialogModal("F"));  // F stops at the end of a turn
    EXPECT_TRUE(IsDialogModal("H"));  // I waits for nothing
    EXPECT_EQ(Tutorials().GetTutorial(Tutorial::GetIDFromName("E")), Tutorials().GetTutorial("E"));
}

TEST_F(TutorialManagerTest, ALaterStepOfTheSameNameReplacesTheEarlierInTheLookups)
{
    Register(R"(<Tutorials><Tutorial Name="Twice" DisplayName="first"/></Tutorials>)",
             R"(<Tutorials><Tutorial Name="Twice" DisplayName="second"/><NotATutorial Name="X"/></Tutorials>)");
    ASSERT_TRUE(Tutorials().Init(false));
    EXPECT_EQ(Tutorials().GetTutorialCount(), 1u);
    EXPECT_STREQ(Tutorials().GetTutorial("Twice")->GetDisplayName(), "second");
    EXPECT_TRUE(m_Data.Warnings().empty());
}

TEST_F(TutorialManagerTest, ADocumentWithoutTutorialsAddsNothing)
{
    Register("<Lessons><Tutorial Name=\"Lost\"/></Lessons>", "<Tutorials/>");
    EXPECT_TRUE(Tutorials().Init(false));
    EXPECT_EQ(Tutorials().GetTutorialCount(), 0u);
}

TEST_F(TutorialManagerTest, ADocumentThatCannotBeReadFailsTheLoadingAndIsReadAgainLater)
{
    Register(R"(<Tutorials><Tutorial Name="One"/></Tutorials>)", "<Tutorials><Tutorial Name=\"Two\"></Tutorials>");
    {
        VimbleTest::RecordingAssertHandler asserts;
        EXPECT_FALSE(Tutorials().Init(false));
        EXPECT_EQ(asserts.Count(), 1u); // the reader reports the malformed text
    }
    EXPECT_FALSE(Tutorials().IsInitialized());
    const Tutorial* const firstRead = Tutorials().GetTutorial("One");
    EXPECT_NE(firstRead, nullptr); // the steps read before stay
    EXPECT_EQ(Tutorials().GetTutorial("Two"), nullptr);

    DataTextScope::Register("tutorials_1.xml", R"(<Tutorials><Tutorial Name="Two"/></Tutorials>)");
    EXPECT_TRUE(Tutorials().Init(false));
    EXPECT_EQ(Tutorials().GetTutorialCount(), 2u);
    EXPECT_NE(Tutorials().GetTutorial("Two"), nullptr);
}

TEST_F(TutorialManagerTest, TheDocumentsAreReadOnceUntilShutdownAndResetKeepsTheSteps)
{
    Register(R"(<Tutorials><Tutorial Name="One"/></Tutorials>)", "<Tutorials/>");
    ASSERT_TRUE(Tutorials().Init(false));
    DataTextScope::Register("tutorials_1.xml", R"(<Tutorials><Tutorial Name="Two"/></Tutorials>)");

    EXPECT_TRUE(Tutorials().Init(true)); // only the tablet layout changes
    EXPECT_TRUE(Tutorials().IsForcedIpadMode());
    EXPECT_EQ(Tutorials().GetTutorialCount(), 1u);
    Tutorials().SetScriptedMode(true);
    Tutorials().SetPreviewing(true);
    Tutorials().SetAwaitingNextPhase(true);
    Tutorials().SetAwaitingClick(true);
    Tutorials().BlockAll(true);

    Tutorials().Reset();
    EXPECT_FALSE(Tutorials().IsForcedIpadMode());
    EXPECT_FALSE(Tutorials().GetScriptedMode());
    EXPECT_FALSE(Tutorials().IsPreviewing());
    EXPECT_FALSE(Tutorials().IsAwaitingNextPhase());
    EXPECT_FALSE(Tutorials().IsAwaitingClick());
    EXPECT_FALSE(Tutorials().IsGlobalBlock());
    EXPECT_FALSE(Tutorials().IsGlobalBlockOnCurrentFrame());
    EXPECT_EQ(Tutorials().GetTutorialCount(), 1u);

    Tutorials().Shutdown();
    EXPECT_FALSE(Tutorials().IsInitialized());
    EXPECT_EQ(Tutorials().GetTutorial("One"), nullptr);
    ASSERT_TRUE(Tutorials().Init(false));
    EXPECT_EQ(Tutorials().GetTutorialCount(), 2u);
}

TEST_F(TutorialManagerTest, OnlyTheGlobalBlockBlocksAndTheUnblockOperationsOpenItsParts)
{
    const GP_CARD_ID named(7);
    const GP_CARD_ID other(8);
    struct Case
    {
        const char* m_Name;
        std::function<void(TutorialManager&)> m_Operations;
        // Expected: card 7, card 8, board, end of turn, global, this frame.
        bool m_Expected[6];
    };
    const Case cases[] = {
        {"nothing yet", [](TutorialManager&) {}, {false, false, false, false, false, false}},
        {"blocked", [](TutorialManager& t) { t.BlockAll(true); }, {true, true, true, true, true, true}},
        {"one card open",
         [&](TutorialManager& t)
         {
             t.BlockAll(true);
             t.UnblockCard(named);
             t.UnblockCard(named);
         },
         {false, true, true, true, true, true}},
        {"all cards open",
         [](TutorialManager& t)
         {
             t.BlockAll(true);
             t.UnblockAllCards();
         },
         {false, false, true, true, true, true}},
        {"board open",
         [](TutorialManager& t)
         {
             t.BlockAll(true);
             t.UnblockBattleground();
         },
         {true, true, false, true, true, true}},
        {"end of turn open",
         [](TutorialManager& t)
         {
             t.BlockAll(true);
             t.UnblockEndTurn();
         },
         {true, true, true, false, true, true}},
        {"a new frame",
         [](TutorialManager& t)
         {
             t.BlockAll(true);
             t.NewFrame();
         },
         {true, true, true, true, true, false}},
        {"a new block closes what was open",
         [&](TutorialManager& t)
         {
             t.BlockAll(true);
             t.UnblockAllCards();
             t.UnblockCard(named);
             t.UnblockBattleground();
             t.BlockAll(false);
         },
         {true, true, true, true, true, true}},
        {"everything open",
         [](TutorialManager& t)
         {
             t.BlockAll(true);
             t.UnblockAll();
         },
         {false, false, false, false, false, false}},
        {"no block, whatever else",
         [&](TutorialManager& t)
         {
             t.BlockAll(true);
             t.UnblockAll();
             t.UnblockCard(named);
             t.UnblockEndTurn();
         },
         {false, false, false, false, false, false}},
        {"scripted mode blocks only when forced",
         [](TutorialManager& t)
         {
             t.SetScriptedMode(true);
             t.BlockAll(false);
         },
         {false, false, false, false, false, false}},
        {"scripted mode, forced",
         [](TutorialManager& t)
         {
             t.SetScriptedMode(true);
             t.BlockAll(true);
         },
         {true, true, true, true, true, true}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        TutorialManager& tutorials = Tutorials();
        tutorials.Reset();
        c.m_Operations(tutorials);
        const bool actual[6] = {tutorials.IsCardBlocked(named),    tutorials.IsCardBlocked(other),
                                tutorials.IsBattlegroundBlocked(), tutorials.IsEndTurnBlocked(),
                                tutorials.IsGlobalBlock(),         tutorials.IsGlobalBlockOnCurrentFrame()};
        EXPECT_EQ(std::vector<bool>(actual, actual + 6), std::vector<bool>(c.m_Expected, c.m_Expected + 6));
    }
}

TEST_F(TutorialManagerTest, TheScriptedModeHandsTheSecondPlayerToTheScriptDuringAMission)
{
    DataTextScope::Register("rules.xml", "<Rules/>");
    DataTextScope::Register("missionlist.xml", R"(<Campaigns><Campaign Name="C"><Missions>
        <Mission Name="M"><Encounters><Encounter Name="E" DeckOpponent="e.txt"/></Encounters></Mission>
    </Missions></Campaign></Campaigns>)");
    ASSERT_TRUE(MissionManager::Instance()->Init());
    Player& second = *Quill::Instance()->GetPlayer(Player_2);
    second.SetAi(true);
    Tutorials().SetScriptedMode(true); // no active mission
    EXPECT_TRUE(Tutorials().GetScriptedMode());
    EXPECT_TRUE(second.IsAI());

    MissionManager::Instance()->SetActiveMission(Mission::GetIDFromName("M"));
    Tutorials().SetScriptedMode(true);
    EXPECT_FALSE(second.IsAI());
    EXPECT_FALSE(Quill::Instance()->GetPlayer(Player_1)->IsAI());
    Tutorials().SetScriptedMode(false);
    EXPECT_TRUE(second.IsAI());
    EXPECT_FALSE(Tutorials().GetScriptedMode());
}

TEST_F(TutorialManagerTest, LeavingTheScriptedModeAppliesTheFirstActiveEndGameCondition)
{
    DataTextScope::Register("rules.xml", R"(<Rules>
        <Rule Name="Lesson"><RuleModifier Type="EndGameCondition" Value="OnTutorialHelpersDone"/></Rule>
    </Rules>)");
    ASSERT_TRUE(RuleManager::Instance()->Init());
    Tutorials().SetScriptedMode(false);
    EXPECT_FALSE(Quill::Instance()->IsEnded()); // the rule is off

    RuleManager::Instance()->GetRule("Lesson")->SetActive(true);
    Tutorials().SetScriptedMode(true);
    EXPECT_TRUE(Tutorials().GetScriptedMode());
    EXPECT_FALSE(Quill::Instance()->IsEnded());
    Tutorials().SetScriptedMode(false);
    EXPECT_TRUE(Quill::Instance()->IsEnded());
    EXPECT_EQ(Quill::Instance()->GetWinner(), Player_1);
    EXPECT_FALSE(RuleManager::Instance()->GetRule("Lesson")->GetModifiers()[0]->IsActive());
}

TEST_F(TutorialManagerTest, AnEncounterRunsItsStepsAsTheirTriggersLatch)
{
    Register(R"(<Tutorials>
        <Tutorial Name="Greeting"><Helpers><Helper Type="Dialog" Text="Hello" PosX="0.5" PosY="0.5"/></Helpers></Tutorial>
        <Tutorial Name="TheirTurn">
          <Helpers><Helper Type="Arrow" StartPosX="0.5" StartPosY="0.2" Orientation="Up"/></Helpers>
          <StartTrigger Type="TurnStart" Value="Player_2"/>
        </Tutorial>
        <Tutorial Name="Deploy">
          <Helpers><Helper Type="Dialog" Text="Deploy"/><Helper Type="UnblockBattleground"/></Helpers>
          <StopTrigger Type="OnTransactionComplete"/>
        </Tutorial>
    </Tutorials>)",
             "<Tutorials/>");
    ASSERT_TRUE(Tutorials().Init(false));
    DataTextScope::Register("rules.xml", "<Rules/>");
    DataTextScope::Register("missionlist.xml", R"(<Campaigns><Campaign Name="C"><Missions><Mission Name="M"><Encounters>
        <Encounter Name="E" DeckOpponent="e.txt">
          <Tutorials><Tutorial Ref="Greeting"/><Tutorial Ref="TheirTurn"/><Tutorial Ref="Deploy"/></Tutorials>
        </Encounter>
    </Encounters></Mission></Missions></Campaign></Campaigns>)");
    ASSERT_TRUE(MissionManager::Instance()->Init());
    Mission& encounter = *MissionManager::Instance()->GetMissionElementByName("E");
    ASSERT_EQ(encounter.GetTutorials().Size(), 3u);
    Quill& controller = *Quill::Instance();

    encounter.UpdateTutorial(); // the greeting runs; its dialog is not modal (a turn start follows)
    ASSERT_NE(encounter.GetRunningTutorial(), nullptr);
    EXPECT_STREQ(encounter.GetRunningTutorial()->GetName(), "Greeting");
    EXPECT_TRUE(Tutorials().IsGlobalBlock());
    EXPECT_TRUE(Tutorials().IsGlobalBlockOnCurrentFrame());
    encounter.UpdateTutorial(); // not acknowledged yet
    EXPECT_STREQ(encounter.GetRunningTutorial()->GetName(), "Greeting");
    EXPECT_TRUE(Tutorials().IsGlobalBlock());
    EXPECT_FALSE(Tutorials().IsGlobalBlockOnCurrentFrame());

    Entities().OnTutorialAck();
    encounter.UpdateTutorial(); // removed; the next step waits for the second player's turn
    EXPECT_FALSE(encounter.HasRunningTutorial());
    EXPECT_FALSE(Tutorials().IsGlobalBlock());
    encounter.UpdateTutorial();
    EXPECT_FALSE(encounter.HasRunningTutorial());

    controller.SetActivePlayer(Player_2, false);
    Entities().OnTurnBegin(0);
    encounter.UpdateTutorial(); // applied; without a stop trigger it is resolved at once
    EXPECT_STREQ(encounter.GetRunningTutorial()->GetName(), "TheirTurn");
    encounter.UpdateTutorial(); // removed, and the last step, ready at once, runs
    EXPECT_STREQ(encounter.GetRunningTutorial()->GetName(), "Deploy");
    EXPECT_TRUE(Tutorials().IsGlobalBlock());
    EXPECT_FALSE(Tutorials().IsBattlegroundBlocked());
    EXPECT_TRUE(Tutorials().IsEndTurnBlocked());

    Entities().OnBeginTransaction();
    encounter.UpdateTutorial();
    EXPECT_STREQ(encounter.GetRunningTutorial()->GetName(), "Deploy");
    Entities().OnCommitTransaction();
    encounter.UpdateTutorial();
    EXPECT_FALSE(encounter.HasRunningTutorial());
    EXPECT_FALSE(Tutorials().IsGlobalBlock());

    EXPECT_EQ(m_Host.Calls(), (std::vector<std::string>{
                                  RecordingTutorialHost::DialogCall(0.5f, 0.5f, "Hello", 0, false, 0, false),
                                  RecordingTutorialHost::ClearCall(),
                                  RecordingTutorialHost::ArrowCall(0.5f, 0.3f, 0.5f, 0.2f),
                                  RecordingTutorialHost::ClearCall(),
                                  RecordingTutorialHost::DialogCall(0, 0, "Deploy", 0, true, 0, false),
                                  RecordingTutorialHost::ClearCall(),
                              }));
}

TEST_F(TutorialManagerTest, InScriptedModeAStepBlocksNothingUnlessItsDialogForcesIt)
{
    Register(R"(<Tutorials>
        <Tutorial Name="Quiet"><Helpers><Helper Type="Arrow"/><Helper Type="UnblockEndTurn"/></Helpers></Tutorial>
        <Tutorial Name="Loud"><Helpers><Helper Type="Dialog"/><Helper Type="UnblockEndTurn"/></Helpers></Tutorial>
    </Tutorials>)",
             "<Tutorials/>");
    ASSERT_TRUE(Tutorials().Init(false));
    Tutorials().SetScriptedMode(true);
    Tutorials().GetTutorial("Quiet")->Apply();
    EXPECT_FALSE(Tutorials().IsGlobalBlock());
    EXPECT_FALSE(Tutorials().IsCardBlocked(GP_CARD_ID(1)));
    EXPECT_FALSE(Tutorials().IsBattlegroundBlocked());
    EXPECT_FALSE(Tutorials().IsEndTurnBlocked());
    Tutorials().GetTutorial("Loud")->Apply();
    EXPECT_TRUE(Tutorials().IsGlobalBlock());
    EXPECT_TRUE(Tutorials().IsCardBlocked(GP_CARD_ID(1)));
    EXPECT_FALSE(Tutorials().IsEndTurnBlocked()); // opened after the dialog's block
}

TEST(TutorialManagerDuelTest, InADuelADialogHoldsThePhasesUntilTheTutorialAckAndAnEndOfTurnEndsItsStep)
{
    RulekeepTest::DuelScope duel;
    ReadLessons(R"(<Tutorials>
        <Tutorial Name="Talk"><Helpers><Helper Type="Dialog" Text="Listen"/></Helpers></Tutorial>
        <Tutorial Name="Point"><Helpers><Helper Type="Arrow" StartPosX="0.5" StartPosY="0.5"/></Helpers></Tutorial>
        <Tutorial Name="EndTurn">
          <Helpers><Helper Type="Dialog" Text="End it" TessalID="9"/><Helper Type="UnblockEndTurn"/></Helpers>
          <StopTrigger Type="OnEndTurn"/>
        </Tutorial>
    </Tutorials>)",
                R"(<Encounter Name="E" DeckOpponent="e.txt">
          <Tutorials><Tutorial Ref="Talk"/><Tutorial Ref="Point"/><Tutorial Ref="EndTurn"/></Tutorials>
        </Encounter>)");
    TutorialManager& tutorials = *TutorialManager::Instance();
    Mission& encounter = *MissionManager::Instance()->GetMissionElementByName("E");
    RecordingTutorialHost host;
    duel.StartDuel();
    Quill& controller = duel.Controller();
    Player& first = duel.GetPlayer(Player_1);
    ASSERT_EQ(first.GetPhase(), PlayerPhase_Action);
    tutorials.SetScriptedMode(true);

    encounter.UpdateTutorial(); // the modal dialog blocks all input, the phases with it
    EXPECT_TRUE(tutorials.IsGlobalBlock());
    controller.HandleAction("nextphase", nullptr);
    EXPECT_EQ(first.GetPhase(), PlayerPhase_Action);
    EXPECT_EQ(controller.GetCurrentPlayer(), Player_1);

    controller.HandleAction("tutorialack", nullptr);
    EXPECT_TRUE(encounter.GetRunningTutorial()->IsResolved());
    encounter.UpdateTutorial(); // removed; the arrow step runs and blocks nothing in scripted mode
    EXPECT_STREQ(encounter.GetRunningTutorial()->GetName(), "Point");
    EXPECT_FALSE(tutorials.IsGlobalBlock());
    encounter.UpdateTutorial(); // a step without a stop trigger is resolved once applied
    EXPECT_STREQ(encounter.GetRunningTutorial()->GetName(), "EndTurn");
    EXPECT_FALSE(tutorials.IsEndTurnBlocked());

    controller.HandleAction("nextphase", nullptr);
    EXPECT_EQ(controller.GetCurrentPlayer(), Player_2);
    EXPECT_TRUE(encounter.GetRunningTutorial()->IsResolved());
    encounter.UpdateTutorial();
    EXPECT_FALSE(encounter.HasRunningTutorial());
    EXPECT_EQ(host.Calls(), (std::vector<std::string>{
                                RecordingTutorialHost::DialogCall(0, 0, "Listen", 0, true, 0, false),
                                RecordingTutorialHost::ClearCall(),
                                RecordingTutorialHost::ArrowCall(0.5f, 0.5f, 0.5f, 0.5f),
                                RecordingTutorialHost::ClearCall(),
                                RecordingTutorialHost::DialogCall(0, 0, "End it", 0, true, 9, false),
                                RecordingTutorialHost::ClearCall(),
                            }));
}

TEST(TutorialManagerDuelTest, OutsideScriptedModeAStepThatOpensTheEndOfTurnUnderItsBlockLetsTheTurnEnd)
{
    RulekeepTest::DuelScope duel;
    ReadLessons(R"(<Tutorials>
        <Tutorial Name="Hold"><Helpers><Helper Type="UnblockAllCards"/></Helpers><StopTrigger Type="OnEndTurn"/></Tutorial>
        <Tutorial Name="EndTurn">
          <Helpers><Helper Type="UnblockAllCards"/><Helper Type="UnblockEndTurn"/></Helpers>
          <StopTrigger Type="OnEndTurn"/>
        </Tutorial>
    </Tutorials>)",
                R"(<Encounter Name="Held" DeckOpponent="e.txt"><Tutorials><Tutorial Ref="Hold"/></Tutorials></Encounter>
        <Encounter Name="Opened" DeckOpponent="e.txt"><Tutorials><Tutorial Ref="EndTurn"/></Tutorials></Encounter>)");
    TutorialManager& tutorials = *TutorialManager::Instance();
    duel.StartDuel();
    Quill& controller = duel.Controller();

    // The step's block holds the end of the turn: the phases wait.
    Mission& held = *MissionManager::Instance()->GetMissionElementByName("Held");
    held.UpdateTutorial();
    EXPECT_TRUE(tutorials.IsEndTurnBlocked());
    controller.HandleAction("nextphase", nullptr);
    EXPECT_EQ(controller.GetCurrentPlayer(), Player_1);
    EXPECT_FALSE(held.GetRunningTutorial()->IsResolved());
    held.GetRunningTutorial()->Remove();

    // The block stays, the end of the turn is open: the turn ends and so does the step.
    Mission& opened = *MissionManager::Instance()->GetMissionElementByName("Opened");
    opened.UpdateTutorial();
    EXPECT_TRUE(tutorials.IsGlobalBlock());
    EXPECT_FALSE(tutorials.IsEndTurnBlocked());
    controller.HandleAction("nextphase", nullptr);
    EXPECT_EQ(controller.GetCurrentPlayer(), Player_2);
    EXPECT_TRUE(opened.GetRunningTutorial()->IsResolved());
    opened.UpdateTutorial();
    EXPECT_FALSE(opened.HasRunningTutorial());
    EXPECT_FALSE(tutorials.IsGlobalBlock());
}
