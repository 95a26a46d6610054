// Test helper: a host callback handler that records the card-list and board
// reports (card swaps, cards moved onto the board) in the order they come.
#pragma once

#include "rulekeep/dllsupport/QuillCallbackHandler.h"

#include <utility>
#include <vector>

namespace RulekeepTest
{
class RecordingCallbackHandler : public QuillCallbackHandler
{
public:
    void OnCardSwap(const Card* first, const Card* second) override { m_Swaps.emplace_back(first, second); }
    void OnMoveCardToBattleground(const Card* card) override { m_MovedToBoard.push_back(card); }

    const std::vector<std::pair<const Card*, const Card*>>& Swaps() const { return m_Swaps; }
    const std::vector<const Card*>& MovedToBoard() const { return m_MovedToBoard; }

private:
    std::vector<std::pair<const Card*, const Card*>> m_Swaps;
    std::vector<const Card*> m_MovedToBoard;
};
} // namespace RulekeepTest
