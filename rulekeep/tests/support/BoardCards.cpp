#include "support/BoardCards.h"

#include "rulekeep/card/CardHero.h"
#include "rulekeep/card/CardUnit.h"
#include "rulekeep/card/cardscontainer/battleground/Battleground.h"
#include "rulekeep/card/components/DamageableCardComponent.h"

#include "support/DuelScope.h"

using Vimble::S32;

namespace RulekeepTest
{
CardUnit* MakeUnit(DuelScope& duel, const char* name, EPlayers controller, const UnitValues& values)
{
    CardUnit* const unit = duel.Make<CardUnit>(name, controller);
    unit->SetUnitType(values.m_Type);
    unit->SetAttack(values.m_Attack);
    unit->SetRetaliate(values.m_Retaliate);
    unit->SetCost(values.m_Cost);
    unit->GetDamageableComponent()->SetBaseMaxHP(values.m_HP);
    unit->SetActive(true);
    return unit;
}

CardUnit* PlaceUnit(DuelScope& duel, CardUnit* unit, S32 line, S32 column)
{
    const EPlayers controller = unit->GetController();
    Battleground& board = duel.Board();
    board.DeployToBattlegroundPosition(unit, board.GetAbsoluteBattlegroundPosition(line, column));
    unit->SetController(controller);
    unit->SetDeployedThisTurn(false);
    return unit;
}

CardHero* MakeHero(DuelScope& duel, EPlayers player, S32 hp)
{
    CardHero* const hero = duel.Make<CardHero>(player == Player_1 ? "Hero1" : "Hero2", player);
    hero->GetDamageableComponent()->SetBaseMaxHP(hp);
    duel.Board().SetHero(player, hero);
    hero->SetActive(true);
    return hero;
}

namespace
{
void AddAbility(CardModifierList& list, EAbility ability, S32 value, Card* source)
{
    if (AbilityDef::GetAbilityDefinition(ability).GetType() == AT_Int)
        list.AddAbilityModifier(ability, 0, IntOperator(value), Cards::Duration_Static, source, false,
                                Ability_Invalid, false, false);
    else
        list.AddAbilityModifier(ability, Cards::Duration_Static, source, false, Ability_Invalid, false, false);
}
} // namespace

void GiveAbility(Card* card, EAbility ability, S32 value)
{
    AddAbility(card->GetEffectiveModifiers(), ability, value, nullptr);
}

void GiveLastingAbility(Card* card, EAbility ability, S32 value)
{
    AddAbility(card->GetModifierList(), ability, value, card);
}
} // namespace RulekeepTest
