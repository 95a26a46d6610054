// CardEffects::Effect's execution: what one step does to each of its final
// targets (a card, a board cell, the players of its side) once its
// transaction commits. Cards, zones, players and the board change only
// through their own operations; every change raises its game event through
// the entity manager and is shown to the host as an effect code. Runs on the
// rules thread inside a transaction.
//
// Index: [Helpers] [Cards] [Players] [Plays and zones] [Cells] [Beneficiary]
#include "rulekeep/card/Card.h"
#include "rulekeep/card/CardBuilding.h"
#include "rulekeep/card/CardHero.h"
#include "rulekeep/card/CardManager.h"
#include "rulekeep/card/CardUnit.h"
#include "rulekeep/card/cardscontainer/CardHolder.h"
#include "rulekeep/card/cardscontainer/Hand.h"
#include "rulekeep/card/cardscontainer/Library.h"
#include "rulekeep/card/cardscontainer/battleground/Battleground.h"
#include "rulekeep/card/components/DamageableCardComponent.h"
#include "rulekeep/dllsupport/QuillCallbackHandler.h"
#include "rulekeep/entity/GameEntityManager.h"
#include "rulekeep/log/GameplayReport.h"
#include "rulekeep/player/Player.h"
#include "rulekeep/player/PlayerTransaction.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/typesdef/Effect.h"
#include "rulekeep/typesdef/TargetInfo.h"
#include "rulekeep/typesdef/TargetInfoList.h"

#include <cstring>

using Vimble::S32;
using Vimble::U32;

namespace CardEffects
{
namespace
{
constexpr const char* SourceFile = "card/cardeffect";

// ---------------------------------------------------------------------------
// [Helpers]
// ---------------------------------------------------------------------------

void Notify(E_Effect code, const Card* source, const Card* target, EPlayers player)
{
    Quill::GetCurrentCallbackHandler()->Effect(source, target, player, code);
}

// The players an effect on side acts for: both for Player_Both, else the
// side alone.
struct EffectPlayers
{
    explicit EffectPlayers(EPlayers side)
        : m_Players{side == Player_Both ? Player_1 : side, side == Player_Both ? Player_2 : Player_Invalid}
    {
    }

    // step (player) for each, in player order; a value that names no player
    // is passed over.
    template <class Step> void ForEach(Step step) const
    {
        for (const EPlayers id : m_Players)
        {
            if (Player* const player = Quill::GetCurrentPlayerOf(id))
                step(*player);
        }
    }

