// MulliganCommand: a player's mulligan choice: keep the starting hand or draw
// again, whether the mulligan starts now, and whether the player sees the
// tablet layout ("Mulligan" and the four numbers). Either player may send it
// at any time. The local storage text is the line, made by the constructor.
// Rules thread only.
#pragma once

#include "rulekeep/dllsupport/QuillApi.h"
#include "rulekeep/network/GameCommand.h"

class QUILL_API MulliganCommand : public GameCommand
{
public:
    MulliganCommand(EPlayers player, bool keep, bool start, bool tabletLayout);

    // "Mulligan <player> <keep> <start> <tablet layout>\n".
    Vimble::VimbleStringA ToString() const override { return m_LocalStorage; }
    GameCommandResult Execute() override;
    GameCommand* Duplicate() const override;

    EPlayers GetPlayer() const { return m_ePlayer; }
    bool IsKeep() const { return m_bKeep; }
    bool IsStart() const { return m_bStart; }
    bool IsTabletLayout() const { return m_bTabletLayout; }
    const char* GetLocalStorageCZar() const { return m_LocalStorage.CZar(); }

private:
    EPlayers m_ePlayer;
    bool m_bKeep;
    bool m_bStart;
    bool m_bTabletLayout;
    Vimble::VimbleStringA m_LocalStorage;
};
