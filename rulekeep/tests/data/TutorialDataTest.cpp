// The scripted tutorials built into the library (rulekeep/data/tutorials.xml
// and tutorials_1.xml) and the apprentice's encounters of missionlist.xml
// that run them: every step reads whole against the built-in card set, each
// document uses every helper and trigger kind, every step is run by one
// encounter, and each encounter plays its steps through to the last one in
// scripted mode, the host seeing every helper and the blocking following the
// helpers.
#include "rulekeep/card/Card.h"
#include "rulekeep/card/CardManager.h"
#include "rulekeep/entity/GameEntityManager.h"
#include "rulekeep/missions/Mission.h"
#include "rulekeep/missions/MissionManager.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/tutorials/Tutorial.h"
#include "rulekeep/tutorials/TutorialManager.h"
#include "rulekeep/tutorials/helpers/DialogTutorialHelper.h"
#include "rulekeep/tutorials/helpers/TutorialHelper.h"
#include "rulekeep/tutorials/helpers/UnblockCardTutorialHelper.h"
#include "rulekeep/tutorials/triggers/Trigger.h"

#include "support/DataTextScope.h"
#include "support/RecordingTutorialHost.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

using RulekeepTest::DataTextScope;
using Vimble::U32;

namespace
{
constexpr const char* Documents[] = {"tutorials.xml", "tutorials_1.xml"};

// The values of the attribute of every match of pattern (one group) in text.
std::vector<std::string> Captures(const std::string& text, const char* pattern)
{
    std::vector<std::string> values;
    const std::regex expression(pattern);
    for (std::sregex_iterator it(text.begin(), text.end(), expression), end; it != end; ++it)
        values.push_back((*it)[1]);
    return values;
}

class TutorialDataTest : public ::testing::Test
{
protected:
    TutorialDataTest()
    {
        CardManager::Instance()->Init("");
        EXPECT_TRUE(TutorialManager::Instance()->Init(false));
        EXPECT_TRUE(MissionManager::Instance()->Init());
    }

    static TutorialManager& Tutorials() { return *TutorialManager::Instance(); }

    DataTextScope m_Data;
};
} // namespace

