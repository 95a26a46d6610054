// TargetInfo's execution: once a transaction holds a step's inputs, the step
// widens them by its shape into the final cells and cards, gives its owner
// card the step's triggers, queues its sub-targets and lets the transaction's
// effect executor act on the final targets. Global steps act through the
// board's global effects instead (Battleground).
#include "rulekeep/card/Card.h"
#include "rulekeep/card/CardTriggerList.h"
#include "rulekeep/card/cardscontainer/battleground/Battleground.h"
#include "rulekeep/dllsupport/QuillCallbackHandler.h"
#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/player/Player.h"
#include "rulekeep/player/PlayerTransaction.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/typesdef/TargetInfo.h"
#include "rulekeep/typesdef/TargetInfoList.h"

using Vimble::S32;
using Vimble::U32;

namespace
{
// The playing lines (columns) around index on the board, 0-3; neither below
// 0 nor above 3.
template <class AddLine> void AddNeighbours(S32 index, AddLine addLine)
{
    if (index > 0)
        addLine(index - 1);
    if (index < 3)
        addLine(index + 1);
}
} // namespace

void TargetInfo::ComputeFinalLists(Vector<BattlegroundPosition*>& positions, CardVector& cards)
{
    Battleground* const board = Quill::GetCurrentBattleground();
    if (m_bInputOnExec)
    {
        positions.Clear();
        cards.Clear();
        AutoGenerateInput(m_pParentList ? m_pParentList->GetTransactionTargetInfoData() : TransactionTargetInfoData(),
                          true);
    }
    if (!board)
        return;

    // Cells kept in cell order, whatever the order of the inputs.
    Battleground::PositionSet reached;
    const bool self = m_eShape == Targets::Shape_Self || m_eShape == Targets::Shape_SelfAndAdjacent;
    const bool adjacent = m_eShape == Targets::Shape_AdjacentOnly || m_eShape == Targets::Shape_SelfAndAdjacent;
    const BattlegroundPosition::E_BattlegroundPositionState any = BattlegroundPosition::DontCare;
    const auto addColumn = [&](S32 column) { board->QueryBattlegroundPositionsFromColumn(reached, column, any); };
    const auto addLine = [&](S32 line) { board->QueryBattlegroundPositionsFromLine(reached, line, any); };
    for (U32 index = 0; index < positions.Size(); ++index)
    {
        BattlegroundPosition* const position = positions[index];
        if (position->IsNeutralLine() || position->IsNeutralColumn())
        {
            // A neutral cell names a whole column (on the neutral line) or a
            // whole line (on the neutral column).
            const bool column = position->IsNeutralLine();
            const S32 named = column ? position->GetColumn() : position->GetLine();
            if (self || m_eShape == Targets::Shape_None)
                column ? addColumn(named) : addLine(named);
            if (adjacent)
                column ? AddNeighbours(named, addColumn) : AddNeighbours(named, addLine);
            continue;
        }
        if (adjacent)
            board->QueryAdjacentBattlegroundPositions(position, reached);
        if (self)
            reached.Insert(position);
    }
    if (adjacent)
    {
        for (U32 index = 0; index < cards.Size(); ++index)
        {
            if (BattlegroundPosition* const position = cards[index]->GetBattlegroundPosition())
                board->QueryAdjacentBattlegroundPositions(position, reached);
        }
        // Only the neighbours of a chosen card are affected.
        if (m_eShape == Targets::Shape_AdjacentOnly)
            cards.Clear();
    }
    const EPlayers controller = GetController();
    for (Battleground::PositionSet::Iterator it = reached.Begin(); it != reached.End(); ++it)
    {
        const Vector<Card*>& onCell = (*it)->GetCards();
        for (U32 index = 0; index < onCell.Size(); ++index)
        {
            Card* const card = onCell[index];
            if (ValidateCardFilter(card, controller) &&
                !card->HasPlayEffect(CardModifier_PlayEffect::Ward, m_pCard, false) && !cards.Contains(card))
                cards.AddCard(card, false);
        }
    }
}

bool TargetInfo::Execute(bool /*triggered*/)
{
    PlayerTransaction* const transaction = m_pTransaction;
    if (!transaction)
        return false;
    if (m_pTriggerList && m_pCard && CanExecuteOnCard(nullptr, m_pCard->GetController()))
    {
        if (CardTriggerList* const triggers = QUILL_NEW(CardTriggerList, *m_pTriggerList))
        {
            triggers->SetCard(m_pCard);
            triggers->SetPriorityStamp(m_pCard->GetPriorityStamp());
            triggers->SetDynamic(true);
            m_pCard->AddDynamicTriggerList(triggers);
        }
    }
    if (IsOngoing() && !m_bForceExecute)
        return false;

    ComputeFinalLists(m_posList, m_cardList);
    if (m_pSubTargets && m_pCard)
    {
        if (Player* const player = Quill::GetCurrentPlayerOf(m_pCard->GetController()))
        {
            PlayerTransaction* const sub = player->CreateTransaction(m_pCard, m_pSubTargets, false);
            if (sub)
            {
                sub->SetSubTransaction(true);
                player->AddTransaction(sub);
            }
        }
    }
    Quill::GetCurrentCallbackHandler()->TargetInfoExecute(m_pCard, &m_posList);

    bool result = false;
    if (m_eZone == Zones::Zone_None)
    {
        result = m_cardList.IsEmpty() ? transaction->ExecuteEffectsOnCard(nullptr)
                                      : transaction->ExecuteEffectsOnCards(m_cardList);
        if (m_option != NoOption)
            transaction->ExecuteEffectsOnOption(m_option);
    }
    else
    {
        if (HasPositionZone())
            transaction->ExecuteEffectsOnBattlegroundPositions(m_posList);
        result = transaction->ExecuteEffectsOnCards(m_cardList);
    }
    m_pTransaction = nullptr;
    if (m_pCard)
        m_pCard->SetInTransaction(true);
    return result || m_pSubTargets != nullptr;
}
