#include "rulekeep/tutorials/triggers/OnTurnStartTrigger.h"

#include "rulekeep/quill/Quill.h"

void OnTurnStartTrigger::OnTurnBegin(Vimble::U32 /*timeStamp*/)
{
    const Quill* const controller = Quill::GetExisting();
    if (controller && controller->GetCurrentPlayer() == GetValue())
        Latch();
}
