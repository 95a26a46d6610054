// CardUnit's decisions for the computer player: the unit tries itself out in
// a transaction of its own, and scores an attack on the enemy hero and on each
// enemy unit in reach, where it stands or where it would stand after a move or
// deployment. The scores are heuristics with fixed constants in single
// precision; both peers of a duel compute the same ones. Rules thread only.
#include "rulekeep/card/CardUnit.h"

#include "rulekeep/card/CardHero.h"
#include "rulekeep/card/cardscontainer/battleground/Battleground.h"
#include "rulekeep/log/GameplayReport.h"
#include "rulekeep/player/Player.h"
#include "rulekeep/player/PlayerTransaction.h"
#include "rulekeep/quill/Quill.h"

using Vimble::F32;
using Vimble::S32;
using Vimble::U32;

namespace
{
constexpr const char* SourceFile = "card/cardunit";

// The best of the candidates offered: the highest value, and of equal values
// the one offered last (the order of a decision set).
class BestCandidate
{
public:
    void Offer(Card* card, F32 value)
    {
        if (m_pCard == nullptr || value >= m_fValue)
        {
            m_pCard = card;
            m_fValue = value;
        }
    }
    bool IsEmpty() const { return m_pCard == nullptr; }
    Card* GetCard() const { return m_pCard; }
    F32 GetValue() const { return m_fValue; }

private:
    Card* m_pCard = nullptr;
    F32 m_fValue = 0.0f;
};

// The units on the cells of query, in cell order, each once.
Vector<CardUnit*> UnitsOf(Battleground& board, const BattlegroundQuery& query)
{
    Battleground::PositionSet cells;
    board.QueryBattlegroundPositions(query, cells);
    Vector<CardUnit*> units;
    for (Battleground::PositionSet::Iterator it = cells.Begin(); it != cells.End(); ++it)
    {
        Card* const card = (*it)->GetCard(Cards::Type_Creature);
        CardUnit* const unit = card != nullptr ? card->GetUnitCard() : nullptr;
        if (unit != nullptr && !units.Contains(unit))
            units.PushBack(unit);
    }
    return units;
}

// The units of player's two cells in column.
Vector<CardUnit*> UnitsOfColumn(Battleground& board, EPlayers player, S32 column)
{
    BattlegroundQuery query;
    query.m_coordinate = BattlegroundQuery::CO_Logical;
    query.m_type = BattlegroundQuery::QT_Column;
    query.m_player = player;
    query.m_column = column;
    query.m_stateMask = BattlegroundPosition::WithUnit;
    return UnitsOf(board, query);
}

// The units around cell by query (QT_Adjacent, QT_Column on the cell's side).
Vector<CardUnit*> UnitsAround(Battleground& board, const BattlegroundPosition* cell,
                              BattlegroundQuery::QueryType type)
{
    return UnitsOf(board, BattlegroundQuery(cell, type, BattlegroundPosition::PosState_Open,
                                            BattlegroundPosition::WithUnit));
}

// The units of cell's line next to it and on it.
Vector<CardUnit*> UnitsOfAdjacentColumns(Battleground& board, const BattlegroundPosition* cell)
{
    return UnitsOf(board, BattlegroundQuery(BattlegroundQuery::CO_Absolute, Player_Invalid,
                                            BattlegroundQuery::QT_AdjacentColumn, cell->GetColumn(), cell->GetLine(),
                                            BattlegroundPosition::PosState_Open, BattlegroundPosition::WithUnit));
}

bool StrikesWithMagic(CardUnit* unit)
{
    return unit->CanAttack() && (unit->GetDamageFlags() & Damage::Magic) != 0;
}
} // namespace

bool CardUnit::EvaluateUtility(const TransactionTargetInfoData& data, AIPass /*pass*/)
{
    if (!GameEntity::EvaluateUtility(data, AIPass_Normal) || !GetPlayability(GetController()))
        return false;
    Quill* const controller = Quill::GetExisting();
    Player* const player = Quill::GetCurrentPlayerOf(GetController());
    if (controller == nullptr || player == nullptr)
        return false;
    // The unit's own transaction records its decisions while its steps are
    // evaluated; it must not join another one.
    QUILL_ASSERT_TEXT(!player->HasCurrentTransaction(), "!controllerPlayer.HasCurrentTransaction()", SourceFile,
                      "%s is evaluated while its player has an open transaction", GetName().CZar());
    if (player->HasCurrentTransaction())
        return false;
    player->PutCardInTransaction(this);
    controller->Update();
    const PlayerTransaction* const transaction = player->GetCurrentTransaction();
    if (transaction != nullptr && transaction->IsCancelable())
    {
        player->CancelTransaction();
        controller->Update();
    }
    QUILL_ASSERT_TEXT(!player->HasCurrentTransaction(), "!controllerPlayer.HasCurrentTransaction()", SourceFile,
                      "%s left a transaction open after its evaluation", GetName().CZar());
    return !GetBestDecisionList().Empty();
}

S32 CardUnit::ResolveAttack(S32 attack) const
{
    return attack >= 0 ? attack : GetAttack();
}

