// CardUnit's combat: whom a unit may attack, the damage it deals attacking
// and retaliating, the blasts around an attacked target, its moves, and its
// reactions to damage, death, attacks and the turn. The attack, retaliate
// and move transactions of the players drive a fight through these calls.
//
// Index: [Targets] [Dealing damage] [Damage hooks] [Attack hooks]
//        [Turn hooks] [Movement]
#include "rulekeep/card/CardUnit.h"

#include "rulekeep/card/cardmodifiers/CardModifier_GlobalEffect.h"
#include "rulekeep/card/cardmodifiers/CardModifier_PlayEffect.h"
#include "rulekeep/card/cardscontainer/battleground/Battleground.h"
#include "rulekeep/card/components/DamageableCardComponent.h"
#include "rulekeep/dllsupport/QuillCallbackHandler.h"
#include "rulekeep/entity/GameEntityManager.h"
#include "rulekeep/log/GameplayReport.h"
#include "rulekeep/player/Player.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/random/RandomGenerator.h"

using Vimble::S32;
using Vimble::U32;

namespace
{
bool IsCombatDamage(const Damage& damage)
{
    return damage.HasFlag(Damage::Combat);
}

// Hands a damage to the card's hit points; nothing for a card without them.
void Apply(Card* card, Damage& damage)
{
    if (DamageableCardComponent* const component = card ? card->GetDamageableComponent() : nullptr)
        component->TakeDamage(damage);
}
} // namespace

// ---------------------------------------------------------------------------
// [Targets]
// ---------------------------------------------------------------------------

bool CardUnit::CanRetaliate() const
{
    return IsAlive() || GetAbility(Ability_Retribution, false);
}

bool CardUnit::CanAttackUnit(const CardUnit* target) const
{
    if (!target)
        return false;
    if (target->GetAbility(Ability_Fear, false) &&
        target->GetIntAbilityValue(Ability_Fear) >= GetLevels()[Resource_Might])
        return false;
    if (target->GetAbility(Ability_Phased, false))
        return false;
    return !target->IsTowered();
}

