#include "rulekeep/network/SynchronizeTimeCommand.h"

#include "rulekeep/memory/QuillMemory.h"

using Vimble::U32;
using Vimble::VimbleStringA;

SynchronizeTimeCommand::SynchronizeTimeCommand(U32 player1TimeMs, U32 player2TimeMs)
    : GameCommand(GC_SynchronizeTime)
    , m_uPlayer1TimeMs(player1TimeMs)
    , m_uPlayer2TimeMs(player2TimeMs)
{
}

VimbleStringA SynchronizeTimeCommand::ToString() const
{
    VimbleStringA line;
    line.Format("SynchronizeTime %u %u\n", m_uPlayer1TimeMs, m_uPlayer2TimeMs);
    return line;
}

GameCommandResult SynchronizeTimeCommand::Execute()
{
    return ExecutionNotBuilt();
}

GameCommand* SynchronizeTimeCommand::Duplicate() const
{
    return QUILL_NEW(SynchronizeTimeCommand, m_uPlayer1TimeMs, m_uPlayer2TimeMs);
}
