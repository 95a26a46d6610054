#include "rulekeep/dllsupport/dllext/QuillGame.h"

#include "rulekeep/card/CardHero.h"
#include "rulekeep/card/cardmodifiers/CardModifier_Ability.h"
#include "rulekeep/card/cardscontainer/EventsCardHolder.h"
#include "rulekeep/card/cardscontainer/Library.h"
#include "rulekeep/card/cardscontainer/battleground/Battleground.h"
#include "rulekeep/card/components/DamageableCardComponent.h"
#include "rulekeep/player/Player.h"
#include "rulekeep/player/PlayerTransaction.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/typesdef/TypeHelper.h"

using Vimble::S32;
using Vimble::U32;

namespace
{
Quill& Controller()
{
    return *Quill::Instance();
}

// The player of Player_1 or Player_2; another value is reported by the
// controller and answers null.
Player* PlayerOf(EPlayers player)
{
    return Controller().GetPlayer(player);
}

CardHero* HeroOf(EPlayers player)
{
    return Controller().GetBattleground()->GetHeroCard(player);
}
} // namespace

// [Timers and the end of the game] ----------------------------------------------

void Quill_Game_UpdateTimeoutManagement()
{
    Controller().UpdateTimeoutManagement();
}

bool Quill_Game_IsTurnTimeoutReached(EPlayers player, U32 marginSeconds)
{
    const Player* const timed = PlayerOf(player);
    return timed != nullptr && timed->IsTurnTimeoutReached(marginSeconds);
}

bool Quill_Game_IsDuelTimeoutReached(EPlayers player)
{
    return Controller().IsDuelTimeoutReached(player);
}

bool Quill_Game_IsUsingDuelTimeout()
{
    return Controller().IsUsingDuelTimeout();
}

bool Quill_Game_IsUsingTurnTimeout()
{
    return Controller().IsUsingTurnTimeout();
}

U32 Quill_Game_GetTurnTimeoutDelay()
{
    return Controller().GetTurnTimeoutDelay();
}

void Quill_Game_SetTurnTimeoutDelay(U32 seconds)
{
    Controller().SetTurnTimeoutDelay(seconds);
}

U32 Quill_Game_GetDuelTimeoutDelay()
{
    return Controller().GetDuelTimeoutDelay();
}

void Quill_Game_SetDuelTimeoutDelay(U32 seconds)
{
    Controller().SetDuelTimeoutDelay(seconds);
}

void Quill_Game_EnableTurnTimeout(bool enabled)
{
    Controller().EnableTurnTimeout(enabled);
}

EPlayers Quill_Game_GetWinner()
{
    return static_cast<EPlayers>(Controller().GetWinner());
}

EPlayers Quill_Game_GetSurrenderer()
{
    return Controller().GetSurrenderer();
}

bool Quill_Game_IsSurrenderedBeforeThreeTurn()
{
    return Controller().IsSurrenderedBeforeThreeTurn();
}

// [Game queries] -----------------------------------------------------------------

bool Quill_Game_IsStarted()
{
    return Controller().IsStarted();
}

bool Quill_Game_IsInMulliganPhase()
{
    return Controller().IsInMulliganPhase();
}

U32 Quill_Game_GetTurnCounter()
{
    return Controller().GetTurnCounter();
}

EPlayers Quill_Game_GetCurrentPlayer()
{
    return Controller().GetCurrentPlayer();
}

EPlayers Quill_Game_GetCurrentInputPlayer()
{
    return Controller().GetCurrentInputPlayer();
}

EPlayers Quill_Game_GetOwnerPlayer()
{
    return Controller().GetOwnerPlayer();
}

EPlayers Quill_Game_GetHumanOwnerPlayer()
{
    return Controller().GetHumanOwnerPlayer();
}

EPlayers Quill_Game_GetAuthority()
{
    return static_cast<EPlayers>(Controller().GetAuthority());
}

bool Quill_Game_IsCurrentPlayerAIDriven()
{
    const Player* const active = PlayerOf(Controller().GetCurrentPlayer());
    return active != nullptr && active->IsAI();
}

bool Quill_Game_GetWaitingForServerAcknowledgement()
{
    return Controller().IsWaitingForServerAcknowledgement();
}

const Player* Quill_Game_GetPlayer(EPlayers player)
{
    return PlayerOf(player);
}

const Battleground* Quill_Game_GetBattleground()
{
    return Controller().GetBattleground();
}

const CardHolder* Quill_Game_GetEvents()
{
    return Controller().GetEvents();
}

