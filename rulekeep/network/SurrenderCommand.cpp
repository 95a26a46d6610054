#include "rulekeep/network/SurrenderCommand.h"

#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/log/ProfiledMethodScope.h"
#include "rulekeep/dllsupport/QuillServerCallbackHandler.h"
#include "rulekeep/dllsupport/QuillCallbackHandler.h"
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
    QUILL_PROFILE_POINT("SurrenderCommand::Execute");
    Quill* const controller = Quill::Instance();
    controller->SetSurrenderer(m_ePlayer);
    const EPlayers winner = m_ePlayer == Player_1 ? Player_2 : Player_1;
    controller->GetServerCallbackHandler()->HandleEndGame(winner);
    controller->GetCallbackHandler()->HandleEndGame(winner);
    return GameCommandResult(true);
}

GameCommand* SurrenderCommand::Duplicate() const
{
    return QUILL_NEW(SurrenderCommand, m_ePlayer);
}
