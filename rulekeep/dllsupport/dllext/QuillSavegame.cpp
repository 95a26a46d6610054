#include "rulekeep/dllsupport/dllext/QuillSavegame.h"

#include "rulekeep/log/GameplayReport.h"
#include "rulekeep/savegame/SavegameManager.h"

namespace
{
constexpr const char* SourceFile = "dllsupport/dllext/quillsavegame";

// The record of player, or null while the framework is not running.
PlayerSavegame* Record(EPlayers player)
{
    SavegameManager* const manager = SavegameManager::Instance();
    return manager ? &manager->GetPlayerSaveRecord(player) : nullptr;
}
} // namespace

void Quill_Player_SetXp(EPlayers player, Vimble::S32 xp)
{
    if (PlayerSavegame* const record = Record(player))
        record->SetXp(xp);
}

Vimble::U32 Quill_Player_GetXp(EPlayers player)
{
    const PlayerSavegame* const record = Record(player);
    return record ? static_cast<Vimble::U32>(record->GetXp()) : 0;
}

void Quill_Player_SetLevel(EPlayers player, Vimble::U32 level)
{
    if (PlayerSavegame* const record = Record(player))
        record->SetLevel(level);
}

Vimble::U32 Quill_Player_GetLevel(EPlayers player)
{
    const PlayerSavegame* const record = Record(player);
    return record ? record->GetLevel() : 0;
}

void Quill_Player_SetCurrency(EPlayers player, Vimble::S32 currency)
{
    if (PlayerSavegame* const record = Record(player))
        record->SetCurrency(currency);
}

Vimble::U32 Quill_Player_GetCurrency(EPlayers player)
{
    const PlayerSavegame* const record = Record(player);
    return record ? static_cast<Vimble::U32>(record->GetCurrency()) : 0;
}

void Quill_Player_SetPaidCurrency(EPlayers player, Vimble::S32 paidCurrency)
{
    if (PlayerSavegame* const record = Record(player))
        record->SetPaidCurrency(paidCurrency);
}

Vimble::U32 Quill_Player_GetPaidCurrency(EPlayers player)
{
    const PlayerSavegame* const record = Record(player);
    return record ? static_cast<Vimble::U32>(record->GetPaidCurrency()) : 0;
}

MissionReward& Quill_Player_GetReward(EPlayers player)
{
    if (PlayerSavegame* const record = Record(player))
        return record->GetReward();
    QUILL_ERROR(SourceFile, "Quill_Player_GetReward before Quill_InitEngine");
    static MissionReward s_NoReward;
    return s_NoReward;
}

void Quill_Player_ComputeMatchStatistics(EPlayers player)
{
    if (PlayerSavegame* const record = Record(player))
        record->GetReward().ComputeMatchStatistics(player);
}

void Quill_Player_ComputeReward(EPlayers player, bool won)
{
    if (PlayerSavegame* const record = Record(player))
        record->GetReward().ComputeReward(player, won);
}

void Quill_Player_ComputeRewardTotals(EPlayers player)
{
    if (PlayerSavegame* const record = Record(player))
        record->GetReward().ComputeRewardTotals();
}

void Quill_Player_SetCurrencyRewardCompositionRatio(EPlayers player, Vimble::U32 percent, bool keepSixth)
{
    if (PlayerSavegame* const record = Record(player))
        record->GetReward().SetCurrencyRewardCompositionRatio(percent, keepSixth);
}

void Quill_Player_ApplyReward(EPlayers player)
{
    if (PlayerSavegame* const record = Record(player))
        record->ApplyReward();
}
