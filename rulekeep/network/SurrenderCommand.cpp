#include "rulekeep/network/SurrenderCommand.h"

#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/network/GameCommandText.h"

using Vimble::VimbleStringA;

SurrenderCommand::SurrenderCommand(EPlayers player)
    : GameCommand(GC_Surrender)
    , m_ePlayer(player)
{
}

SurrenderCommand::SurrenderCommand(const VimbleStringA& argument)
    : SurrenderCommand(GameCommandText::Equals(argument, "U0") ? Player_1 : Player_2)
{
}

VimbleStringA SurrenderCommand::ToString() const
{
    VimbleStringA line;
    line.Format("SURRENDER U%d\n", static_cast<Vimble::S32>(m_ePlayer));
    return line;
}

GameCommandResult SurrenderCommand::Execute()
{
    return ExecutionNotBuilt();
}

GameCommand* SurrenderCommand::Duplicate() const
{
    return QUILL_NEW(SurrenderCommand, m_ePlayer);
}
