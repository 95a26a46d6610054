#include "rulekeep/tutorials/Tutorial.h"

#include "rulekeep/entity/GameEntityManager.h"
#include "rulekeep/tutorials/TutorialManager.h"
#include "rulekeep/tutorials/helpers/DialogTutorialHelper.h"
#include "rulekeep/tutorials/helpers/TutorialHelper.h"
#include "rulekeep/tutorials/triggers/Trigger.h"
#include "vimble/math/Hash.h"

#include "support/DataTextScope.h"
#include "support/ParsedXml.h"
#include "support/RecordingTutorialHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using RulekeepTest::DataTextScope;
using RulekeepTest::ParsedXml;
using RulekeepTest::RecordingTutorialHost;
using Vimble::S32;

namespace
{
class TutorialTest : public ::testing::Test
{
protected:
    static TutorialManager& Tutorials() { return *TutorialManager::Instance(); }
    static GameEntityManager& Entities() { return *GameEntityManager::Instance(); }

    DataTextScope m_Data;
    RecordingTutorialHost m_Host;
};

std::vector<TutorialHelper::TutorialHelperType> HelperTypes(const Tutorial& step)
{
    std::vector<TutorialHelper::TutorialHelperType> types;
    for (const TutorialHelper* helper : step.GetHelpers())
        types.push_back(helper->GetType());
    return types;
}
} // namespace

TEST_F(TutorialTest, AStepKeepsItsNamesHelpersAndTriggers)
{
    const ParsedXml xml(R"(<Tutorial Name="Lesson" DisplayName="The first lesson" Unused="1">
        <Helpers>
          <Helper Type="Dialog" Text="Hello"/>
          <Helper Type="UnblockAllCards"/>
          <Helper Type="UnblockEndTurn"/>
          <Helper Type="UnblockBattleground"/>
          <Helper Type="Arrow" StartPosX="0.5"/>
          <Helper Type="Highlight"/>
        </Helpers>
        <Helpers><Helper Type="Dialog"/></Helpers>
        <StartTrigger Type="Command" Value="12"/>
        <StartTrigger Type="TurnStart" Value="Player_2"/>
        <StopTrigger Type="OnTransactionComplete"/>
        <StopTrigger Type="OnEndTurn"/>
    </Tutorial>)");
    const Tutorial step(xml.Root());
    EXPECT_FALSE(step.HasError());
    EXPECT_STREQ(step.GetName(), "Lesson");
    EXPECT_STREQ(step.GetDisplayName(), "The first lesson");
    EXPECT_EQ(step.GetID(), Vimble::StringCrc32("Lesson"));
    EXPECT_EQ(step.GetID(), Tutorial::GetIDFromName("Lesson"));
    EXPECT_NE(Tutorial::GetIDFromName("lesson"), step.GetID());
    EXPECT_EQ(HelperTypes(step), (std::vector<TutorialHelper::TutorialHelperType>{
                                     TutorialHelper::TutorialHelperType_Dialog,
                                     TutorialHelper::TutorialHelperType_UnblockAllCards,
                                     TutorialHelper::TutorialHelperType_UnblockEndTurn,
                                     TutorialHelper::TutorialHelperType_UnblockBattleground,
                                     TutorialHelper::TutorialHelperType_Arrow,
                                     TutorialHelper::TutorialHelperType_Highlight,
                                 }));
    ASSERT_NE(step.GetStartTrigger(), nullptr);
    EXPECT_EQ(step.GetStartTrigger()->GetType(), Trigger::TriggerType_OnTutorialCommand);
    EXPECT_EQ(step.GetStartTrigger()->GetValue(), 12);
    ASSERT_NE(step.GetStopTrigger(), nullptr);
    EXPECT_EQ(step.GetStopTrigger()->GetType(), Trigger::TriggerType_OnTransactionComplete);
    EXPECT_TRUE(m_Data.Warnings().empty());
}

