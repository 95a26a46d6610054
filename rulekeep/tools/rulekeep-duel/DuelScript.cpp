#include "DuelScript.h"

#include "BoardCells.h"
#include "rulekeep/card/Card.h"
#include "rulekeep/card/CardVector.h"
#include "rulekeep/card/cardscontainer/Hand.h"
#include "rulekeep/card/cardscontainer/battleground/BattlegroundPosition.h"
#include "rulekeep/dllsupport/dllext/QuillGame.h"
#include "rulekeep/player/Player.h"

#include <cstdio>
#include <sstream>

namespace RulekeepDuel
{
namespace
{
constexpr const char HandPlace[] = "hand:";
constexpr const char BoardPlace[] = "board:";

bool StartsWith(const std::string& text, const char* prefix)
{
    return text.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

// A token of a move: a named card, a cell "b(<column>,<line>)" or an option.
bool IsMoveToken(const std::string& token)
{
    if (StartsWith(token, HandPlace))
        return token.size() > sizeof(HandPlace) - 1;
    if (StartsWith(token, BoardPlace))
        return token.size() > sizeof(BoardPlace) - 1;
    unsigned column = 0;
    unsigned line = 0;
    char close = 0;
    int end = 0;
    if (std::sscanf(token.c_str(), "b(%u,%u%c%n", &column, &line, &close, &end) == 3)
        return close == ')' && static_cast<std::size_t>(end) == token.size();
    return token.size() > 1 && token[0] == 'o' && token.find_first_not_of("0123456789", 1) == std::string::npos;
}

const Card* FindInHand(EPlayers side, const std::string& name)
{
    const CardVector& hand = Quill_Game_GetPlayer(side)->GetHand().GetAllCards();
    for (Vimble::U32 index = 0; index < hand.Size(); ++index)
    {
        if (hand[index] != nullptr && name == hand[index]->GetName().CZar())
            return hand[index];
    }
    return nullptr;
}

// The first card of that name on the board, cells in id order.
const Card* FindOnBoard(const std::string& name)
{
    const Card* found = nullptr;
    ForEachBoardCell(
        [&](Vimble::U32, Vimble::U32, const BattlegroundPosition& cell)
        {
            for (const Card* const card : cell.GetCards())
            {
                if (found == nullptr && name == card->GetName().CZar())
                    found = card;
            }
        });
    return found;
}
} // namespace

bool DuelScript::Read(const std::string& text, std::string& error)
{
    m_Turns.clear();
    std::istringstream lines(text);
    Vimble::U32 number = 0;
    for (std::string line; std::getline(lines, line);)
    {
        ++number;
        line = line.substr(0, line.find(';'));
        std::istringstream words(line);
        std::vector<std::string> tokens;
        for (std::string word; words >> word;)
            tokens.push_back(word);
        if (tokens.empty())
            continue;
        if (tokens.size() == 1 && tokens[0] == "turn")
        {
            m_Turns.emplace_back();
            continue;
        }
        bool move = !m_Turns.empty() && tokens[0] == "click" && tokens.size() > 1;
        for (std::size_t index = 1; move && index < tokens.size(); ++index)
            move = IsMoveToken(tokens[index]);
        if (!move)
        {
            error = "script line " + std::to_string(number) + " is no move: " + line;
            m_Turns.clear();
            return false;
        }
        std::string action;
        for (const std::string& token : tokens)
            action += (action.empty() ? "" : " ") + token;
        m_Turns.back().push_back(action);
    }
    m_Turn = 0;
    m_Move = 0;
    m_Started = false;
    return true;
}

bool DuelScript::NextMove(EPlayers side, Vimble::U32 turn, Move& move)
{
    if (!m_Started || turn != m_TurnNumber)
    {
        m_Turn += m_Started ? 1 : 0;
        m_Move = 0;
        m_Started = true;
        m_TurnNumber = turn;
    }
    if (m_Turn >= m_Turns.size() || m_Move >= m_Turns[m_Turn].size())
        return false;
    const std::string& written = m_Turns[m_Turn][m_Move++];
    move = Move();
    std::istringstream words(written);
    for (std::string word; words >> word;)
    {
        if (StartsWith(word, HandPlace) || StartsWith(word, BoardPlace))
        {
            const bool inHand = StartsWith(word, HandPlace);
            const std::string name = word.substr(inHand ? sizeof(HandPlace) - 1 : sizeof(BoardPlace) - 1);
            move.m_Card = inHand ? FindInHand(side, name) : FindOnBoard(name);
            if (move.m_Card == nullptr)
            {
                move.m_Action = written;
                move.m_CardFound = false;
                return true;
            }
            word = "c" + std::to_string(move.m_Card->GetUniqueID());
        }
        move.m_Action += (move.m_Action.empty() ? "" : " ") + word;
    }
    return true;
}
} // namespace RulekeepDuel