    EPlayers m_Players[2];
};

bool IsAnchoredInPlay(const Card* card)
{
    return card->GetAbility(Ability_Anchored, false) && card->GetLocation() == Cards::Loc_InPlay;
}

// The card's own player: its owner, or null for a card nobody owns.
Player* OwnerOf(const Card* card)
{
    return Quill::GetCurrentPlayerOf(card->GetOwner());
}

void DetachFromParent(Card* card)
{
    if (Card* const parent = card->GetParent())
        parent->Detach(card);
}

bool IsWardedAgainst(const Card* target, const Card* source)
{
    return target->GetEffectiveModifiers().HasPlayEffect(CardModifier_PlayEffect::Ward, source, false) != nullptr;
}

bool IsShuffleEnabled()
{
    Quill* const controller = Quill::GetExisting();
    return controller && controller->GetShuffleEnabled();
}
} // namespace

// ---------------------------------------------------------------------------
// [Cards]
// ---------------------------------------------------------------------------

bool Effect::ExecuteOnCard(Card* source, Card* target, EPlayers side)
{
    TargetCard = target;
    if (target)
        ChangeCard(source, *target, side);
    ChangePlayers(source, target, side);

    bool built = false;
    if (target && (Play || PlayFree))
        built = PlayCard(target, Quill::GetCurrentActivePlayer());
    if (ShuffleCardHolder != Cards::Loc_None && (IsShuffleEnabled() || ShuffleCardHolder == Cards::Loc_Events))
    {
        EffectPlayers(side).ForEach(
            [this](Player& player)
            {
                if (CardHolder* const zone = player.GetCardHolder(ShuffleCardHolder))
                    zone->Shuffle(false, nullptr);
                else
                    QUILL_ERROR(SourceFile, "Shuffle specifying an invalid CardHolder");
            });
    }
    if (target && CancelAttack && !IsWardedAgainst(target, source))
    {
        Player* const controller = Quill::GetCurrentPlayerOf(target->GetController());
        if (controller && target->GetUnitCard())
            controller->PreventAttack(target->GetUnitCard());
    }
    if (target && SwapWithLastTarget)
        SwapWithPreviousUnit(source, *target);
    return built;
}

void Effect::ChangeCard(Card* source, Card& target, EPlayers side)
{
    const bool persistent = m_pTargetInfo && m_pTargetInfo->IsPersistent();
    const bool evaluateLast = m_pTargetInfo && m_pTargetInfo->IsEvaluateLast();
    // Evaluated by each kind in turn: a variable may count what an earlier
    // kind changed.
    const auto value = [this, &target]() { return GetValue(&target).GetIntValue(); };

    Notify(Effect_EffectOnCard, source, &target, side);
    if (m_pTargetInfo &&
        (m_pTargetInfo->IsForceExecute() || (!m_pTargetInfo->IsGlobalTarget() && !m_pTargetInfo->IsOngoing())))
        ApplyModifiers(target.GetModifierList(), source, &target);

    if (DamageableCardComponent* const damageable = target.GetDamageableComponent())
    {
        if (Kill && EpicEnrage && source)
        {
            const IntOperator remaining(damageable->GetRemainingHP());
            source->AddAttackModifier(remaining, Cards::Duration_Permanent, source, OwnerAbility, persistent,
                                      evaluateLast);
            source->AddRetaliateModifier(remaining, Cards::Duration_Permanent, source, OwnerAbility, persistent,
                                         evaluateLast);
        }
        if (Damage)
        {
            const ::Damage::Flags flags = DamageFlags != ::Damage::None ? DamageFlags
                                          : source                      ? source->GetDamageFlags()
                                                                        : ::Damage::None;
            ::Damage damage(value(), flags, source);
            damageable->TakeDamage(damage);
            if (!damage.IsReversed())
                Notify(Effect_Damage, source, &target, side);
        }
        if (Heal)
        {
            Notify(Effect_Heal, source, &target, side);
            damageable->Heal(value());
        }
    }

    if (CardUnit* const unit = target.GetUnitCard())
    {
        if (Clone)
            CloneIntoHand(target);
        if (RestoreAttack)
            unit->SetAttackedThisTurn(false, false);
        if (RestoreMove)
            unit->SetMovedThisTurn(false);
        if (AutoAttack && unit->CanAttack())
        {
            if (Player* const controller = Quill::GetCurrentPlayerOf(unit->GetController()))
                controller->AttackMoveWithCard(unit, false, true);
        }
    }

    if (AdjacentMovement)
        target.AdjacentMovement(MoveFromLastKnownParent, AdjacentMovementSide);
    if (Cleanse)
        target.CleanAttachments();
    if (AddCounter && target.IsAlive() && !IsWardedAgainst(&target, source))
        target.AddCounter(CounterType, value(), OwnerAbility);
    if (RemoveCounter)
        target.RemoveCounter(CounterType, value());
    if (Kill)
    {
        DetachFromParent(&target);
        target.PutToDetachTarget();
    }
    if (Banish)
    {
        Notify(Effect_Banish, source, &target, side);
        DetachFromParent(&target);
        target.SetDetachLocation(Cards::Loc_Banish);
        target.PutToDetachTarget();
    }
    if (GiveControl)
        target.SetController(target.GetController() == Player_1 ? Player_2 : Player_1);
    if (DetachLocation)
        target.SetDetachLocation(DetachDestination);
    MoveBetweenZones(source, target, side);
}

void Effect::MoveBetweenZones(Card* source, Card& target, EPlayers side)
{
    if (MoveCardTo != Cards::Loc_None)
    {
        Notify(Effect_MoveCardTo, source, &target, side);
        if (target.GetLocation() == Cards::Loc_Banish)
        {
            GameplayReport::Trace("MoveCardTo try to move a banished card : %s", target.GetName().CZar());
        }
        else if (!IsAnchoredInPlay(&target))
        {
            // An owner's own zone takes the card from its owner; another
            // zone (the board, the events) from the first player of the side.
            const bool ownersZone = side == Player_Both || MoveCardTo == Cards::Loc_Hand ||
                                    MoveCardTo == Cards::Loc_Library || MoveCardTo == Cards::Loc_Graveyard;
            Player* const receiver = Quill::GetCurrentPlayerOf(ownersZone ? target.GetOwner() : side);
            if (!receiver || !MoveToZone(receiver, &target, MoveCardTo))
                GameplayReport::Trace("Effect MoveCardTo failed to add card to it's new CardHolder : %s",
                                      target.GetName().CZar());
        }
    }
    if (ShuffleCardToLibrary)
    {
        Notify(Effect_MoveCardTo, source, &target, side);
        if (!IsAnchoredInPlay(&target))
        {
            Player* const owner = OwnerOf(&target);
            if (!owner || !MoveToZone(owner, &target, Cards::Loc_Library))
                GameplayReport::Trace("Effect ShuffleCardToLibrary failed to add card to it's new CardHolder : %s",
                                      target.GetName().CZar());
            if (owner && IsShuffleEnabled())
                owner->GetLibrary().Shuffle(false, nullptr);
        }
    }
    if (MoveCardToBottomLibrary)
    {
        Notify(Effect_MoveCardTo, source, &target, side);
        if (Player* const owner = IsAnchoredInPlay(&target) ? nullptr : OwnerOf(&target))
            owner->AddCard(&target, Cards::Loc_Library, true);
    }
    if (Reorder)
    {
        QUILL_ASSERT_TEXT(target.GetLocation() == Cards::Loc_Library,
                          "pTargetCard->GetLocation() == Cards::Loc_Library", SourceFile,
                          "Invalid target for Reorder Effect");
        Notify(Effect_MoveCardTo, source, &target, side);
    }
}

void Effect::CloneIntoHand(const Card& original)
{
    const EPlayers current = Quill::GetCurrentActivePlayer();
    Player* const player = Quill::GetCurrentPlayerOf(current);
    Card* const clone = player ? CardManager::Instance()->CreateCard(original.GetDatabaseID(), true) : nullptr;
    if (!clone)
        return;
    clone->SetOwner(current);
    clone->SetInternalKnowledge(Player_Both, true);
    player->AddCard(clone, Cards::Loc_Hand, false);
    if (TargetInfoList* const list = m_pTargetInfo ? m_pTargetInfo->GetParentList() : nullptr)
        list->SetCardToAffect(clone);
}

void Effect::SwapWithPreviousUnit(Card* source, Card& target)
{
    const Card* const previous = m_pTargetInfo ? m_pTargetInfo->GetPreviousCard() : nullptr;
    QUILL_ASSERT_TEXT(previous && previous->GetUnitCard(),
                      "m_pTargetInfo->GetPreviousCard() && m_pTargetInfo->GetPreviousCard()->GetUnitCard()", SourceFile,
                      "The Swap effect need a previous unit card");
    // The previous choice is a card of this duel, seen through the step.
    CardUnit* const first = previous ? const_cast<Card*>(previous)->GetUnitCard() : nullptr;
    CardUnit* const second = target.GetUnitCard();
    Battleground* const board = Quill::GetCurrentBattleground();
    if (!first || !second || !board)
        return;
    const EPlayers current = Quill::GetCurrentActivePlayer();
    Notify(Effect_UnitMoved, source, first, current);
    Notify(Effect_UnitMoved, source, second, current);
    board->SwapTwoUnitPosition(first, second);
    GameEntityManager::Instance()->OnPostRelocate(first);
    GameEntityManager::Instance()->OnPostRelocate(second);
}

// ---------------------------------------------------------------------------
// [Players]
// ---------------------------------------------------------------------------

void Effect::ChangePlayers(Card* source, Card* target, EPlayers side)
{
    const EffectPlayers players(side);
    // Each player of the side gains: for both sides, each player (the side
    // value 3 names no single player).
    if (GainResources)
        players.ForEach([&](Player& player) { player.IncreaseResources(GetValue(target)); });
    if (GainResourcesProd)
        players.ForEach([&](Player& player) { player.IncreaseResourcesProduction(GetValue(target)); });
    Battleground* const board = Quill::GetCurrentBattleground();
    if (IncreaseLevel)
    {
        players.ForEach(
            [&](Player& player)
            {
                Notify(Effect_IncreaseLevel, source, target, side);
                if (CardHero* const hero = board ? board->GetHeroCard(player.GetPlayerID()) : nullptr)
                    hero->ModifyLevel(static_cast<S32>(LevelType), GetValue(nullptr));
            });
    }
    if (Draw)
    {
        players.ForEach(
            [&](Player& player)
            {
                const bool cantDrawMore =
                    board && board->PlayerHasGlobalEffectModifier(
                                 player.GetPlayerID(), CardModifier_GlobalEffect::CantDrawAdditional, source);
                if (cantDrawMore && player.GetPhase() != PlayerPhase_Supply)
                    return;
                Notify(Effect_Draw, source, target, player.GetPlayerID());
                const S32 count = GetValue(target).GetIntValue();
                for (S32 drawn = 0; drawn < count; ++drawn)
                    player.DrawFromLibrary(false, 0);
                player.AddAdditionalDraw(count);
            });
    }
    if (ExtraTurn)
    {
        players.ForEach(
            [&](Player& player)
            {
                Notify(Effect_ExtraTurn, source, target, player.GetPlayerID());
                player.GainExtraTurn();
            });
    }
}

// ---------------------------------------------------------------------------
// [Plays and zones]
// ---------------------------------------------------------------------------

bool Effect::PlayCard(Card* target, EPlayers current)
{
    Player* const player = Quill::GetCurrentPlayerOf(current);
    if (!player)
        return false;
    if (!target->IsPlayable(current, PlayFree, Play || RequireLevel, true, 0))
    {
        if (target->GetLocation() != CancelDestination)
        {
            if (Player* const owner = OwnerOf(target))
                owner->AddCard(target, CancelDestination, false);
        }
        return false;
    }
    PlayerTransaction* transaction = nullptr;
    if (CardUnit* const unit = target->GetUnitCard())
    {
        target->SetController(current);
        transaction = player->CreatePlayerDeployTransaction(unit);
    }
    else if (target->GetSpellCard() || target->GetFortuneCard())
        transaction = player->CreateTransaction(target, &target->GetTargetInfoList(), false);
    else if (CardBuilding* const building = target->GetBuildingCard())
    {
        target->SetController(current);
        transaction = player->CreatePlayerBuildTransaction(building);
    }
    else
        QUILL_ERROR(SourceFile, "Unsupported card type for Play/PlayFree: %i", static_cast<S32>(target->GetType()));
    if (!transaction)
        return false;
    if (target->GetLocation() == Cards::Loc_Library)
        player->GetHand().AddCard(target, false);
    transaction->SetController(current);
    transaction->SetFreeTransaction(PlayFree);
    transaction->SetForceDispose(true);
    transaction->SetSubPlayTransaction(true);
    transaction->SetCancelDestination(CancelDestination);
    if (ForcePlay)
    {
        transaction->SetForced(true);
        transaction->SetAutoConfirm(true);
    }
    player->AddTransaction(transaction);
    return true;
}

bool Effect::MoveToZone(Player* player, Card* card, Cards::Location location)
{
    const Cards::Location from = card->GetLocation();
    const bool moved = player->AddCard(card, location, false);
    const Cards::Location to = card->GetLocation();
    GameEntityManager* const entities = GameEntityManager::Instance();
    if (from == Cards::Loc_Hand && to == Cards::Loc_Graveyard)
        entities->OnDiscard(card);
    if (to == Cards::Loc_Hand && from != Cards::Loc_Hand)
        entities->OnReturnToHand(card, from);
    if (from == Cards::Loc_Library && to == Cards::Loc_Graveyard)
        entities->OnMill(card);
    return moved;
}

// ---------------------------------------------------------------------------
// [Cells]
// ---------------------------------------------------------------------------

void Effect::ExecuteOnPosition(Card* source, BattlegroundPosition* position)
{
    TargetInfoList* const list = m_pTargetInfo ? m_pTargetInfo->GetParentList() : nullptr;
    // What a Deploy or Build places: the previous step's chosen card, else
    // the source itself.
    const TargetInfo* const previous = list ? list->GetPreviousTargetInfo(m_pTargetInfo) : nullptr;
    Card* const placed =
        previous ? (previous->GetCardInputs().IsEmpty() ? nullptr : previous->GetCardInputs()[0]) : source;
    if (Deploy)
    {
        CardUnit* const unit = placed ? placed->GetUnitCard() : nullptr;
        QUILL_ASSERT_TEXT(unit != nullptr, "pCardUnit", SourceFile, "Invalid card to deploy");
        if (unit)
            DeployUnit(source, unit, position);
    }
    if (Build)
    {
        CardBuilding* const building = placed ? placed->GetBuildingCard() : nullptr;
        QUILL_ASSERT_TEXT(building != nullptr, "pCardBuilding", SourceFile, "Invalid card to deploy");
        if (building)
            DeployBuilding(source, building, position);
    }
    Card* const cardToAffect = list ? list->GetCardToAffect() : nullptr;
    if (Move || Relocate)
    {
        if (CardUnit* const unit = cardToAffect ? cardToAffect->GetUnitCard() : nullptr)
            unit->Move(source, position, Relocate);
    }
    if (Clone && cardToAffect)
    {
        cardToAffect->SetInternalKnowledge(Player_Both, true);
        const Vector<BattlegroundPosition*>& chosen = m_pTargetInfo->GetBattlegroundPosInputs();
        QUILL_ASSERT_TEXT(chosen.Size() == 1, "m_pTargetInfo->m_posList.Size()==1", SourceFile,
                          "Invalid target position for Deploy effect");
        if (chosen.IsEmpty())
            return;
        DeployUnit(source, cardToAffect, chosen[0]);
        list->SetEffectTarget(cardToAffect);
        list->SetEffectPosition(chosen[0]);
        cardToAffect->GetModifierList().AddPlayEffectModifier(
            CardModifier_PlayEffect::BanishOnLeavePlay, IntOperator(0), Cards::Duration_Permanent, source, nullptr,
            Ability_Invalid, true, m_pTargetInfo->IsEvaluateLast());
    }
}

void Effect::DeployUnit(Card* /*source*/, Card* unit, BattlegroundPosition* position)
{
    Battleground* const board = Quill::GetCurrentBattleground();
    if (!board || !unit || !position)
        return;
    if (Card* const occupant = position->GetCard(Cards::Type_Creature))
    {
        QUILL_ASSERT_TEXT(unit->GetAbility(Ability_Switch, false) || occupant->GetAbility(Ability_Replaceable, false),
                          "pUnit->GetAbility(Abi_Switch) || pTargetBattlePosCard->GetAbility(Abi_Replaceable)",
                          SourceFile, "Invalid target position to deploy unit");
        if (Player* const owner = OwnerOf(occupant))
            MoveToZone(owner, occupant, Cards::Loc_Hand);
    }
    board->DeployToBattlegroundPosition(unit, position);
    GameEntityManager::Instance()->OnPostDeploy(unit);
    Quill::GetCurrentCallbackHandler()->CardDeployed(Quill::GetCurrentActivePlayer(), unit);
}

void Effect::DeployBuilding(Card* /*source*/, Card* building, BattlegroundPosition* position)
{
    Battleground* const board = Quill::GetCurrentBattleground();
    if (!board || !building || !position)
        return;
    board->DeployToBattlegroundPosition(building, position);
    GameEntityManager::Instance()->OnPostBuild(building);
}

// ---------------------------------------------------------------------------
// [Beneficiary]
// ---------------------------------------------------------------------------

EPlayers Effect::GetBeneficiary(EPlayers side) const
{
    if (side != Player_Both)
        return side;
    const Card* const card = m_pTargetInfo ? m_pTargetInfo->GetCard() : nullptr;
    const EPlayers mine = card ? card->GetController() : Player_Invalid;
    const EPlayers theirs = Player::GetOtherPlayer(mine);
    if (card && (std::strcmp(card->GetName().CZar(), "Spe_Wat_001") == 0 ||
                 std::strcmp(card->GetName().CZar(), "Spe_Dar_003") == 0))
        return theirs;
    if (Modifiers.HasAbility(Ability_DieOnCombatDamage, false) || Modifiers.HasAbility(Ability_CannotAttack, false) ||
        Modifiers.HasAbility(Ability_CannotMove, false))
        return theirs;
    if (Damage || AddCounter || Clone || Kill || MoveCardTo != Cards::Loc_None)
        return theirs;
    if (ModifyAttack || ModifyRetaliate)
        return GetValue(nullptr).GetIntValue() < 0 ? theirs : mine;
    return mine;
}
} // namespace CardEffects
