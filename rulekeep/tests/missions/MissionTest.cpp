#include "rulekeep/missions/Mission.h"

#include "rulekeep/achievement/Condition.h"
#include "rulekeep/dllsupport/QuillCallbackHandler.h"
#include "rulekeep/missions/MissionManager.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/rules/Rule.h"
#include "rulekeep/rules/RuleManager.h"

#include "support/DataTextScope.h"
#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using RulekeepTest::DataTextScope;
using Vimble::U32;

namespace
{
// One campaign of two missions of two encounters each.
constexpr const char* SmallCampaign = R"(<Campaigns>
  <Campaign Name="Camp" PositionX=".245" PositionY="3" CameraZoomFactor="2">
    <Missions>
      <Mission Name="MA">
        <Encounters>
          <Encounter Name="A1" DeckOpponent="a1.txt" DeckPlayer="mine.txt" DisableAutomaticPreview="TRUE"
                     Location="Hall" Opponent="Ghost" ScriptedReplay="a1.replay">
            <Reward Currency="10" XP="20"/>
            <Conditions><Condition Type="Currency" Value="5"/><Condition Type="FriendCount" Value="2"/></Conditions>
          </Encounter>
          <Encounter Name="A2" DeckOpponent="a2.txt" DisableAutomaticPreview="yes"/>
        </Encounters>
      </Mission>
      <Mission Name="MB">
        <Encounters>
          <Encounter Name="B1" DeckOpponent="b1.txt"/>
          <Encounter Name="B2" DeckOpponent="b2.txt"/>
        </Encounters>
      </Mission>
    </Missions>
  </Campaign>
</Campaigns>)";

class CompletionHandler : public QuillCallbackHandler
{
public:
    void OnMissionCompleted(const Mission* mission) override { m_Completed.push_back(mission->GetName()); }
    std::vector<std::string> m_Completed;
};

class MissionTest : public ::testing::Test
{
protected:
    MissionTest()
    {
        DataTextScope::Register("rules.xml", "<Rules/>");
        Quill::Instance()->SetCallbackHandler(&m_Handler);
    }

    void Load(const char* document)
    {
        DataTextScope::Register("missionlist.xml", document);
        ASSERT_TRUE(Missions().Init());
    }

    static MissionManager& Missions() { return *MissionManager::Instance(); }
    static Mission* Element(const char* name) { return Missions().GetMissionElementByName(name); }

    static Mission::MissionState State(const char* name) { return Element(name)->GetState(); }

    static void Complete(std::initializer_list<const char*> encounters)
    {
        for (const char* name : encounters)
            Element(name)->SetState(Mission::MissionState_Completed);
        Missions().UpdateGlobalState();
    }

    DataTextScope m_Data;
    CompletionHandler m_Handler;
};

constexpr Mission::MissionState Unlocked = Mission::MissionState_Unlocked;
constexpr Mission::MissionState Locked = Mission::MissionState_Locked;
constexpr Mission::MissionState Completed = Mission::MissionState_Completed;
constexpr auto InProgress =
    static_cast<Mission::MissionState>(Mission::MissionState_Unlocked | Mission::MissionState_InProgress);
} // namespace

