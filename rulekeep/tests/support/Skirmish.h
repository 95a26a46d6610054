// Test helper: a started duel (DuelScope::StartDuel) in which Player_1 acts,
// both heroes with 20 hit points ("Hero1", "Hero2"), units put on the board
// for the test, and the host's clicks sent as action texts, as a player's
// fights go in a real duel. The fight the host saw is read back from the
// recording handler's journal.
#pragma once

#include "rulekeep/player/EPlayers.h"
#include "vimble/core/Types.h"

#include "support/BoardCards.h"
#include "support/DuelScope.h"

#include <string>
#include <vector>

class BattlegroundPosition;
class Card;
class CardHero;
class CardUnit;
class Player;

namespace RulekeepTest
{
class Skirmish
{
public:
    Skirmish();

    // A unit of controller with the values on the cell (absolute line and column).
    CardUnit* UnitAt(const char* name, EPlayers controller, const UnitValues& values, Vimble::S32 line,
                     Vimble::S32 column);
    BattlegroundPosition* At(Vimble::S32 line, Vimble::S32 column);
    Player& First();

    // "click c<id>" on the card, "click b(<column>,<line>)" on the cell.
    void Click(const Card* card);
    void Click(const BattlegroundPosition* cell);
    // The board's cards first learn what they may do (an update), then the
    // action goes to the controller.
    void Act(const std::string& action);

    // The journal's commits, cancels, attacks, waits and damage, in order.
    std::vector<std::string> Fight();

    DuelScope m_Duel;
    CardHero* m_Hero1;
    CardHero* m_Hero2;
};
} // namespace RulekeepTest