TEST_F(TutorialDataTest, EveryStepAndHelperOfBothDocumentsIsReadAndEachDocumentUsesEveryKind)
{
    U32 steps = 0;
    for (const char* document : Documents)
    {
        SCOPED_TRACE(document);
        const std::string text = DataTextScope::BuiltIn(document);
        const std::vector<std::string> names = Captures(text, R"re(<Tutorial\s+Name="([^"]+)")re");
        EXPECT_EQ(names.size(), DataTextScope::CountMatches(text, R"(<Tutorial\b)"));
        EXPECT_GT(names.size(), 0u);
        size_t helpers = 0;
        std::set<TutorialHelper::TutorialHelperType> helperKinds;
        std::set<Trigger::TriggerType> triggerKinds;
        for (const std::string& name : names)
        {
            const Tutorial* const step = Tutorials().GetTutorial(name.c_str());
            ASSERT_NE(step, nullptr) << name;
            helpers += step->GetHelpers().Size();
            for (const TutorialHelper* helper : step->GetHelpers())
                helperKinds.insert(helper->GetType());
            for (const Trigger* trigger : {step->GetStartTrigger(), step->GetStopTrigger()})
            {
                if (trigger)
                    triggerKinds.insert(trigger->GetType());
            }
        }
        steps += static_cast<U32>(names.size());
        EXPECT_EQ(helpers, DataTextScope::CountMatches(text, R"(<Helper\b)"));
        EXPECT_EQ(helperKinds.size(), 7u);
        EXPECT_EQ(triggerKinds.size(), 6u);
    }
    EXPECT_EQ(Tutorials().GetTutorialCount(), steps);         // no name twice
    EXPECT_EQ(m_Data.Warnings(), std::vector<std::string>{}); // nothing skipped, no card unknown
}

TEST_F(TutorialDataTest, EveryStepIsRunByTheEncounterThatNamesItInOrder)
{
    const std::string campaigns = DataTextScope::BuiltIn("missionlist.xml");
    std::set<std::string> defined;
    for (const char* document : Documents)
    {
        for (const std::string& name : Captures(DataTextScope::BuiltIn(document), R"re(<Tutorial\s+Name="([^"]+)")re"))
            defined.insert(name);
    }
    std::vector<std::string> named;
    for (const Mission* encounter : MissionManager::Instance()->GetEncounters())
    {
        for (const Tutorial* step : encounter->GetTutorials())
            named.push_back(step->GetName());
    }
    EXPECT_EQ(named, Captures(campaigns, R"re(<Tutorial\s+Ref="([^"]+)")re"));
    EXPECT_EQ(std::set<std::string>(named.begin(), named.end()), defined);
    EXPECT_EQ(named.size(), defined.size()); // each step in one place
    for (const char* name : {"C1M0E1", "C1M0E2", "C1M0E3", "C1M0E4", "C1M0E5", "C1M0E6"})
        EXPECT_TRUE(MissionManager::Instance()->GetMissionElementByName(name)->HasTutorial()) << name;
}

TEST_F(TutorialDataTest, EachEncounterPlaysItsStepsToTheLastAndTheBlockingFollowsTheHelpers)
{
    RulekeepTest::RecordingTutorialHost host;
    Quill& controller = *Quill::Instance();
    GameEntityManager& entities = *GameEntityManager::Instance();
    Tutorials().SetScriptedMode(true); // as the host plays the apprentice's encounters
    // A card that no step names, blocked whenever not every card is open.
    const GP_CARD_ID unnamed =
        CardManager::GetGameplayIDFromDatabaseID(CardManager::Instance()->GetIDFromString("Her_Qrn_001"));
    size_t stepsRun = 0;
    size_t stepsBlocking = 0;
    for (Mission* encounter : MissionManager::Instance()->GetEncounters())
    {
        if (!encounter->HasTutorial())
            continue;
        SCOPED_TRACE(encounter->GetName());
        std::vector<std::string> ran;
        // Each round either runs the next step or gives the events that the
        // running or the next step waits for; every step needs at most three.
        for (U32 round = 0; round < 3 * encounter->GetTutorials().Size() + 2; ++round)
        {
            encounter->UpdateTutorial();
            const Tutorial* const running = encounter->GetRunningTutorial();
            if (!running)
            {
                const Trigger* const start = ran.size() < encounter->GetTutorials().Size()
                                                 ? encounter->GetTutorials()[ran.size()]->GetStartTrigger()
                                                 : nullptr;
                if (start && start->GetType() == Trigger::TriggerType_OnTurnStart)
                {
                    controller.SetActivePlayer(static_cast<EPlayers>(start->GetValue()), false);
                    entities.OnTurnBegin(0);
                }
                else if (start)
                    entities.OnScriptedCommandExecution(static_cast<U32>(start->GetValue()));
                continue;
            }
            if (ran.empty() || ran.back() != running->GetName())
            {
                SCOPED_TRACE(running->GetName());
                ran.push_back(running->GetName());
                // In scripted mode only a modal dialog without a text id
                // blocks; the unblock helpers after it open their parts.
                bool blocks = false;
                std::set<TutorialHelper::TutorialHelperType> kinds;
                for (const TutorialHelper* helper : running->GetHelpers())
                {
                    kinds.insert(helper->GetType());
                    if (helper->GetType() == TutorialHelper::TutorialHelperType_Dialog)
                    {
                        const auto* const dialog = static_cast<const DialogTutorialHelper*>(helper);
                        blocks = blocks || (dialog->IsModal() && dialog->GetTessalID() == 0);
                    }
                    if (helper->GetType() == TutorialHelper::TutorialHelperType_UnblockCard)
                        EXPECT_FALSE(Tutorials().IsCardBlocked(
                            static_cast<const UnblockCardTutorialHelper*>(helper)->GetCard()));
                }
                stepsBlocking += blocks ? 1 : 0;
                EXPECT_EQ(Tutorials().IsGlobalBlock(), blocks);
                EXPECT_EQ(Tutorials().IsCardBlocked(unnamed),
                          blocks && !kinds.count(TutorialHelper::TutorialHelperType_UnblockAllCards));
                EXPECT_EQ(Tutorials().IsBattlegroundBlocked(),
                          blocks && !kinds.count(TutorialHelper::TutorialHelperType_UnblockBattleground));
                EXPECT_EQ(Tutorials().IsEndTurnBlocked(),
                          blocks && !kinds.count(TutorialHelper::TutorialHelperType_UnblockEndTurn));
                // No phase moves under the global block, so a turn could not end.
                if (running->GetStopTrigger() && running->GetStopTrigger()->GetType() == Trigger::TriggerType_OnEndTurn)
                    EXPECT_FALSE(Tutorials().IsGlobalBlock());
            }
            entities.OnTutorialAck();
            entities.OnBeginTransaction();
            entities.OnCommitTransaction();
            entities.OnTurnEnd();
        }
        std::vector<std::string> names;
        for (const Tutorial* step : encounter->GetTutorials())
            names.push_back(step->GetName());
        EXPECT_EQ(ran, names);
        EXPECT_FALSE(encounter->HasRunningTutorial());
        EXPECT_FALSE(Tutorials().IsGlobalBlock()); // all open after the last step
        stepsRun += ran.size();
    }
    EXPECT_EQ(stepsRun, Tutorials().GetTutorialCount());
    EXPECT_GT(stepsBlocking, 0u);
    EXPECT_LT(stepsBlocking, stepsRun);

    // The host saw every helper of every step once, and a clear per step.
    std::map<std::string, size_t> calls;
    for (const std::string& call : host.Calls())
        ++calls[call.substr(0, call.find(' '))];
    std::string both;
    for (const char* document : Documents)
        both += DataTextScope::BuiltIn(document);
    EXPECT_EQ(calls["Dialog"], DataTextScope::CountMatches(both, R"(Type="Dialog")"));
    EXPECT_EQ(calls["Arrow"], DataTextScope::CountMatches(both, R"(Type="Arrow")"));
    EXPECT_EQ(calls["Corner"], DataTextScope::CountMatches(both, R"(Type="Highlight")"));
    EXPECT_EQ(calls["Clear"], stepsRun);
}