bool CardUnit::EvaluateHeroAttackDecision(TargetInfo& /*targetInfo*/, BattlegroundPosition* position, S32 attack,
                                          F32* score)
{
    Battleground* const board = Quill::GetCurrentBattleground();
    if (board == nullptr)
        return true;
    BattlegroundPosition* const from = position != nullptr ? position : GetBattlegroundPosition();
    BestCandidate best;
    if (board->CanUnitAttackEnemyHero(this, from, nullptr))
    {
        CardHero* const enemyHero = board->GetHeroCard(Player::GetOtherPlayer(GetController()));
        const F32 value =
            (static_cast<F32>(GetPotentialDamage(ResolveAttack(attack), enemyHero)) + HeroAttackBonus) * 4.0f;
        if (value > 0.0f)
            best.Offer(enemyHero, value);
    }
    if (best.IsEmpty())
        return true;
    if (score != nullptr)
        *score += best.GetValue() / 2.0f;
    else
        AddDecision(nullptr, best.GetCard(), best.GetValue());
    return true;
}

bool CardUnit::EvaluateAttackDecisions(TargetInfo& targetInfo, BattlegroundPosition* position, S32 attack, F32* score)
{
    BattlegroundPosition* const from = position != nullptr ? position : GetBattlegroundPosition();
    const bool hypothetical = position != nullptr;
    if (score != nullptr)
        *score = EmptyAttackScore;
    EvaluateHeroAttackDecision(targetInfo, from, -1, score);

    Battleground* const board = Quill::GetCurrentBattleground();
    if (board == nullptr || from == nullptr)
        return true;
    const EPlayers enemy = Player::GetOtherPlayer(GetController());
    CardHero* const ownHero = board->GetHeroCard(GetController());
    const S32 heroHp = ownHero != nullptr ? ownHero->GetRemainingHP() : 0;
    const S32 amount = ResolveAttack(attack);
    const Vector<CardUnit*> column = UnitsOfColumn(*board, enemy, from->GetColumn());

    BestCandidate best;
    const Battleground::TargetList targets = board->GetUnitPotentialTargets(this, GetController(), from, false);
    for (Battleground::TargetList::ConstIterator it = targets.Begin(); it != targets.End(); ++it)
    {
        CardUnit* const target = it->m_pCard != nullptr ? it->m_pCard->GetUnitCard() : nullptr;
        if (target == nullptr)
            continue;
        const S32 damage = GetPotentialDamage(amount, target);
        if (damage <= 0)
            continue;
        F32 value = 2.0f * static_cast<F32>(damage);
        if (!hypothetical && IsShieldedUntilDamageAbsorbed())
            value = 0.0f;
        else if (damage >= target->GetRemainingHP() && target->GetFromTriggerDamage(this) < 1)
            value = (value + static_cast<F32>(target->GetCost(Player_Invalid)) +
                     0.5f * static_cast<F32>(amount) / static_cast<F32>(GetLeftOverDamage(amount, target) + 1)) *
                    2.0f;
        else
            value = ScoreThreat(*target, damage, column, from, hypothetical, heroHp, value);
        value = AddAbilityBonuses(*board, *target, amount, column, hypothetical, value);
        if (value > 0.0f)
            best.Offer(target, value);
    }
    if (best.IsEmpty())
        return true;
    if (score != nullptr)
        *score += hypothetical ? best.GetValue() / 2.0f : best.GetValue();
    else
        AddDecision(nullptr, best.GetCard(), best.GetValue());
    return true;
}

bool CardUnit::IsShieldedUntilDamageAbsorbed() const
{
    const CardModifierList& modifiers = GetEffectiveModifiers();
    return modifiers.HasDamageModifier(true) &&
           (modifiers.FindModifier(CardModifier::MT_Damage, Cards::Duration_UntilDamagedAbsorbed) != nullptr ||
            modifiers.FindModifier(CardModifier::MT_Damage, Cards::Duration_UntilDamagedAbsorbedAtEndOfTurn) !=
                nullptr);
}

