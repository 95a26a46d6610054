#include "rulekeep/dllsupport/dllext/QuillTutorials.h"

#include "rulekeep/dllsupport/dllext/QuillMissions.h"
#include "rulekeep/entity/GameEntityManager.h"
#include "rulekeep/missions/MissionManager.h"

#include "support/DataTextScope.h"
#include "support/RecordingTutorialHost.h"
#include "support/TemplateCards.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using RulekeepTest::DataTextScope;
using RulekeepTest::RecordingTutorialHost;

namespace
{
// One encounter of two steps: the first blocks all but one card, the second
// all but the board and the end of the turn.
class QuillTutorialsTest : public ::testing::Test
{
protected:
    QuillTutorialsTest()
    {
        RulekeepTest::AddCardsOfEveryKind();
        DataTextScope::Register("tutorials.xml", R"(<Tutorials>
            <Tutorial Name="Militia">
              <Helpers><Helper Type="UnblockCard" Name="Cre_Neu"/><Helper Type="Arrow" StartPosX="0.5" EndPosX="0.25"/></Helpers>
              <StopTrigger Type="OnTransactionComplete"/>
            </Tutorial>
            <Tutorial Name="Board">
              <Helpers><Helper Type="UnblockBattleground"/><Helper Type="UnblockEndTurn"/></Helpers>
              <StopTrigger Type="OnEndTurn"/>
            </Tutorial>
        </Tutorials>)");
        DataTextScope::Register("tutorials_1.xml", "<Tutorials/>");
        DataTextScope::Register("rules.xml", "<Rules/>");
        DataTextScope::Register("missionlist.xml", R"(<Campaigns><Campaign Name="C"><Missions><Mission Name="M">
            <Encounters><Encounter Name="Lesson" DeckOpponent="tutor.txt">
              <Tutorials><Tutorial Ref="Militia"/><Tutorial Ref="Board"/></Tutorials>
            </Encounter></Encounters>
        </Mission></Missions></Campaign></Campaigns>)");
        EXPECT_TRUE(TutorialManager::Instance()->Init(false));
        EXPECT_TRUE(MissionManager::Instance()->Init());
    }

    static const GP_CARD_ID Militia;
    static const GP_CARD_ID Other;

    DataTextScope m_Data;
};

const GP_CARD_ID QuillTutorialsTest::Militia(RulekeepTest::Creature_Neutral);
const GP_CARD_ID QuillTutorialsTest::Other(RulekeepTest::Spell_Fire);
} // namespace

TEST_F(QuillTutorialsTest, TheHostAsksWhatTheRunningStepLeavesOpen)
{
    EXPECT_FALSE(Quill_Tutorial_IsCardBlocked(Militia)); // before any step
    EXPECT_FALSE(Quill_Tutorial_IsCardBlocked(Other));
    Quill_Tutorial_BlockAll();
    EXPECT_TRUE(Quill_Tutorial_IsCardBlocked(Militia));
    EXPECT_TRUE(Quill_Tutorial_IsCardBlocked(Other));
    EXPECT_TRUE(Quill_Tutorial_IsBattlegroundBlocked());
    EXPECT_TRUE(Quill_Tutorial_IsEndTurnBlocked());
    Quill_Tutorial_UnblockAll();
    EXPECT_FALSE(Quill_Tutorial_IsGlobalBlock());

    const Vimble::U32 lesson = Quill_Mission_GetIDFromName("Lesson");
    Quill_Mission_UpdateTutorial(lesson);
    EXPECT_TRUE(Quill_Tutorial_IsGlobalBlock());
    EXPECT_TRUE(Quill_Tutorial_IsGlobalBlockOnCurrentFrame());
    EXPECT_FALSE(Quill_Tutorial_IsCardBlocked(Militia));
    EXPECT_TRUE(Quill_Tutorial_IsCardBlocked(Other));
    EXPECT_TRUE(Quill_Tutorial_IsBattlegroundBlocked());
    EXPECT_TRUE(Quill_Tutorial_IsEndTurnBlocked());

    Quill_Mission_UpdateTutorial(lesson); // still running
    EXPECT_TRUE(Quill_Tutorial_IsGlobalBlock());
    EXPECT_FALSE(Quill_Tutorial_IsGlobalBlockOnCurrentFrame());

    GameEntityManager::Instance()->OnCommitTransaction();
    Quill_Mission_UpdateTutorial(lesson); // the second step runs
    EXPECT_TRUE(Quill_Tutorial_IsCardBlocked(Militia));
    EXPECT_FALSE(Quill_Tutorial_IsBattlegroundBlocked());
    EXPECT_FALSE(Quill_Tutorial_IsEndTurnBlocked());
    EXPECT_TRUE(Quill_Tutorial_IsGlobalBlockOnCurrentFrame());
}

TEST_F(QuillTutorialsTest, TheScriptedModeKeepsStepsFromBlockingButNotTheHost)
{
    Quill_Tutorial_SetScriptedMode(true);
    EXPECT_TRUE(Quill_Tutorial_GetScriptedMode());
    Quill_Mission_UpdateTutorial(Quill_Mission_GetIDFromName("Lesson"));
    EXPECT_FALSE(Quill_Tutorial_IsGlobalBlock());
    EXPECT_FALSE(Quill_Tutorial_IsCardBlocked(Other));
    Quill_Tutorial_BlockAll();
    EXPECT_TRUE(Quill_Tutorial_IsCardBlocked(Other));
    Quill_Tutorial_SetScriptedMode(false);
    EXPECT_FALSE(Quill_Tutorial_GetScriptedMode());
}

TEST_F(QuillTutorialsTest, TheHandlersAreRegisteredAndWithdrawnAndTheTabletLayoutForced)
{
    RecordingTutorialHost host;
    Quill_Tutorial_SetForcedIpadMode(true);
    EXPECT_TRUE(TutorialManager::Instance()->IsForcedIpadMode());
    Quill_Tutorial_SetForcedIpadMode(false);
    const Vimble::U32 lesson = Quill_Mission_GetIDFromName("Lesson");
    Quill_Mission_UpdateTutorial(lesson);
    EXPECT_EQ(host.Calls(), std::vector<std::string>{RecordingTutorialHost::ArrowCall(0.5f, 0, 0.25f, 0)});

    Quill_Tutorial_SetAddArrowHelperHandler(nullptr);
    Quill_Tutorial_SetClearHelpersHandler(nullptr);
    GameEntityManager::Instance()->OnCommitTransaction();
    Quill_Mission_UpdateTutorial(lesson);
    EXPECT_EQ(host.Calls().size(), 1u);
    EXPECT_FALSE(Quill_Tutorial_IsBattlegroundBlocked()); // the step ran all the same
    EXPECT_TRUE(Quill_Tutorial_IsGlobalBlock());
}