TEST_F(TutorialTest, TriggerValuesAndTheDefaultStopTrigger)
{
    struct Case
    {
        const char* m_Children;
        bool m_HasStart;
        Trigger::TriggerType m_StartType;
        S32 m_Value;
        bool m_HasStop;
        Trigger::TriggerType m_StopType;
    };
    const Case cases[] = {
        {R"(<StartTrigger Type="Command" Value="x12"/>)", true, Trigger::TriggerType_OnTutorialCommand, 0, false, {}},
        {R"(<StartTrigger Type="Command" Value="7th"/>)", true, Trigger::TriggerType_OnTutorialCommand, 7, false, {}},
        {R"(<StartTrigger Type="Command" Value=" 7"/>)", true, Trigger::TriggerType_OnTutorialCommand, 0, false, {}},
        {R"(<StartTrigger Type="Command" Value="-3"/>)", true, Trigger::TriggerType_OnTutorialCommand, 0, false, {}},
        {R"(<StartTrigger Type="Command" Value=""/>)", true, Trigger::TriggerType_OnTutorialCommand, 0, false, {}},
        {R"(<StartTrigger Type="Command" Value="99999999999"/>)",
         true,
         Trigger::TriggerType_OnTutorialCommand,
         2147483647,
         false,
         {}},
        {R"(<StartTrigger Type="TurnStart" Value="player_2"/>)", true, Trigger::TriggerType_OnTurnStart, 1, false, {}},
        {R"(<StartTrigger Type="TurnStart" Value="PLAYER_1"/>)", true, Trigger::TriggerType_OnTurnStart, 0, false, {}},
        // A dialog without a stop trigger stops on its acknowledgement.
        {R"(<Helpers><Helper Type="Highlight"/><Helper Type="Dialog"/></Helpers>)",
         false,
         {},
         0,
         true,
         Trigger::TriggerType_OnTutorialDialogAck},
        {R"(<Helpers><Helper Type="Dialog"/></Helpers><StopTrigger Type="OnTransactionStart"/>)",
         false,
         {},
         0,
         true,
         Trigger::TriggerType_OnTransactionStart},
        {R"(<Helpers><Helper Type="Highlight"/></Helpers>)", false, {}, 0, false, {}},
        {R"(<StopTrigger Type="OnEndTurn"/>)", false, {}, 0, true, Trigger::TriggerType_OnEndTurn},
        {R"(<StopTrigger Type="OnTutorialDialogAck"/>)", false, {}, 0, true, Trigger::TriggerType_OnTutorialDialogAck},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_Children);
        const ParsedXml xml(std::string(R"(<Tutorial Name="Step">)") + c.m_Children + "</Tutorial>");
        const Tutorial step(xml.Root());
        EXPECT_FALSE(step.HasError());
        EXPECT_STREQ(step.GetDisplayName(), "Step");
        ASSERT_EQ(step.GetStartTrigger() != nullptr, c.m_HasStart);
        if (c.m_HasStart)
        {
            EXPECT_EQ(step.GetStartTrigger()->GetType(), c.m_StartType);
            EXPECT_EQ(step.GetStartTrigger()->GetValue(), c.m_Value);
        }
        ASSERT_EQ(step.GetStopTrigger() != nullptr, c.m_HasStop);
        if (c.m_HasStop)
            EXPECT_EQ(step.GetStopTrigger()->GetType(), c.m_StopType);
    }
}