TEST_F(MissionTest, AnEncounterKeepsWhatTheDocumentGivesIt)
{
    Load(SmallCampaign);
    const Mission* const a1 = Element("A1");
    ASSERT_NE(a1, nullptr);
    EXPECT_EQ(a1->GetMissionType(), Mission::MissionType_Encounter);
    EXPECT_EQ(a1->GetID(), Mission::GetIDFromName("A1"));
    EXPECT_EQ(a1->GetParentCampaignIndex(), Mission::GetIDFromName("MA"));
    EXPECT_STREQ(a1->GetDeckOpponent(), "a1.txt");
    EXPECT_STREQ(a1->GetDeckPlayer(), "mine.txt");
    EXPECT_TRUE(a1->IsDeckPlayerForced());
    EXPECT_FALSE(a1->GetAutomaticPreview());
    EXPECT_STREQ(a1->GetLocation(), "Hall");
    EXPECT_STREQ(a1->GetOpponent(), "Ghost");
    EXPECT_STREQ(a1->GetScriptedReplay(), "a1.replay");
    EXPECT_EQ(a1->GetReward().GetCurrency(), 10);
    EXPECT_EQ(a1->GetReward().GetXp(), 20);
    ASSERT_EQ(a1->GetConditions().Size(), 2u);
    EXPECT_EQ(a1->GetConditions()[0]->GetType(), Condition::ConditionType_Currency);
    EXPECT_EQ(a1->GetConditions()[1]->GetValue(), 2u);
    EXPECT_EQ(a1->GetConditions()[1]->GetOwner(), a1->GetID());
    EXPECT_EQ(a1->GetState(), Mission::MissionState_None);
    EXPECT_FALSE(a1->HasTutorial());
    EXPECT_FALSE(a1->HasRunningTutorial());
    EXPECT_EQ(a1->GetRunningTutorial(), nullptr);

    const Mission* const a2 = Element("A2");
    EXPECT_TRUE(a2->GetAutomaticPreview());
    EXPECT_FALSE(a2->IsDeckPlayerForced());
    EXPECT_STREQ(a2->GetDeckPlayer(), "");
    EXPECT_EQ(a2->GetReward().GetCurrency(), 0);

    const Mission* const campaign = Element("Camp");
    EXPECT_EQ(campaign->GetMissionType(), Mission::MissionType_Campaign);
    EXPECT_FLOAT_EQ(campaign->GetPositionX(), 0.245f);
    EXPECT_FLOAT_EQ(campaign->GetPositionY(), 3.0f);
    EXPECT_EQ(campaign->GetParentCampaignIndex(), 0u);
    EXPECT_EQ(campaign->GetSubMissionsCount(), 2u);
    EXPECT_EQ(campaign->GetSubMission(1), Element("MB"));
    EXPECT_EQ(campaign->GetSubMission(2), nullptr);
    EXPECT_EQ(m_Data.Warnings(), std::vector<std::string>{});
}

TEST_F(MissionTest, TheTreeIsWalkedThroughTheManager)
{
    Load(SmallCampaign);
    Mission* const b2 = Element("B2");
    EXPECT_EQ(b2->GetParent(), Element("MB"));
    EXPECT_EQ(b2->GetRoot(), Element("Camp"));
    EXPECT_EQ(Element("Camp")->GetRoot(), Element("Camp"));
    EXPECT_EQ(Element("Camp")->GetParent(), nullptr);
    EXPECT_EQ(b2->GetParentFirstSubMission(), Element("B1"));
    EXPECT_EQ(Element("Camp")->GetParentFirstSubMission(), nullptr);

    Vector<U32> path;
    path.PushBack(7);
    b2->GetMissionPathFromRoot(path);
    EXPECT_EQ(std::vector<U32>(path.Begin(), path.End()),
              (std::vector<U32>{7, Mission::GetIDFromName("Camp"), Mission::GetIDFromName("MB"),
                                Mission::GetIDFromName("B2")}));

    EXPECT_EQ(Element("A2")->GetNextEncounter(), Element("B1"));
    EXPECT_EQ(Element("B1")->GetPreviousEncounter(), Element("A2"));
    EXPECT_EQ(Element("A1")->GetPreviousEncounter(), nullptr);
    EXPECT_EQ(b2->GetNextEncounter(), nullptr);
    EXPECT_EQ(Element("MA")->GetNextEncounter(), nullptr);
}

