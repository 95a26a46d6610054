// OnTurnStartTrigger (start "TurnStart"): latches when a turn begins while
// the controller's current player is the trigger's value (an EPlayers).
// Owned by its step; rules thread only.
#pragma once

#include "rulekeep/tutorials/triggers/Trigger.h"

class OnTurnStartTrigger : public Trigger
{
public:
    OnTurnStartTrigger()
        : Trigger(TriggerType_OnTurnStart)
    {
    }

    // The time stamp is not looked at; without a controller nothing latches.
    void OnTurnBegin(Vimble::U32 timeStamp) override;
};
