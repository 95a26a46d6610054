// TargetInfo's inputs: the cards, cells and option a step takes, chosen by a
// player through the transaction or generated without one (the target the
// amount names, every target, the top cards of a zone, random draws, the
// computer player's choice). Peers and replays generate the same inputs
// from the same stream: candidates are walked in a fixed order and every
// random draw comes from the duel's main stream, in the order written here.
//
// Index: [Chosen inputs] [Automatic input] [Random input]
#include "rulekeep/card/Card.h"
#include "rulekeep/card/CardHero.h"
#include "rulekeep/card/cardscontainer/CardHolder.h"
#include "rulekeep/card/cardscontainer/battleground/Battleground.h"
#include "rulekeep/dllsupport/QuillCallbackHandler.h"
#include "rulekeep/log/GameplayReport.h"
#include "rulekeep/player/Player.h"
#include "rulekeep/player/PlayerTransaction.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/random/RandomGenerator.h"
#include "rulekeep/typesdef/TargetInfo.h"
#include "rulekeep/typesdef/TargetInfoList.h"

using Vimble::S32;
using Vimble::U32;

namespace
{
constexpr const char* SourceFile = "typesdef/targetinfo";

void MarkTransactionStateChanged()
{
    if (Quill* const controller = Quill::GetExisting())
        controller->SetStateChanged();
}

// The cells of one query type over the whole board, in cell order.
Vector<BattlegroundPosition*> BoardCells(BattlegroundQuery::QueryType type)
{
    Vector<BattlegroundPosition*> cells;
    Battleground* const board = Quill::GetCurrentBattleground();
    if (!board)
        return cells;
    Battleground::PositionSet set;
    BattlegroundQuery query;
    query.m_type = type;
    board->QueryBattlegroundPositions(query, set);
    for (Battleground::PositionSet::Iterator it = set.Begin(); it != set.End(); ++it)
        cells.PushBack(*it);
    return cells;
}

CardHero* HeroOf(EPlayers player)
{
    Battleground* const board = Quill::GetCurrentBattleground();
    return board && (player == Player_1 || player == Player_2) ? board->GetHeroCard(player) : nullptr;
}

// Inputs act on the duel (a card shown, the library reordered) only through
// the step its transaction is at, or a step of no transaction: a copy of the
// step that generates inputs for a choice acts on nothing, since only the
// click it chose travels to the other side.
bool ActsOnTheDuel(const TargetInfo& step)
{
    const PlayerTransaction* const transaction = step.GetPlayerTransaction();
    return transaction == nullptr || transaction->GetCurrentTargetInfo() == &step;
}

bool IsComputerTurn()
{
    const Player* const active = Quill::GetCurrentPlayerOf(Quill::GetCurrentActivePlayer());
    return active && active->IsAI();
}
} // namespace

// ---------------------------------------------------------------------------
// [Chosen inputs]
// ---------------------------------------------------------------------------

bool TargetInfo::AddInput(Card* card, bool skipValidation)
{
    if (!card)
    {
        QUILL_ASSERT_TEXT(false, "pInputCard", SourceFile, "A null card as input");
        return false;
    }
    // A card that an effect sends to the graveyard is shown to both players,
    // whether or not the step takes it.
    if (m_effect.MoveCardTo == Cards::Loc_Graveyard && ActsOnTheDuel(*this))
        card->SetKnowledge(Player_Both, true);
    S32 expected = GetNumberOfTarget();
    if (!skipValidation && !IsValidInput(card, GetController()))
        return false;
    if (m_bTransactionDirty)
        MarkTransactionStateChanged();
    if (GetNumOptions() > 0)
        return false;
    const bool everyTarget = m_iNumTargets == Target_All || m_iNumTargets == Target_AllOther;
    if (m_eZone == Zones::Zone_Hero && m_iNumTargets == Target_All)
        expected = 2;
    if (!everyTarget && card->GetUnitCard() && m_pParentList)
        m_pParentList->SetCardToAffect(card);
    m_cardList.AddCard(card, false);

    if (m_effect.Reorder && ActsOnTheDuel(*this))
    {
        // Back on top from the last chosen to the first: the first chosen
        // ends on top.
        for (U32 index = m_cardList.Size(); index-- > 0;)
        {
            Card* const chosen = m_cardList[index];
            CardHolder* const zone = chosen->GetCardHolder();
            const bool inLibrary = zone && zone->GetLocation() == Cards::Loc_Library;
            QUILL_ASSERT_TEXT(inLibrary,
                              "pCard->GetCardHolder() && pCard->GetCardHolder()->GetLocation() == Cards::Loc_Library",
                              SourceFile, "Invalid target zone for Reorder effect");
            if (inLibrary)
                zone->AddCard(chosen, false);
        }
        if (static_cast<S32>(GetCurrentNumberOfTarget()) < expected)
            Quill::GetCurrentCallbackHandler()->UpdateTransaction(m_pTransaction, this);
    }
    m_bReady = static_cast<S32>(GetCurrentNumberOfTarget()) == expected;
    return m_bReady;
}