TEST_F(TutorialTest, AnInvalidDefinitionIsLoggedAndMarksTheStep)
{
    struct Case
    {
        const char* m_Element;
        const char* m_Warning; // none when null
    };
    const Case cases[] = {
        {R"(<Tutorial DisplayName="Nameless"/>)", nullptr},
        {R"(<Tutorial Name="S"><Helpers><Helper Type="Sparkle"/></Helpers></Tutorial>)",
         "GameplayWarning: XML Parsing: Unknown tutorial helper type Sparkle\n\n"},
        {R"(<Tutorial Name="S"><Helpers><Helper Type="dialog"/></Helpers></Tutorial>)",
         "GameplayWarning: XML Parsing: Unknown tutorial helper type dialog\n\n"},
        {R"(<Tutorial Name="S"><Helpers><Helper/></Helpers></Tutorial>)",
         "GameplayWarning: XML Parsing: Unknown tutorial helper type \n\n"},
        {R"(<Tutorial Name="S"><StartTrigger Type="Command"/></Tutorial>)",
         "GameplayWarning: XML Parsing: Must specify tutorial StartTrigger value for tutorial: S\n"},
        {R"(<Tutorial Name="S"><StartTrigger Type="TurnStart" Value="Player2"/></Tutorial>)",
         "GameplayWarning: XML Parsing: Must specify a valid TurnStart value for tutorial: S\n"},
        {R"(<Tutorial Name="S"><StartTrigger Type="TurnStart"/></Tutorial>)",
         "GameplayWarning: XML Parsing: Must specify a valid TurnStart value for tutorial: S\n"},
        {R"(<Tutorial Name="S"><StartTrigger Type="command" Value="1"/></Tutorial>)",
         "GameplayWarning: XML Parsing: Unknown tutorial StartTrigger type: command\n"},
        {R"(<Tutorial Name="S"><StartTrigger/></Tutorial>)",
         "GameplayWarning: XML Parsing: Unknown tutorial StartTrigger type: \n"},
        {R"(<Tutorial Name="S"><StopTrigger Type="OnClick"/></Tutorial>)",
         "GameplayWarning: XML Parsing: Unknown tutorial StopTrigger type: OnClick\n"},
        {R"(<Tutorial Name="S"><StopTrigger Type="onendturn"/></Tutorial>)",
         "GameplayWarning: XML Parsing: Unknown tutorial StopTrigger type: onendturn\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_Element);
        const size_t before = m_Data.Warnings().size();
        const ParsedXml xml(c.m_Element);
        const Tutorial step(xml.Root());
        EXPECT_TRUE(step.HasError());
        const std::vector<std::string> all = m_Data.Warnings();
        const std::vector<std::string> warnings(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
        EXPECT_EQ(warnings, c.m_Warning ? std::vector<std::string>{c.m_Warning} : std::vector<std::string>{});
    }
}

TEST_F(TutorialTest, AnUnusableHelperIsLoggedAndDroppedWhileTheStepStaysValid)
{
    const ParsedXml xml(R"(<Tutorial Name="Careful">
        <Helpers><Helper Type="UnblockCard"/><Helper Type="UnblockEndTurn"/></Helpers>
    </Tutorial>)");
    const Tutorial step(xml.Root());
    EXPECT_FALSE(step.HasError());
    EXPECT_EQ(HelperTypes(step),
              std::vector<TutorialHelper::TutorialHelperType>{TutorialHelper::TutorialHelperType_UnblockEndTurn});
    EXPECT_EQ(m_Data.Warnings(), std::vector<std::string>{
                                     "GameplayWarning: XML Parsing: Invalid tutorial helper: UnblockCard, for tutorial "
                                     "step: Careful\n"});
}

TEST_F(TutorialTest, AStepGoesFromIdleThroughReadyAndRunningToResolvedAndBack)
{
    const ParsedXml xml(R"(<Tutorial Name="Lesson">
        <Helpers>
          <Helper Type="Highlight" StartX="0.1" StartY="0.2" EndX="0.3" EndY="0.4"/>
          <Helper Type="UnblockEndTurn"/>
        </Helpers>
        <StartTrigger Type="Command" Value="2"/>
        <StopTrigger Type="OnEndTurn"/>
    </Tutorial>)");
    Tutorial step(xml.Root());
    Trigger& start = *step.GetStartTrigger();
    Trigger& stop = *step.GetStopTrigger();
    EXPECT_FALSE(start.IsActive()); // idle
    EXPECT_FALSE(stop.IsActive());
    EXPECT_FALSE(step.IsReady());

    step.Activate(); // waiting to start
    EXPECT_TRUE(start.IsActive());
    Entities().OnScriptedCommandExecution(2);
    Entities().OnTurnEnd(); // the stop trigger is not on yet
    EXPECT_TRUE(step.IsReady());
    const Vimble::U32 startID = start.GetUniqueID();
    step.Activate(); // an active start trigger is left as it is
    EXPECT_TRUE(step.IsReady());
    EXPECT_EQ(start.GetUniqueID(), startID);

    step.Apply(); // running: the block first, then the helpers in order
    EXPECT_TRUE(stop.IsActive());
    EXPECT_TRUE(start.IsActive());
    EXPECT_FALSE(step.IsResolved());
    EXPECT_TRUE(Tutorials().IsGlobalBlock());
    EXPECT_TRUE(Tutorials().IsBattlegroundBlocked());
    EXPECT_FALSE(Tutorials().IsEndTurnBlocked());
    EXPECT_EQ(m_Host.Calls(), std::vector<std::string>{RecordingTutorialHost::CornerCall(0.1f, 0.2f, 0.3f, 0.4f)});

    Entities().OnTurnEnd(); // resolved
    EXPECT_TRUE(step.IsResolved());
    step.Remove(); // idle again, all input open
    EXPECT_FALSE(start.IsActive());
    EXPECT_FALSE(stop.IsActive());
    EXPECT_FALSE(Tutorials().IsGlobalBlock());
    EXPECT_FALSE(Tutorials().IsBattlegroundBlocked());
    EXPECT_EQ(m_Host.Calls().back(), RecordingTutorialHost::ClearCall());

    // A later run starts from untriggered triggers under new ids.
    step.Activate();
    EXPECT_FALSE(step.IsReady());
    EXPECT_NE(start.GetUniqueID(), startID);
}

TEST_F(TutorialTest, AStepWithoutTriggersIsReadyAtOnceAndResolvedOnceApplied)
{
    const ParsedXml xml(R"(<Tutorial Name="Plain"><Helpers><Helper Type="UnblockAllCards"/></Helpers></Tutorial>)");
    Tutorial step(xml.Root());
    EXPECT_TRUE(step.IsReady());
    EXPECT_TRUE(step.IsResolved());
    step.Activate();
    step.Apply();
    EXPECT_TRUE(Tutorials().IsGlobalBlock());
    EXPECT_FALSE(Tutorials().IsCardBlocked(GP_CARD_ID(5)));
    step.Remove();
    EXPECT_FALSE(Tutorials().IsGlobalBlock());
}

TEST_F(TutorialTest, TheListOfAnEncounterNamesRegisteredStepsInOrder)
{
    DataTextScope::Register("tutorials.xml", R"(<Tutorials><Tutorial Name="One"/><Tutorial Name="Two"/></Tutorials>)");
    DataTextScope::Register("tutorials_1.xml", "<Tutorials/>");
    ASSERT_TRUE(Tutorials().Init(false));
    Tutorial* const one = Tutorials().GetTutorial("One");
    Tutorial* const two = Tutorials().GetTutorial("Two");

    Vector<Tutorial*> steps;
    EXPECT_TRUE(Tutorial::ParseTutorialList(nullptr, steps));
    EXPECT_TRUE(steps.IsEmpty());

    const ParsedXml good(
        R"(<Tutorials><Tutorial Ref="Two"/><Other Ref="One"/><Tutorial Ref="One"/><Tutorial Ref="Two"/></Tutorials>)");
    EXPECT_TRUE(Tutorial::ParseTutorialList(good.Root(), steps));
    ASSERT_EQ(steps.Size(), 3u);
    EXPECT_EQ(steps[0], two);
    EXPECT_EQ(steps[1], one);
    EXPECT_EQ(steps[2], two);

    struct Case
    {
        const char* m_List;
        const char* m_Warning;
    };
    const Case failures[] = {
        {R"(<Tutorials><Tutorial Ref="One"/><Tutorial/><Tutorial Ref="Two"/></Tutorials>)",
         "GameplayWarning: XML Parsing: A tutorial reference has no Ref\n"},
        {R"(<Tutorials><Tutorial Ref="One"/><Tutorial Ref="one"/><Tutorial Ref="Two"/></Tutorials>)",
         "GameplayWarning: XML Parsing: Unknown tutorial one\n"},
    };
    for (const Case& c : failures)
    {
        SCOPED_TRACE(c.m_List);
        const ParsedXml xml(c.m_List);
        Vector<Tutorial*> partial;
        EXPECT_FALSE(Tutorial::ParseTutorialList(xml.Root(), partial));
        ASSERT_EQ(partial.Size(), 1u); // the steps before the failure stay
        EXPECT_EQ(partial[0], one);
        EXPECT_EQ(m_Data.Warnings().back(), c.m_Warning);
    }
}
