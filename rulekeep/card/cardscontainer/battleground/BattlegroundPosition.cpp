#include "rulekeep/card/cardscontainer/battleground/BattlegroundPosition.h"

#include "rulekeep/card/Card.h"
#include "rulekeep/card/cardscontainer/battleground/BattlegroundQuery.h"
#include "rulekeep/log/GameplayReport.h"
#include "rulekeep/memory/QuillMemory.h"

using Vimble::S32;
using Vimble::U32;

namespace
{
constexpr const char* SourceName = "card/cardscontainer/battleground/battlegroundposition";

S32 Distance(S32 a, S32 b)
{
    return a > b ? a - b : b - a;
}
} // namespace

BattlegroundPosition::BattlegroundPosition()
    : m_column(0)
    , m_line(0)
    , m_state(PosState_Open)
{
}

BattlegroundPosition::~BattlegroundPosition() = default;

Vimble::VimbleStringA BattlegroundPosition::ToString() const
{
    char text[64];
    Vimble::Zar::FormatBuffer(text, sizeof text, "Battleground%u", GetID());
    return Vimble::VimbleStringA(text);
}

U32 BattlegroundPosition::GetID() const
{
    return static_cast<U32>(m_line * Size + m_column);
}

void BattlegroundPosition::AddCard(Card* card)
{
    if (!card)
        return;
    QUILL_ASSERT_MSG(!ContainsCardOfType(card->GetType()), SourceName,
                     "BattlegroundPosition already contains a card of that type.");
    m_cards.PushBack(card);
}

void BattlegroundPosition::RemoveCard(const Card* card)
{
    m_cards.EraseValue(const_cast<Card*>(card));
}

bool BattlegroundPosition::ContainsCard(const Card* card) const
{
    return m_cards.Contains(const_cast<Card*>(card));
}

bool BattlegroundPosition::ContainsCardOfType(Cards::Type type) const
{
    return GetCard(type) != nullptr;
}

Card* BattlegroundPosition::GetCard(Cards::Type type)
{
    for (Vector<Card*>::Iterator it = m_cards.Begin(); it != m_cards.End(); ++it)
    {
        if ((*it)->GetType() == type)
            return *it;
    }
    return nullptr;
}

const Card* BattlegroundPosition::GetCard(Cards::Type type) const
{
    return const_cast<BattlegroundPosition*>(this)->GetCard(type);
}

void BattlegroundPosition::ClearAndDeleteCards()
{
    for (Vector<Card*>::Iterator it = m_cards.Begin(); it != m_cards.End(); ++it)
        QUILL_DELETE(*it);
    m_cards.Clear();
}

EPlayers BattlegroundPosition::GetPlayer() const
{
    if (IsNeutral())
        return Player_Both;
    return m_line <= 1 ? Player_2 : Player_1;
}

bool BattlegroundPosition::IsSameSide(const BattlegroundPosition* other) const
{
    return other && other->GetPlayer() == GetPlayer();
}

bool BattlegroundPosition::IsAdjacent(const BattlegroundPosition* other, bool adjacentLine, bool adjacentColumn) const
{
    if (!other || IsNeutral())
        return false;
    if (adjacentLine && other->m_column == m_column && Distance(other->m_line, m_line) == 1)
        return true;
    return adjacentColumn && other->m_line == m_line && Distance(other->m_column, m_column) == 1;
}

bool BattlegroundPosition::IsAdjacent(const BattlegroundPosition& first, const BattlegroundPosition& second)
{
    return Distance(first.m_line, second.m_line) + Distance(first.m_column, second.m_column) == 1;
}

bool BattlegroundPosition::IsAdjacent(const Card* first, const Card* second)
{
    const BattlegroundPosition* const firstCell = first ? first->GetBattlegroundPosition() : nullptr;
    const BattlegroundPosition* const secondCell = second ? second->GetBattlegroundPosition() : nullptr;
    return firstCell && secondCell && IsAdjacent(*firstCell, *secondCell);
}

bool BattlegroundPosition::IsValidBattlegroundPositionState(E_BattlegroundPositionState mask) const
{
    // Only the kinds of card the mask names are looked for.
    const auto holds = [this, mask](E_BattlegroundPositionState with, E_BattlegroundPositionState without,
                                    Cards::Type type)
    {
        if ((mask & (with | without)) == 0)
            return true;
        const bool contains = ContainsCardOfType(type);
        return ((mask & with) == 0 || contains) && ((mask & without) == 0 || !contains);
    };
    return holds(WithUnit, NoUnit, Cards::Type_Creature) && holds(WithSpell, NoSpell, Cards::Type_Spell) &&
           holds(WithBuilding, NoBuilding, Cards::Type_Building);
}

BattlegroundQuery BattlegroundPosition::GetLogicalQuery() const
{
    BattlegroundQuery query;
    query.m_coordinate = BattlegroundQuery::CO_Logical;
    query.m_type = BattlegroundQuery::QT_Single;
    query.m_line = (m_line == 0 || m_line == 3) ? 1 : 0;
    query.m_column = m_column;
    query.m_player = (m_line == 0 || m_line == 1) ? Player_2 : Player_1;
    return query;
}