bool TargetInfo::AddInput(BattlegroundPosition* position)
{
    if (!position)
    {
        QUILL_ASSERT_TEXT(false, "pInputBattlegroundPos", SourceFile, "A null position as input");
        return false;
    }
    if (!IsValidInput(position) || GetNumOptions() > 0)
        return false;
    if (m_bTransactionDirty)
        MarkTransactionStateChanged();
    if (!m_effect.Deploy && m_pParentList)
    {
        if (Card* const unit = position->GetCard(Cards::Type_Creature))
            m_pParentList->SetCardToAffect(unit);
    }
    m_posList.PushBack(position);
    // The stored amount: an amount code never makes a cell step ready.
    m_bReady = static_cast<S32>(GetCurrentNumberOfTarget()) == m_iNumTargets;
    return m_bReady;
}

bool TargetInfo::AddInput(S32 option)
{
    QUILL_ASSERT_TEXT(m_option == NoOption || option == m_option, "m_option == -1 || sOption == m_option", SourceFile,
                      "Adding option to a card not ressetted");
    if (!IsValidInput(option))
    {
        // Only a remote player's option on a host that draws no cards is
        // taken unchecked: that host cannot tell what the player saw.
        const Quill* const controller = Quill::GetExisting();
        const bool localTurn = controller && Quill::GetCurrentActivePlayer() == controller->GetOwnerPlayer();
        if (Quill::GetCurrentCallbackHandler()->DrawCardEnabled() || localTurn)
            return false;
    }
    m_option = option;
    m_bReady = true;
    return true;
}

void TargetInfo::SetCardsSelected(bool selected)
{
    for (U32 index = 0; index < m_cardList.Size(); ++index)
        m_cardList[index]->SetSelected(selected);
    for (U32 index = 0; index < m_posList.Size(); ++index)
    {
        const Vector<Card*>& cards = m_posList[index]->GetCards();
        for (U32 card = 0; card < cards.Size(); ++card)
            cards[card]->SetSelected(selected);
    }
}

// ---------------------------------------------------------------------------
// [Automatic input]
// ---------------------------------------------------------------------------

