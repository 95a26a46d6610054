#include "rulekeep/network/NextPhaseGameCommand.h"

#include "rulekeep/memory/QuillMemory.h"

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
    return ExecutionNotBuilt();
}

GameCommand* NextPhaseGameCommand::Duplicate() const
{
    return QUILL_NEW(NextPhaseGameCommand, m_uTimeStamp, m_bForceEndTurn);
}
