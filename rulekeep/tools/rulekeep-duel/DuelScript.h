// DuelScript: the moves that a scripted lesson makes for its second player,
// read from the text its encounter names ("ScriptedReplay", built into the
// library's data). A line "turn" begins the moves of that player's next turn;
// every other line is one action of the library's action grammar in which a
// card is named by its place and name ("click hand:Cre_Blm_001", "click
// board:Cre_Neu_002") and cells and options are written as usual ("click
// b(1,1)", "click o2"); ';' begins a comment. A turn's last move leaves the
// end of the turn to the host. Host thread only.
#pragma once

#include "rulekeep/player/EPlayers.h"
#include "vimble/core/Types.h"

#include <string>
#include <vector>

class Card;

namespace RulekeepDuel
{
class DuelScript
{
public:
    // Reads the script; false with a message for a line that is no move, or
    // a move before the first "turn".
    bool Read(const std::string& text, std::string& error);
    bool IsEmpty() const { return m_Turns.empty(); }

    struct Move
    {
        // The action with its card named by id ("click c<id>"), or as the
        // script wrote it when the card is not where the move says.
        std::string m_Action;
        const Card* m_Card = nullptr;
        bool m_CardFound = true;
    };
    // The side's next move of its turn numbered turn (a new number begins the
    // script's next turn); false when that turn has no move left.
    bool NextMove(EPlayers side, Vimble::U32 turn, Move& move);

private:
    std::vector<std::vector<std::string>> m_Turns;
    // The script's turn being played, and its next move.
    std::size_t m_Turn = 0;
    std::size_t m_Move = 0;
    bool m_Started = false;
    Vimble::U32 m_TurnNumber = 0;
};
} // namespace RulekeepDuel
