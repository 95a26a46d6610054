// OnTransactionStartTrigger (stop "OnTransactionStart"): latches when a
// player transaction begins. Owned by its step; rules thread only.
#pragma once

#include "rulekeep/tutorials/triggers/Trigger.h"

class OnTransactionStartTrigger : public Trigger
{
public:
    OnTransactionStartTrigger()
        : Trigger(TriggerType_OnTransactionStart)
    {
    }

    void OnBeginTransaction() override { Latch(); }
};
