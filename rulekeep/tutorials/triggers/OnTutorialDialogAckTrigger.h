// OnTutorialDialogAckTrigger (stop "OnTutorialDialogAck"): latches when the
// player acknowledges a tutorial step (the action "tutorialack"). Owned by its
// step; rules thread only.
#pragma once

#include "rulekeep/tutorials/triggers/Trigger.h"

class OnTutorialDialogAckTrigger : public Trigger
{
public:
    OnTutorialDialogAckTrigger()
        : Trigger(TriggerType_OnTutorialDialogAck)
    {
    }

    void OnTutorialAck() override { Latch(); }
};