const CardHolder* Quill_Game_GetChooseCardModeHolder()
{
    return Controller().GetChooseCardModeHolder();
}

const Card* Quill_Game_GetTransactionalCard()
{
    return Controller().GetTransactionalCard();
}

bool Quill_Game_GetPlayerTransactionListIsCancelable(EPlayers player)
{
    const Player* const owner = PlayerOf(player);
    const PlayerTransaction* const transaction = owner ? owner->GetCurrentTransaction() : nullptr;
    return transaction != nullptr && transaction->IsCancelable();
}

const CardHero* Quill_Game_GetHeroCard(EPlayers player)
{
    return HeroOf(player);
}

S32 Quill_Game_GetPlayerHero_RemainingHP(EPlayers player)
{
    return Controller().GetBattleground()->GetRemainingHP(player);
}

S32 Quill_Game_GetPlayerHero_TotalDamageReceived(EPlayers player)
{
    return Controller().GetBattleground()->GetTotalDamageReceived(player);
}

bool Quill_Game_GetPlayerHero_UniqueUnitDamageSource(EPlayers player)
{
    const CardHero* const hero = HeroOf(player);
    const DamageableCardComponent* const health = hero ? hero->GetDamageableComponent() : nullptr;
    return health == nullptr || health->IsUniqueUnitDamageSource();
}

Cards::Faction Quill_Game_GetPlayerFaction(EPlayers player)
{
    const CardHero* const hero = HeroOf(player);
    return hero ? hero->GetFaction() : Cards::Faction_None;
}

S32 Quill_Game_GetPlayerForcedOption(EPlayers player)
{
    const Player* const owner = PlayerOf(player);
    return owner ? owner->GetForcedOption() : -1;
}

void Quill_Game_ConsummePlayerForcedOption(EPlayers player)
{
    if (Player* const owner = PlayerOf(player))
        owner->ConsumeForcedOption();
}

const char* Quill_Game_GetDeckDefinition(EPlayers player)
{
    const Player* const owner = PlayerOf(player);
    return owner ? owner->GetDeckDefinition().CZar() : "";
}

const Card* Quill_Library_GetTopCard(EPlayers player, U32 index)
{
    const Player* const owner = PlayerOf(player);
    if (owner == nullptr || owner->GetLibrary().GetCount() == 0)
        return nullptr;
    return owner->GetLibrary().GetTopVisibleCard(index);
}

const BattlegroundPosition* Quill_GetAbsoluteBattlegroundPosition(U32 line, U32 column)
{
    return Controller().GetBattleground()->GetAbsoluteBattlegroundPosition(static_cast<S32>(line),
                                                                          static_cast<S32>(column));
}

const AbilityDef* Quill_Game_GetAbilityDef(const CardModifier_Ability& ability)
{
    return &ability.GetDef();
}

PlayerPhase Quill_Common_GetPlayerCurrentPhase(EPlayers player)
{
    const Player* const owner = PlayerOf(player);
    return owner ? owner->GetPhase() : PlayerPhase_NotStarted;
}

// [State checksum] ------------------------------------------------------------------

void Quill_Common_GetPlayerChecksumInfo(EPlayers viewer, Vector<CardChecksumInfo>& records)
{
    Controller().GetPlayerChecksumInfo(viewer, records);
}

const char* Quill_Common_GetPlayerChecksumDebugInfo(EPlayers viewer)
{
    Vimble::VimbleStringA& text = Controller().GetChecksumDebugText();
    Controller().GetPlayerChecksumDebugInfo(viewer, text);
    return text.CZar();
}

// [Keywords] ------------------------------------------------------------------------

const char* Quill_Faction_GetFactionName(Cards::Faction faction)
{
    return TypeHelper::GetFactionName(faction);
}

Cards::Faction Quill_Faction_GetFactionFromString(const char* keyword)
{
    return TypeHelper::GetFactionFromString(keyword);
}

const char* Quill_GetRarityString(Cards::Rarity rarity)
{
    return TypeHelper::GetRarityString(rarity);
}

// [Cheats] ---------------------------------------------------------------------------

void Quill_Cheat_LibraryToGraveyard()
{
    Controller().RequestCheatLibraryToGraveyard();
}

void Quill_Cheat_SetTurnRemainingTime(U32 seconds)
{
    if (Player* const active = PlayerOf(Controller().GetCurrentPlayer()))
        active->Cheat_SetTurnRemainingTime(seconds);
}
