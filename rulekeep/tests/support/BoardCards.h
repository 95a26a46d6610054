// Test helper: heroes and units of a test's duel (DuelScope) with the values
// a fight reads, put on the board's cells without any rule running, and
// abilities given on a card's effective list (what the rules ask).
#pragma once

#include "rulekeep/player/EPlayers.h"
#include "rulekeep/typesdef/AbilityDef.h"
#include "rulekeep/typesdef/RulesEnums.h"
#include "vimble/core/Types.h"

class Card;
class CardHero;
class CardUnit;

namespace RulekeepTest
{
class DuelScope;

struct UnitValues
{
    Vimble::S32 m_Attack = 0;
    Vimble::S32 m_Retaliate = 0;
    Vimble::S32 m_HP = 1;
    Vimble::S32 m_Cost = 0;
    Unit::Type m_Type = Unit::Type_Melee;
};

// An active unit that controller owns and controls, in no zone.
CardUnit* MakeUnit(DuelScope& duel, const char* name, EPlayers controller, const UnitValues& values);
// The unit on the cell (absolute line and column), under its controller,
// not deployed this turn.
CardUnit* PlaceUnit(DuelScope& duel, CardUnit* unit, Vimble::S32 line, Vimble::S32 column);
// An active hero of player with hp hit points, the board's hero of player.
CardHero* MakeHero(DuelScope& duel, EPlayers player, Vimble::S32 hp);
// A Static modifier of the ability (with value for an integer one) on the
// card's effective list.
void GiveAbility(Card* card, EAbility ability, Vimble::S32 value = 0);
// The same on the card's own list, from the card itself, which the
// effective list takes again at every update of the duel.
void GiveLastingAbility(Card* card, EAbility ability, Vimble::S32 value = 0);
} // namespace RulekeepTest