void TargetInfo::AutoGenerateInput(const TransactionTargetInfoData& data, bool force)
{
    const EPlayers controller = GetController();
    if (controller == Player_Invalid || HasNoTarget())
        return;
    const EPlayers opponent = Player::GetOtherPlayer(controller);
    Battleground* const board = Quill::GetCurrentBattleground();

    if (m_eZone == Zones::Zone_Hero && m_eSide != Targets::Side_Any)
    {
        CardHero* const hero = m_eSide == Targets::Side_Friendly ? HeroOf(controller)
                               : m_eSide == Targets::Side_Enemy  ? HeroOf(opponent)
                                                                 : nullptr;
        if (hero)
            AddInput(hero, false);
        return;
    }
    if (m_iNumTargets == Target_Self)
    {
        QUILL_ASSERT_TEXT(m_pCard != nullptr, "m_pCard!=0", SourceFile, "Target self without current transaction card");
        if (!m_pCard)
            return;
        if (m_eShape == Targets::Shape_AdjacentOnly)
            m_cardList.AddCard(m_pCard, false);
        else if (m_pCard->GetBattlegroundPosition() && HasPositionZone())
            AddInput(m_pCard->GetBattlegroundPosition());
        else
            AddInput(m_pCard, false);
        return;
    }
    if (m_iNumTargets == Target_Parent || m_iNumTargets == Target_ParentHero)
    {
        QUILL_ASSERT_TEXT(m_pCard != nullptr, "m_pCard!=0", SourceFile,
                          "Target parent without current transaction card");
        if (!m_pCard)
            return;
        if (m_iNumTargets == Target_Parent)
        {
            if (Card* const parent = m_pCard->GetLastKnownParent())
                AddInput(parent, false);
        }
        else if (const Card* const parent = m_pCard->GetParent())
        {
            if (CardHero* const hero = HeroOf(parent->GetController()))
                AddInput(hero, false);
        }
        return;
    }
    if (m_iNumTargets == Target_Same)
    {
        const TargetInfo* source = m_pParentList ? m_pParentList->GetPreviousTargetInfo(this) : nullptr;
        if (!source && m_pParentList && m_pParentList->IsSubTarget())
            source = m_pParentList->GetOwnerTargetInfo();
        if (source && source->IsCardAndPositionTransaction())
            source = m_pParentList->GetPreviousTargetInfo(source);
        if (source)
        {
            AddInputList(&source->m_cardList);
            AddInputList(source->m_posList);
            return;
        }
    }
    const bool fromTrigger = m_iNumTargets == Target_FromTrigger;
    if (fromTrigger || (m_iNumTargets == Target_FromEffect && m_pParentList))
    {
        Card* const card = fromTrigger ? data.m_pTriggerTarget : data.m_pEffectTarget;
        BattlegroundPosition* const cell = fromTrigger ? data.m_pTriggerPosition : data.m_pEffectPosition;
        if (m_eZone == Zones::Zone_BattlegroundColumn || m_eZone == Zones::Zone_BattlegroundLine)
        {
            BattlegroundPosition* const neutral = !cell || !board ? nullptr
                                                  : m_eZone == Zones::Zone_BattlegroundColumn
                                                      ? board->GetNeutralColumnPosition(cell->GetColumn())
                                                      : board->GetNeutralLinePosition(cell->GetLine());
            if (neutral)
                AddInput(neutral);
        }
        else if (m_eZone == Zones::Zone_BattlegroundPosition)
        {
            if (cell)
                AddInput(cell);
        }
        else if (card && !(m_bCantTargetSelf && card == m_pCard) &&
                 !(m_bCantTargetParent && m_pCard && card == m_pCard->GetParent()))
        {
            AddInput(card, false);
        }
        return;
    }
    if (m_iNumTargets == Target_All || m_iNumTargets == Target_AllOther)
    {
        if (m_eZone == Zones::Zone_Hero)
        {
            for (const EPlayers player : {controller, opponent})
            {
                if (CardHero* const hero = HeroOf(player))
                    AddInput(hero, false);
            }
            return;
        }
        const Vector<BattlegroundPosition*> cells = BoardCells(BattlegroundQuery::QT_All);
        for (U32 index = 0; index < cells.Size(); ++index)
            AddInput(cells[index]);
        const bool sides[2] = {m_eSide == Targets::Side_Friendly || m_eSide == Targets::Side_Any,
                               m_eSide == Targets::Side_Enemy || m_eSide == Targets::Side_Any};
        const EPlayers players[2] = {controller, opponent};
        for (U32 side = 0; side < 2; ++side)
        {
            Player* const player = sides[side] ? Quill::GetCurrentPlayerOf(players[side]) : nullptr;
            const CardHolder* const zone = player ? player->GetCardHolder(m_eZone) : nullptr;
            if (!zone)
                continue;
            // A copy: a taken card may change the zone (Reorder).
            const CardVector cards = m_bIsCardCount ? zone->GetAllCards() : zone->GetCurrentCards();
            for (U32 index = 0; index < cards.Size(); ++index)
                AddInput(cards[index], false);
        }
        return;
    }
    if (m_bAutoTakeFirstInputs)
    {
        if (const CardHolder* const zone = GetCardHolder(controller))
        {
            const CardVector cards = zone->GetCurrentCards();
            const S32 wanted = GetNumberOfTarget();
            for (S32 taken = 0; taken < wanted && static_cast<U32>(taken) < cards.Size(); ++taken)
                AddInput(cards[cards.Size() - 1 - static_cast<U32>(taken)], false);
        }
        return;
    }
    if (m_bRandom || force)
    {
        m_bForcedInput = force;
        if (force && IsValidInput(S32(0)))
            AddInput(S32(0));
        else if (HasPositionZone())
        {
            const TargetInfo* const previous = m_pParentList ? m_pParentList->GetPreviousTargetInfo(this) : nullptr;
            const bool previousChoseNoCard = IsCardAndPositionTransaction() && previous &&
                                             previous->IsCardAndPositionTransaction() && previous->m_cardList.IsEmpty();
            if (!previousChoseNoCard)
                ChooseRandomBattlegroundPosition();
        }
        else
            ChooseRandomCard();
        return;
    }
    if (!IsComputerTurn())
        return;
    if (HasPositionZone())
    {
        const Vector<BattlegroundPosition*> cells = BoardCells(BattlegroundQuery::QT_AllIncludingNeutral);
        for (U32 index = 0; index < cells.Size(); ++index)
            AddInput(cells[index]);
    }
    else if (m_eZone == Zones::Zone_Battleground)
    {
        const Vector<BattlegroundPosition*> cells = BoardCells(BattlegroundQuery::QT_All);
        for (U32 index = 0; index < cells.Size(); ++index)
        {
            const Vector<Card*> cards = cells[index]->GetCards();
            for (U32 card = 0; card < cards.Size(); ++card)
                AddInput(cards[card], false);
        }
    }
    else if (m_effect.ChoiceOption.IsChoice())
    {
        // One draw per option tried, from the highest down; the first
        // lucky option that exists is offered.
        for (S32 option = ChoiceEffect::MaxOptions - 1; option >= 0; --option)
        {
            const S32 draw = RandomGenerator::Instance()->RandInt(0, 100);
            if (draw < 50 && m_effect.ChoiceOption.GetOptionState(option, m_pSubTargets) != OptionValid_Invalid)
            {
                AddInput(option);
                break;
            }
        }
    }
    else if (const CardHolder* const zone = GetCardHolder(controller); zone && GetNumberOfTarget() > 0)
    {
        const CardVector cards = zone->GetCurrentCards();
        for (U32 index = 0; index < cards.Size(); ++index)
        {
            if (cards[index] != m_pCard)
                AddInput(cards[index], false);
        }
    }
}

