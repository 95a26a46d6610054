#include "rulekeep/network/SynchronizeTimeCommand.h"

#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/player/Player.h"
#include "rulekeep/log/ProfiledMethodScope.h"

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
    QUILL_PROFILE_POINT("SynchronizeTimeCommand::Execute");
    Quill* const controller = Quill::Instance();
    controller->GetPlayer(Player_1)->SetTotalTimePlayedMs(m_uPlayer1TimeMs);
    controller->GetPlayer(Player_2)->SetTotalTimePlayedMs(m_uPlayer2TimeMs);
    return GameCommandResult(true);
}

GameCommand* SynchronizeTimeCommand::Duplicate() const
{
    return QUILL_NEW(SynchronizeTimeCommand, m_uPlayer1TimeMs, m_uPlayer2TimeMs);
}