F32 CardUnit::ScoreThreat(CardUnit& target, S32 damage, const Vector<CardUnit*>& column,
                          const BattlegroundPosition* from, bool hypothetical, S32 heroHp, F32 value)
{
    Battleground* const board = Quill::GetCurrentBattleground();
    CardHero* const ownHero = board->GetHeroCard(GetController());
    const S32 hp = GetRemainingHP();

    // The two strongest of the enemy's units of the column that could strike
    // this unit and the own hero, and whether one of them reaches the hero.
    S32 onUnit[2] = {0, 0};
    S32 onHero[2] = {0, 0};
    bool heroExposed = false;
    const BattlegroundPosition* const own = GetBattlegroundPosition();
    CardUnit* const leavesColumn =
        GetLocation() == Cards::Loc_InPlay && own != nullptr && own->GetColumn() != from->GetColumn() ? this : nullptr;
    for (CardUnit* const enemy : column)
    {
        if (!enemy->CanAttack())
            continue;
        const U32 slot = onUnit[0] == 0 ? 0 : 1;
        onUnit[slot] = enemy->GetPotentialDamage(enemy->GetAttack(), this);
        onHero[slot] = enemy->GetPotentialDamage(enemy->GetAttack(), ownHero);
        heroExposed = heroExposed || board->CanUnitAttackEnemyHero(enemy, nullptr, leavesColumn);
    }
    const S32 total = onHero[0] + onHero[1];
    S32 survived = 0;
    if (onUnit[1] == 0 || (onUnit[0] < hp && onUnit[1] < hp))
        survived = total;
    else if ((onUnit[0] < hp) != (onUnit[1] < hp))
        survived = onUnit[0] < hp ? onHero[0] : onHero[1];
    else
        survived = onHero[0] < onHero[1] ? onHero[0] : onHero[1];

    if (hypothetical)
    {
        if (heroHp > 0 && heroExposed)
            value += static_cast<F32>(survived) / static_cast<F32>(heroHp) * 60.0f;
        return value;
    }
    const S32 retaliation = GetPotentialRetaliate(&target);
    const S32 strikeBack = target.GetPotentialDamage(target.GetAttack(), this);
    const S32 targetRetaliation = target.GetPotentialRetaliate(this);
    value += static_cast<F32>(damage) / static_cast<F32>(target.GetMaxHP()) *
             static_cast<F32>(target.GetCost(Player_Invalid));
    if (retaliation >= hp)
        value -= static_cast<F32>(GetCost(Player_Invalid)) * static_cast<F32>(hp) / static_cast<F32>(GetMaxHP());
    if (retaliation < hp && strikeBack < hp && targetRetaliation + damage >= target.GetRemainingHP() &&
        strikeBack + retaliation >= hp)
    {
        value = 0.0f;
    }
    else if (retaliation >= hp && heroExposed)
    {
        const S32 difference = total - survived;
        if (difference > heroHp)
            value = LosingAttackScore;
        else if (difference > 0 && heroHp > 0)
            value = (0.5f - static_cast<F32>(difference / heroHp)) * value;
    }
    return value;
}

F32 CardUnit::AddAbilityBonuses(Battleground& board, CardUnit& target, S32 amount, const Vector<CardUnit*>& column,
                                bool hypothetical, F32 value)
{
    const BattlegroundPosition* const cell = target.GetBattlegroundPosition();
    const EPlayers active = Quill::GetCurrentActivePlayer();
    const F32 attack = static_cast<F32>(amount);
    if (cell != nullptr && GetAbility(Ability_AreaBlast, false))
    {
        for (CardUnit* const unit : UnitsAround(board, cell, BattlegroundQuery::QT_Adjacent))
        {
            const F32 damage = static_cast<F32>(GetPotentialDamage(amount, unit));
            value += unit->GetController() == active ? -damage : damage;
        }
    }
    if (cell != nullptr && GetAbility(Ability_Charge, false))
    {
        for (CardUnit* const unit : UnitsAround(board, cell, BattlegroundQuery::QT_Column))
            value += static_cast<F32>(GetPotentialDamage(amount, unit));
    }
    if (cell != nullptr && GetAbility(Ability_DoubleAttack, false))
    {
        for (CardUnit* const unit : UnitsAround(board, cell, BattlegroundQuery::QT_Column))
        {
            if (GetPotentialDamage(amount, unit) <= amount)
                value += attack;
        }
    }
    if (cell != nullptr && GetAbility(Ability_FocusedBlast, false))
    {
        for (CardUnit* const unit : UnitsAround(board, cell, BattlegroundQuery::QT_Adjacent))
            value += static_cast<F32>(GetPotentialDamage(amount, unit));
    }
    if (GetAbility(Ability_MagicShield, false))
    {
        for (CardUnit* const unit : column)
        {
            if (StrikesWithMagic(unit))
                value += static_cast<F32>(unit->GetAttack());
        }
    }
    if (GetAbility(Ability_ImmuneToRetaliate, false))
    {
        for (CardUnit* const unit : column)
        {
            if (!unit->CanRetaliate())
                continue;
            value += static_cast<F32>(unit->GetRetaliate());
            if (!hypothetical)
                value *= 4.0f;
        }
    }
    if (GetAbility(Ability_MagicResist, false))
    {
        for (CardUnit* const unit : column)
        {
            if (StrikesWithMagic(unit))
                value += 0.5f * static_cast<F32>(unit->GetAttack());
        }
    }
    if (GetAbility(Ability_MagicChannel, false))
        value += 3.0f;
    if (GetAbility(Ability_QuickAttack, false) && GetLocation() == Cards::Loc_Hand)
        value *= 2.0f;
    if (cell != nullptr && GetAbility(Ability_SweepAttack, false))
    {
        for (CardUnit* const unit : UnitsOfAdjacentColumns(board, cell))
        {
            if (unit != &target)
                value += static_cast<F32>(GetPotentialDamage(amount, unit));
        }
    }
    if (GetAbility(Ability_Regenerate, false))
        value += 3.0f;
    return value;
}