void TargetInfo::GetAllValidTargets()
{
    m_cardList.Clear();
    m_posList.Clear();
    AutoGenerateInput(m_pParentList ? m_pParentList->GetTransactionTargetInfoData() : TransactionTargetInfoData(),
                      true);
    ComputeFinalLists(m_posList, m_cardList);
}

// ---------------------------------------------------------------------------
// [Random input]
// ---------------------------------------------------------------------------

void TargetInfo::ChooseRandomCard()
{
    const CardHolder* const zone = GetCardHolder(GetController());
    if (!zone)
        return;
    const U32 visible = GetNumberOfVisibleTarget();
    const U32 chosen = GetCurrentNumberOfTarget();
    const U32 limit = visible == static_cast<U32>(Target_MaxValid) ? 0xFFFFFFFFu
                      : visible > chosen                           ? visible - chosen
                                                                   : 0;

    // From the top down, the visible valid cards but the owner.
    Vector<Card*> candidates;
    const CardVector& cards = zone->GetAllCards();
    for (U32 index = cards.Size(); index-- > 0 && candidates.Size() < limit;)
    {
        Card* const card = cards[index];
        if (card != m_pCard && IsValidInput(card, GetController()))
            candidates.PushBack(card);
    }
    while (static_cast<S32>(GetCurrentNumberOfTarget()) < GetNumberOfTarget() && !candidates.IsEmpty())
    {
        const S32 count = static_cast<S32>(candidates.Size());
        const S32 drawn = RandomGenerator::Instance()->RandInt(0, count);
        Card* const card = candidates[static_cast<U32>(drawn)];
        AddInput(card, false);
        GameplayReport::Trace("ChooseRandomCard: Number of Cards: %d, RandomIndexResult: %d, CardId: %d", count, drawn,
                              static_cast<S32>(card->GetUniqueID()));
        candidates.Erase(candidates.Begin() + drawn);
    }
}

void TargetInfo::ChooseRandomBattlegroundPosition()
{
    Vector<BattlegroundPosition*> candidates;
    const Vector<BattlegroundPosition*> cells = BoardCells(BattlegroundQuery::QT_AllIncludingNeutral);
    for (U32 index = 0; index < cells.Size(); ++index)
    {
        if (IsValidInput(cells[index]))
            candidates.PushBack(cells[index]);
    }
    const S32 wanted = GetNumberOfTarget();
    for (S32 draw = 0; draw < wanted && !candidates.IsEmpty(); ++draw)
    {
        const S32 drawn = RandomGenerator::Instance()->RandInt(0, static_cast<S32>(candidates.Size()));
        AddInput(candidates[static_cast<U32>(drawn)]);
        candidates.Erase(candidates.Begin() + drawn);
    }
}
