#include "rulekeep/network/NextPhaseGameCommand.h"

#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/player/Player.h"
#include "rulekeep/log/ProfiledMethodScope.h"

using Vimble::U32;
using Vimble::VimbleStringA;

NextPhaseGameCommand::NextPhaseGameCommand(U32 timeStamp, bool forceEndTurn)
    : GameCommand(GC_NextPhase)
    , m_uTimeStamp(timeStamp)
    , m_bForceEndTurn(forceEndTurn)
{
    m_LocalStorage.Format("NEXTPHASE %u %d\n", timeStamp, forceEndTurn ? 1 : 0);
}

VimbleStringA NextPhaseGameCommand::ToString() const
{
    return VimbleStringA(m_bForceEndTurn ? "NEXTPHASE 0 1\n" : "NEXTPHASE 0 0\n");
}

GameCommandResult NextPhaseGameCommand::Execute()
{
    QUILL_PROFILE_POINT("NextPhaseGameCommand::Execute");
    Quill* const controller = Quill::Instance();
    if (Player* const active = controller->GetPlayer(controller->GetCurrentPlayer()))
        active->SetForceEndTurn(m_bForceEndTurn);
    controller->NextPhase(m_uTimeStamp);
    controller->Update();
    return GameCommandResult(true);
}

GameCommand* NextPhaseGameCommand::Duplicate() const
{
    return QUILL_NEW(NextPhaseGameCommand, m_uTimeStamp, m_bForceEndTurn);
}
