#include "support/Skirmish.h"

#include "rulekeep/card/Card.h"
#include "rulekeep/card/cardscontainer/battleground/Battleground.h"
#include "rulekeep/card/cardscontainer/battleground/BattlegroundPosition.h"
#include "rulekeep/quill/Quill.h"

using Vimble::S32;

namespace RulekeepTest
{
Skirmish::Skirmish()
{
    m_Duel.StartDuel();
    m_Hero1 = MakeHero(m_Duel, Player_1, 20);
    m_Hero2 = MakeHero(m_Duel, Player_2, 20);
}

CardUnit* Skirmish::UnitAt(const char* name, EPlayers controller, const UnitValues& values, S32 line, S32 column)
{
    return PlaceUnit(m_Duel, MakeUnit(m_Duel, name, controller, values), line, column);
}

BattlegroundPosition* Skirmish::At(S32 line, S32 column)
{
    return m_Duel.Board().GetAbsoluteBattlegroundPosition(line, column);
}

Player& Skirmish::First()
{
    return m_Duel.GetPlayer(Player_1);
}

void Skirmish::Click(const Card* card)
{
    Act("click c" + std::to_string(card->GetUniqueID()));
}

void Skirmish::Click(const BattlegroundPosition* cell)
{
    Act("click b(" + std::to_string(cell->GetColumn()) + "," + std::to_string(cell->GetLine()) + ")");
}

void Skirmish::Act(const std::string& action)
{
    m_Duel.Controller().Update();
    m_Duel.Controller().HandleAction(action.c_str(), nullptr);
}

std::vector<std::string> Skirmish::Fight()
{
    static const char* const Prefixes[] = {"CommitTransaction", "CancelTransaction", "AttackCard",
                                           "AttackBattlegroundPosition", "WaitAttack", "CardDamaged"};
    std::vector<std::string> lines;
    for (const std::string& line : m_Duel.Handler().Journal())
    {
        for (const char* const prefix : Prefixes)
        {
            if (line.rfind(prefix, 0) == 0)
                lines.push_back(line);
        }
    }
    return lines;
}
} // namespace RulekeepTest
