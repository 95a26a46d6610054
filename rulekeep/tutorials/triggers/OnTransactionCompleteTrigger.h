// OnTransactionCompleteTrigger (stop "OnTransactionComplete"): latches when
// a player transaction is committed. Owned by its step; rules thread only.
#pragma once

#include "rulekeep/tutorials/triggers/Trigger.h"

class OnTransactionCompleteTrigger : public Trigger
{
public:
    OnTransactionCompleteTrigger()
        : Trigger(TriggerType_OnTransactionComplete)
    {
    }

    void OnCommitTransaction() override { Latch(); }
};
