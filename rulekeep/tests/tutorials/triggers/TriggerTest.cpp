#include "rulekeep/tutorials/triggers/Trigger.h"

#include "rulekeep/entity/GameEntityManager.h"
#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/tutorials/triggers/OnEndTurnTrigger.h"
#include "rulekeep/tutorials/triggers/OnTransactionCompleteTrigger.h"
#include "rulekeep/tutorials/triggers/OnTransactionStartTrigger.h"
#include "rulekeep/tutorials/triggers/OnTurnStartTrigger.h"
#include "rulekeep/tutorials/triggers/OnTutorialCommandTrigger.h"
#include "rulekeep/tutorials/triggers/OnTutorialDialogAckTrigger.h"

#include "support/RulesLibraryScope.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using Vimble::U32;

namespace
{
GameEntityManager& Entities()
{
    return *GameEntityManager::Instance();
}

// Every game event that some trigger kind listens for.
void BroadcastEveryOtherEvent(Trigger::TriggerType except)
{
    if (except != Trigger::TriggerType_OnTutorialCommand)
        Entities().OnScriptedCommandExecution(1);
    if (except != Trigger::TriggerType_OnTurnStart)
        Entities().OnTurnBegin(0);
    if (except != Trigger::TriggerType_OnTutorialDialogAck)
        Entities().OnTutorialAck();
    if (except != Trigger::TriggerType_OnTransactionStart)
        Entities().OnBeginTransaction();
    if (except != Trigger::TriggerType_OnTransactionComplete)
        Entities().OnCommitTransaction();
    if (except != Trigger::TriggerType_OnEndTurn)
        Entities().OnTurnEnd();
}

struct TriggerDeleter
{
    void operator()(Trigger* trigger) const { QUILL_DELETE(trigger); }
};
using OwnedTrigger = std::unique_ptr<Trigger, TriggerDeleter>;

struct Case
{
    const char* m_Name;
    Trigger::TriggerType m_Type;
    std::function<Trigger*()> m_Make;
    std::function<void()> m_Event; // the event the kind latches on
};

class TriggerTest : public ::testing::Test
{
protected:
    RulekeepTest::RulesLibraryScope m_Rules;
};
} // namespace

TEST_F(TriggerTest, EachKindLatchesOnItsOwnEventOnlyWhileSwitchedOnAndStaysLatchedUntilReset)
{
    // The turn-start kind compares the controller's current player: Player_1.
    const Case cases[] = {
        {"Command", Trigger::TriggerType_OnTutorialCommand,
         []
         {
             Trigger* const trigger = QUILL_NEW(OnTutorialCommandTrigger);
             trigger->SetValue(1);
             return trigger;
         },
         [] { Entities().OnScriptedCommandExecution(1); }},
        {"TurnStart", Trigger::TriggerType_OnTurnStart, [] { return QUILL_NEW(OnTurnStartTrigger); },
         [] { Entities().OnTurnBegin(0); }},
        {"DialogAck", Trigger::TriggerType_OnTutorialDialogAck, [] { return QUILL_NEW(OnTutorialDialogAckTrigger); },
         [] { Entities().OnTutorialAck(); }},
        {"TransactionStart", Trigger::TriggerType_OnTransactionStart,
         [] { return QUILL_NEW(OnTransactionStartTrigger); }, [] { Entities().OnBeginTransaction(); }},
        {"TransactionComplete", Trigger::TriggerType_OnTransactionComplete,
         [] { return QUILL_NEW(OnTransactionCompleteTrigger); }, [] { Entities().OnCommitTransaction(); }},
        {"EndTurn", Trigger::TriggerType_OnEndTurn, [] { return QUILL_NEW(OnEndTurnTrigger); },
         [] { Entities().OnTurnEnd(); }},
    };
    ASSERT_EQ(Quill::Instance()->GetCurrentPlayer(), Player_1);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        const OwnedTrigger trigger(c.m_Make());
        ASSERT_NE(trigger, nullptr);
        EXPECT_EQ(trigger->GetType(), c.m_Type);
        EXPECT_FALSE(trigger->IsActive()); // built off
        c.m_Event();
        EXPECT_FALSE(trigger->IsTriggered()); // a switched-off trigger hears nothing

        trigger->SetActive(true);
        BroadcastEveryOtherEvent(c.m_Type);
        EXPECT_FALSE(trigger->IsTriggered());
        c.m_Event();
        EXPECT_TRUE(trigger->IsTriggered());
        c.m_Event();
        trigger->SetActive(false);
        EXPECT_TRUE(trigger->IsTriggered()); // switching off keeps the latch

        const U32 id = trigger->GetUniqueID();
        trigger->Reset();
        EXPECT_FALSE(trigger->IsTriggered());
        EXPECT_NE(trigger->GetUniqueID(), id);
    }
}

TEST_F(TriggerTest, ACommandTriggerLatchesOnlyWhenTheCountEqualsItsValue)
{
    const OwnedTrigger trigger(QUILL_NEW(OnTutorialCommandTrigger));
    trigger->SetValue(3);
    trigger->SetActive(true);
    Entities().OnScriptedCommandExecution(2);
    EXPECT_FALSE(trigger->IsTriggered());
    Entities().OnScriptedCommandExecution(4);
    EXPECT_FALSE(trigger->IsTriggered());
    Entities().OnScriptedCommandExecution(3);
    EXPECT_TRUE(trigger->IsTriggered());
    Entities().OnScriptedCommandExecution(4);
    EXPECT_TRUE(trigger->IsTriggered());
}

TEST_F(TriggerTest, ATurnStartTriggerLatchesOnTheFirstTurnOfItsPlayerAndIgnoresTheTimeStamp)
{
    Quill& controller = *Quill::Instance();
    const OwnedTrigger trigger(QUILL_NEW(OnTurnStartTrigger));
    trigger->SetValue(Player_2);
    trigger->SetActive(true);
    controller.SetActivePlayer(Player_1, false);
    Entities().OnTurnBegin(Player_2);
    EXPECT_FALSE(trigger->IsTriggered());
    controller.SetActivePlayer(Player_2, false);
    Entities().OnTurnBegin(Player_1);
    EXPECT_TRUE(trigger->IsTriggered());
    controller.SetActivePlayer(Player_1, false);
    Entities().OnTurnBegin(0);
    EXPECT_TRUE(trigger->IsTriggered()); // latched until the next reset
}

TEST_F(TriggerTest, ATriggerOutlivesTheEndOfADuelAndIsSwitchedOnAgainAfterItsReset)
{
    const OwnedTrigger trigger(QUILL_NEW(OnEndTurnTrigger));
    trigger->SetActive(true);
    Quill::ShutDown(); // the registry goes and forgets the trigger
    EXPECT_FALSE(trigger->IsActive());
    trigger->Reset();
    trigger->SetActive(true);
    EXPECT_TRUE(GameEntityManager::Instance()->IsRegisteredEntity(trigger.get()));
    Entities().OnTurnEnd();
    EXPECT_TRUE(trigger->IsTriggered());
}