TEST_F(MissionTest, StatesFollowTheCompletedEncountersAndEachMissionCompletesOnce)
{
    Load(SmallCampaign);
    struct Step
    {
        std::initializer_list<const char*> completed;
        std::vector<Mission::MissionState> states; // Camp, MA, A2, MB, B1, B2
        std::vector<std::string> completions;
    };
    const Step steps[] = {
        {{},
         {Locked, Locked, Mission::MissionState_None, Locked, Mission::MissionState_None, Mission::MissionState_None},
         {}},
        {{"A1"}, {Unlocked, InProgress, Unlocked, Locked, Mission::MissionState_None, Mission::MissionState_None}, {}},
        {{"A2"}, {InProgress, Completed, Completed, Unlocked, Unlocked, Mission::MissionState_None}, {"MA"}},
        {{}, {InProgress, Completed, Completed, Unlocked, Unlocked, Mission::MissionState_None}, {"MA"}},
        // B1's own pass makes MB in progress; MA completed, the campaign's pass unlocks MB plainly.
        {{"B1"}, {InProgress, Completed, Completed, Unlocked, Completed, Unlocked}, {"MA"}},
        {{"B2"}, {Completed, Completed, Completed, Completed, Completed, Completed}, {"MA", "MB"}},
    };
    for (const Step& step : steps)
    {
        Complete(step.completed);
        const std::vector<Mission::MissionState> states = {State("Camp"), State("MA"), State("A2"),
                                                           State("MB"),   State("B1"), State("B2")};
        EXPECT_EQ(states, step.states);
        EXPECT_EQ(m_Handler.m_Completed, step.completions);
    }
    EXPECT_TRUE(Element("MA")->IsAcknowledged());
}

TEST_F(MissionTest, AMissionCompletedBeforeItsFirstEvaluationIsNotReported)
{
    Load(SmallCampaign);
    Complete({"A1", "A2"});
    EXPECT_EQ(State("MA"), Completed);
    EXPECT_EQ(m_Handler.m_Completed, std::vector<std::string>{});
}

TEST_F(MissionTest, TheFirstEncountersOfTheCampaignAreAlwaysPlayable)
{
    Load(R"(<Campaigns><Campaign Name="C"><Missions><Mission Name="M"><Encounters>
              <Encounter Name="Intro" DeckOpponent="x"/><Encounter Name="c1m1e1" DeckOpponent="x"/>
              <Encounter Name="C1M0E1" DeckOpponent="x"/></Encounters></Mission></Missions></Campaign></Campaigns>)");
    Missions().UpdateGlobalState();
    EXPECT_EQ(State("Intro"), Mission::MissionState_None);
    EXPECT_EQ(State("c1m1e1"), Unlocked);
    EXPECT_EQ(State("C1M0E1"), Unlocked);
    EXPECT_EQ(State("M"), Unlocked);
}

TEST_F(MissionTest, ProgressionIsTheShareOfCompletedSubElementsAndZeroWithoutAny)
{
    Load(SmallCampaign);
    EXPECT_EQ(Element("MA")->GetProgression(), 0.0f);
    Complete({"A1"});
    EXPECT_EQ(Element("MA")->GetProgression(), 0.5f);
    EXPECT_EQ(Element("Camp")->GetProgression(), 0.0f);
    Complete({"A2", "B1"});
    EXPECT_EQ(Element("Camp")->GetProgression(), 0.5f);
    EXPECT_EQ(Element("A1")->GetProgression(), 0.0f); // an encounter has no sub-elements
}

TEST_F(MissionTest, AnElementWithoutSubElementsIsCompleteWithNoProgression)
{
    Load(R"(<Campaigns><Campaign Name="Lone"/></Campaigns>)");
    EXPECT_EQ(Element("Lone")->GetProgression(), 0.0f);
    Missions().UpdateGlobalState();
    EXPECT_EQ(State("Lone"), Completed);
    EXPECT_EQ(m_Handler.m_Completed, std::vector<std::string>{});
}