bool CardUnit::IsTowered() const
{
    Battleground* const board = Quill::GetCurrentBattleground();
    if (!board || !GetBattlegroundPosition())
        return false;
    Vector<Card*> neighbours;
    board->GetAdjacentCreatures(neighbours, this, Targets::Side_Friendly, false, true);
    for (U32 index = 0; index < neighbours.Size(); ++index)
    {
        if (neighbours[index]->GetAbility(Ability_Towering, false))
            return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// [Dealing damage]
// ---------------------------------------------------------------------------

void CardUnit::DealAttackDamage(Card* target, bool mainTarget, bool prevent)
{
    if (!target)
    {
        GameplayReport::Warning("CardUnit::Attack should have a target to attack");
        return;
    }
    Damage::Flags flags = GetDamageFlags() | Damage::Attack;
    if (mainTarget)
        flags |= Damage::FirstTarget;
    Damage damage(GetAttack(), flags, this);
    if (const CardModifier_PlayEffect* const bonus = HasPlayEffect(CardModifier_PlayEffect::AttackBonus, target, false))
    {
        S32 amount = damage.GetAmount();
        bonus->GetValue().Apply(amount);
        damage.SetAmount(amount);
    }
    if (prevent)
        damage.SetAmount(0);
    Apply(target, damage);
}

void CardUnit::DealRetaliateDamage(CardUnit* attacker, bool prevent)
{
    if (!attacker)
        return;
    Damage damage(GetLastAliveRetaliate(), GetDamageFlags() | Damage::Retaliate, this);
    if (prevent || attacker->IsTowered())
        damage.SetAmount(0);
    Apply(attacker, damage);
}

void CardUnit::ProcessMainAttackAbilities(BattlegroundPosition* attackedPosition, Card* attackedCard)
{
    if (!attackedPosition)
    {
        GameplayReport::Warning("CardUnit::Attack should have a valid target to attack");
        return;
    }
    const Damage::Flags magic = GetDamageFlags() & Damage::Magic;
    const bool unitAttacked = attackedCard && attackedCard->GetUnitCard();
    if (unitAttacked && GetAbility(Ability_FocusedBlast, false))
        DoBattlegroundAttack(attackedPosition, BattlegroundQuery::QT_Adjacent,
                             Damage(GetIntAbilityValue(Ability_FocusedBlast), magic | Damage::Splash, this));
    if (unitAttacked && GetAbility(Ability_AreaBlast, false))
        DoBattlegroundAttack(attackedPosition, BattlegroundQuery::QT_Adjacent,
                             Damage(GetIntAbilityValue(Ability_AreaBlast), magic | Damage::Explode, this));
    if (!attackedCard && GetAbility(Ability_Shockwave, false))
        DoBattlegroundAttack(attackedPosition, BattlegroundQuery::QT_Adjacent,
                             Damage(GetIntAbilityValue(Ability_Shockwave), magic | Damage::Splash, this));
}

void CardUnit::DoBattlegroundAttack(const BattlegroundPosition* center, BattlegroundQuery::QueryType query,
                                    const Damage& damage)
{
    Battleground* const board = Quill::GetCurrentBattleground();
    if (!board || !center)
        return;
    Battleground::PositionSet positions;
    board->QueryBattlegroundPositions(
        BattlegroundQuery(center, query, BattlegroundPosition::PosState_Open, BattlegroundPosition::DontCare),
        positions);
    for (Battleground::PositionSet::Iterator it = positions.Begin(); it != positions.End(); ++it)
    {
        Card* const creature = (*it)->GetCard(Cards::Type_Creature);
        if (!creature)
            continue;
        if (damage.HasFlag(Damage::Splash) && creature->GetController() == GetController())
            continue;
        Damage copy(damage);
        Apply(creature, copy);
    }
}

// ---------------------------------------------------------------------------
// [Damage hooks]
// ---------------------------------------------------------------------------

void CardUnit::OnPreDamage(Damage& damage, Card* damaged)
{
    Card::OnPreDamage(damage, damaged);
    if (damaged != this || GetLocation() != Cards::Loc_InPlay)
        return;
    if (IsCombatDamage(damage) && IsTowered())
        damage.SetAmount(0);
    if (GetAbility(Ability_RangeReflect, false) && IsCombatDamage(damage) && damage.HasFlag(Damage::Shooter))
    {
        const S32 reflect = GetIntAbilityValue(Ability_RangeReflect);
        Card* const source = damage.GetSource();
        if (source && source->GetDamageableComponent())
        {
            Damage reflected(reflect < damage.GetAmount() ? reflect : damage.GetAmount(),
                             damage.GetFlags() | Damage::PassedOn, source);
            Apply(source, reflected);
        }
        damage.SetAmount(damage.GetAmount() - reflect);
    }
}

void CardUnit::OnPostDamage(Card* source, Damage& dealt, Damage& requested, Card* damaged)
{
    Card::OnPostDamage(source, dealt, requested, damaged);
    if (dealt.GetAmount() <= 0 || damaged != this)
        return;
    const bool combat = IsCombatDamage(dealt);
    const DamageableCardComponent* const component = GetDamageableComponent();
    const bool dies = (component && component->GetRemainingHP() <= 0) || GetAbility(Ability_DieOnDamage, false) ||
                      (combat && GetAbility(Ability_DieOnCombatDamage, false));
    if (!dies)
        return;
    CardUnit* const killer = source ? source->GetUnitCard() : nullptr;
    if (combat)
    {
        if (GameEntityManager* const entities = GameEntityManager::Instance())
            entities->OnKilledInCombat(this, killer);
    }
    const bool retaliates = GetAbility(Ability_Retribution, false) && !GetAbility(Ability_PreemptiveStrike, false) &&
                            !(source && source->GetAbility(Ability_ImmuneToRetaliate, false)) &&
                            dealt.HasFlag(Damage::Attack);
    PlanRemoval(retaliates ? Cards::RemovalCondition_AfterRetaliation : Cards::RemovalCondition_NextTick, false);
}

void CardUnit::Tick()
{
    const DamageableCardComponent* const component = GetDamageableComponent();
    if (component && component->GetRemainingHP() <= 0 && GetLocation() == Cards::Loc_InPlay &&
        GetRemovalCondition() != Cards::RemovalCondition_AfterRetaliation)
        PlanRemoval(Cards::RemovalCondition_NextTick, false);
    Card::Tick();
}

void CardUnit::OnPreCardToGraveyard(Card* card)
{
    Card::OnPreCardToGraveyard(card);
    if (card == this && GetLocation() == Cards::Loc_InPlay)
        Quill::GetCurrentCallbackHandler()->OnUnitDeath(this);
}

// ---------------------------------------------------------------------------
// [Attack hooks]
// ---------------------------------------------------------------------------

void CardUnit::OnPreAttack(Card* attacker, Card* attacked, BattlegroundPosition* position, bool mainTarget)
{
    Card::OnPreAttack(attacker, attacked, position, mainTarget);
    if (attacked != this || !GetAbility(Ability_Evade, false) || HasEvadedThisTurn() ||
        GetAbility(Ability_Anchored, false) || GetAbility(Ability_CannotMove, false))
        return;
    const CardUnit* const striker = attacker ? attacker->GetUnitCard() : nullptr;
    if (!striker || !(striker->IsUnitOfType(Unit::Type_Melee, Unit::Type_None) ||
                      striker->IsUnitOfType(Unit::Type_Flyer, Unit::Type_None)))
        return;
    Battleground* const board = Quill::GetCurrentBattleground();
    BattlegroundPosition* const own = GetBattlegroundPosition();
    if (!board || !own)
        return;
    Battleground::PositionSet adjacent;
    board->QueryAdjacentBattlegroundPositions(own, adjacent);
    Vector<BattlegroundPosition*> candidates;
    for (Battleground::PositionSet::Iterator it = adjacent.Begin(); it != adjacent.End(); ++it)
    {
        if (board->IsUnitPotentialMovePosition(this, *it) && (*it)->IsSameSide(own))
            candidates.PushBack(*it);
    }
    if (candidates.IsEmpty())
        return;
    const S32 index = RandomGenerator::Instance()->RandInt(0, static_cast<S32>(candidates.Size()));
    Move(this, candidates[static_cast<U32>(index)], false);
    if (GameEntityManager* const entities = GameEntityManager::Instance())
        entities->OnPostMove(this);
    SetEvadedThisTurn(true);
    if (Player* const player = Quill::GetCurrentPlayerOf(attacker->GetController()))
    {
        player->PreventAttack(this);
        player->EvadeAttack(this);
    }
}

void CardUnit::OnPostAttack(Card* attacker, Card* attacked, BattlegroundPosition* position, bool mainTarget)
{
    Card::OnPostAttack(attacker, attacked, position, mainTarget);
    if (attacker == this)
        SetAttackedThisTurn(true, attacked && attacked->GetHeroCard());
}

// ---------------------------------------------------------------------------
// [Turn hooks]
// ---------------------------------------------------------------------------

void CardUnit::OnTurnEnd()
{
    if (GetLocation() == Cards::Loc_InPlay && GetController() == Quill::GetCurrentActivePlayer())
    {
        Cards::Location destination = Cards::Loc_None;
        if (GetAbility(Ability_BanishOnTurnEnd, false))
            destination = Cards::Loc_Banish;
        else if (GetAbility(Ability_KillOnTurnEnd, false))
            destination = Cards::Loc_Graveyard;
        if (destination != Cards::Loc_None)
        {
            Quill::GetCurrentCallbackHandler()->Effect(nullptr, this, GetController(), Effect_UnitLeavesAtTurnEnd);
            PlanRemoval(Cards::RemovalCondition_EndOfTurn, false);
            SetDetachLocation(destination);
        }
    }
    Card::OnTurnEnd();
}

void CardUnit::OnSupplyPhaseBegin()
{
    Card::OnSupplyPhaseBegin();
    if (!GetAbility(Ability_Income, false) || GetController() != Quill::GetCurrentActivePlayer() ||
        GetLocation() != Cards::Loc_InPlay)
        return;
    Battleground* const board = Quill::GetCurrentBattleground();
    if (board && board->PlayerHasGlobalEffectModifier(GetController(), CardModifier_GlobalEffect::SkipResources, this))
        return;
    Player* const player = Quill::GetCurrentPlayerOf(GetController());
    if (player && !player->HasExtraTurn())
        player->IncreaseResources(IntOperator(GetIntAbilityValue(Ability_Income)));
}

// ---------------------------------------------------------------------------
// [Movement]
// ---------------------------------------------------------------------------

void CardUnit::Move(Card* mover, BattlegroundPosition* destination, bool relocate)
{
    if (GetAbility(Ability_Anchored, false))
        return;
    Quill::GetCurrentCallbackHandler()->Effect(mover, this, Quill::GetCurrentActivePlayer(), Effect_UnitMoved);
    if (Battleground* const board = Quill::GetCurrentBattleground())
        board->MoveToBattlegroundPosition(this, destination);
    if (relocate)
    {
        if (GameEntityManager* const entities = GameEntityManager::Instance())
            entities->OnPostRelocate(this);
    }
}
