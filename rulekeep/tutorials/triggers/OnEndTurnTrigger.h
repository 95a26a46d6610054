// OnEndTurnTrigger (stop "OnEndTurn"): latches when a turn ends. Owned by its
// step; rules thread only.
#pragma once

#include "rulekeep/tutorials/triggers/Trigger.h"

class OnEndTurnTrigger : public Trigger
{
public:
    OnEndTurnTrigger()
        : Trigger(TriggerType_OnEndTurn)
    {
    }

    void OnTurnEnd() override { Latch(); }
};
