// OnTutorialCommandTrigger (start "Command"): latches when a state-changing
// "Action" command raises the controller's command count to the trigger's
// value. Owned by its step; rules thread only.
#pragma once

#include "rulekeep/tutorials/triggers/Trigger.h"

class OnTutorialCommandTrigger : public Trigger
{
public:
    OnTutorialCommandTrigger()
        : Trigger(TriggerType_OnTutorialCommand)
    {
    }

    void OnScriptedCommandExecution(Vimble::U32 scriptedCommandCount) override
    {
        if (scriptedCommandCount == static_cast<Vimble::U32>(GetValue()))
            Latch();
    }
};