TEST_F(MissionTest, InvalidElementsAreReportedByNameAndTheirSiblingsRead)
{
    DataTextScope::Register("rules.xml", R"(<Rules><Rule Name="Known"/></Rules>)");
    Load(R"(<Campaigns>
      <Campaign><Missions><Mission Name="Orphaned"/></Missions></Campaign>
      <Campaign Name="C">
        <Missions>
          <Mission PositionX="1"/>
          <Mission Name="M">
            <Encounters>
              <Encounter Name="NoOpponentDeck" DeckPlayer="mine.txt"/>
              <Encounter Name="UnknownRule" DeckOpponent="x"><Rules><Rule Ref="Known"/><Rule Ref="Unknown"/></Rules></Encounter>
              <Encounter Name="NoRef" DeckOpponent="x"><Rules><Rule/></Rules></Encounter>
              <Encounter Name="UnknownTutorial" DeckOpponent="x"><Tutorials><Tutorial Ref="Lesson1"/></Tutorials></Encounter>
              <Encounter DeckOpponent="x"/>
              <Encounter Name="Good" DeckOpponent="x"><Rules><Rule Ref="Known"/></Rules></Encounter>
            </Encounters>
          </Mission>
        </Missions>
      </Campaign>
    </Campaigns>)");
    EXPECT_EQ(m_Data.Warnings(), (std::vector<std::string>{
                                     "GameplayWarning: XML Parsing: Invalid Campaign: \n",
                                     "GameplayWarning: XML Parsing: Invalid Mission: \n",
                                     "GameplayWarning: XML Parsing: Invalid Encounter: NoOpponentDeck\n",
                                     "GameplayWarning: XML Parsing: Unknown rule Unknown\n",
                                     "GameplayWarning: XML Parsing: Invalid Encounter: UnknownRule\n",
                                     "GameplayWarning: XML Parsing: A rule reference has no Ref\n",
                                     "GameplayWarning: XML Parsing: Invalid Encounter: NoRef\n",
                                     "GameplayWarning: XML Parsing: Unknown tutorial Lesson1\n",
                                     "GameplayWarning: XML Parsing: Invalid Encounter: UnknownTutorial\n",
                                     "GameplayWarning: XML Parsing: Invalid Encounter: \n",
                                 }));
    EXPECT_EQ(Missions().GetCampaigns().Size(), 1u);
    EXPECT_EQ(Missions().GetMissions().Size(), 1u);
    ASSERT_EQ(Missions().GetEncounters().Size(), 1u);
    const Mission* const good = Element("Good");
    ASSERT_EQ(good->GetRules().Size(), 1u);
    EXPECT_EQ(good->GetRules()[0], RuleManager::Instance()->GetRule("Known"));
    EXPECT_EQ(Element("M")->GetSubMissionsCount(), 1u);
    EXPECT_EQ(Element("UnknownRule"), nullptr);
}

TEST_F(MissionTest, ElementsOfOneNameShareAnIdAndTheLaterOneIsFound)
{
    Load(R"(<Campaigns><Campaign Name="C"><Missions><Mission Name="M"><Encounters>
              <Encounter Name="Twin" DeckOpponent="first"/><Encounter Name="Twin" DeckOpponent="second"/>
            </Encounters></Mission></Missions></Campaign></Campaigns>)");
    ASSERT_EQ(Missions().GetEncounters().Size(), 2u);
    EXPECT_EQ(Missions().GetEncounters()[0]->GetID(), Missions().GetEncounters()[1]->GetID());
    EXPECT_STREQ(Element("Twin")->GetDeckOpponent(), "second");
    EXPECT_EQ(Element("M")->GetSubMissionsCount(), 2u);
}

TEST_F(MissionTest, ACopySharesTheListsOfTheOriginal)
{
    Load(SmallCampaign);
    const Mission copy(*Element("A1"));
    EXPECT_EQ(copy.GetID(), Element("A1")->GetID());
    EXPECT_STREQ(copy.GetDeckOpponent(), "a1.txt");
    EXPECT_EQ(copy.GetConditions()[0], Element("A1")->GetConditions()[0]);
}

TEST_F(MissionTest, AMapValueThatIsNoNumberIsReportedAndKeepsItsDefault)
{
    VimbleTest::RecordingAssertHandler asserts;
    Load(R"(<Campaigns><Campaign Name="C" PositionX="left" PositionY="0.5"/></Campaigns>)");
    EXPECT_EQ(Element("C")->GetPositionX(), 0.0f);
    EXPECT_EQ(Element("C")->GetPositionY(), 0.5f);
    EXPECT_EQ(asserts.Count(), 1u);
}
