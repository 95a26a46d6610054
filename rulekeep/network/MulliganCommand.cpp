#include "rulekeep/network/MulliganCommand.h"

#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/player/Player.h"
#include "rulekeep/log/ProfiledMethodScope.h"

MulliganCommand::MulliganCommand(EPlayers player, bool keep, bool start, bool tabletLayout)
    : GameCommand(GC_Mulligan)
    , m_ePlayer(player)
    , m_bKeep(keep)
    , m_bStart(start)
    , m_bTabletLayout(tabletLayout)
{
    m_LocalStorage.Format("Mulligan %d %d %d %d\n", static_cast<Vimble::S32>(player), keep ? 1 : 0, start ? 1 : 0,
                          tabletLayout ? 1 : 0);
}

GameCommandResult MulliganCommand::Execute()
{
    QUILL_PROFILE_POINT("MulliganCommand::Execute");
    if (Player* const player = Quill::Instance()->GetPlayer(m_ePlayer))
        player->Mulligan(m_bKeep, m_bStart, m_bTabletLayout);
    return GameCommandResult(true);
}

GameCommand* MulliganCommand::Duplicate() const
{
    return QUILL_NEW(MulliganCommand, m_ePlayer, m_bKeep, m_bStart, m_bTabletLayout);
}
