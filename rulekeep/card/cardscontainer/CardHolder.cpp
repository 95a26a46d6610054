// CardHolder, by section: [Cards in and out] [Queries] [Shuffle and draw]
// [Choose-card mode] [Game step]
#include "rulekeep/card/cardscontainer/CardHolder.h"

#include "rulekeep/card/Card.h"
#include "rulekeep/card/CardFilter.h"
#include "rulekeep/card/CardManager.h"
#include "rulekeep/card/cardscontainer/battleground/Battleground.h"
#include "rulekeep/dllsupport/QuillCallbackHandler.h"
#include "rulekeep/entity/GameEntityManager.h"
#include "rulekeep/log/GameplayReport.h"
#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/player/Player.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/typesdef/TargetInfo.h"
#include "vimble/core/Assert.h"
#include "vimble/string/Zar.h"

using Vimble::S32;
using Vimble::U32;

namespace
{
constexpr const char* SourceFile = "card/cardscontainer/cardholder";

// The word of a location in the trace of a card leaving a zone.
const char* LocationWord(Cards::Location location)
{
    switch (location)
    {
    case Cards::Loc_None:
        return "LOC_NONE";
    case Cards::Loc_Library:
        return "Library";
    case Cards::Loc_Hand:
        return "Hand";
    case Cards::Loc_Graveyard:
        return "Graveyard";
    case Cards::Loc_Properties:
        return "Properties";
    case Cards::Loc_Events:
        return "Events";
    case Cards::Loc_InPlay:
        return "InPlay";
    case Cards::Loc_Banish:
        return "Banish";
    default:
        return "Else";
    }
}

bool IsBanishedOnLeavingPlay(const Card* card)
{
    return card->HasPlayEffect(CardModifier_PlayEffect::BanishOnLeavePlay, nullptr, false) != nullptr;
}

bool HasName(const Card* card, const char* name)
{
    return Vimble::Zar::StringCompare(card->GetName().CZar(), name, Vimble::Zar::CaseInsensitivePolicy{}) == 0;
}
} // namespace

CardHolder::CardHolder(Cards::Location location, bool activeZone)
    : m_bIsBattleground(false)
    , m_bChooseCardModeAllowed(true)
    , m_Location(location)
    , m_ePlayer(Player_Invalid)
    , m_bChooseCardMode(false)
    , m_bActiveZone(activeZone)
    , m_bShufflePending(false)
{
    SetActive(true);
}

CardHolder::CardHolder(const CardHolder& other) = default;

CardHolder::~CardHolder() = default;

// ---------------------------------------------------------------------------
// [Cards in and out]
// ---------------------------------------------------------------------------

void CardHolder::AddCard(Card* card, bool toBottom)
{
    if (card == nullptr)
    {
        GameplayReport::AssertFailed("card", SourceFile, __LINE__, "CardHolder::AddCard without a card");
        return;
    }
    CardHolder* const previous = card->GetCardHolder();
    if (previous != nullptr)
        previous->m_CardVector.UpdateServerSideIDOnCardHolderChange(card);
    if (card->GetLocation() == Cards::Loc_Banish)
        return;
    Quill* const controller = Quill::Instance();
    const bool banishOnLeavePlay = IsBanishedOnLeavingPlay(card);
    if (banishOnLeavePlay && (m_Location == Cards::Loc_Hand || m_Location == Cards::Loc_Library))
    {
        controller->Banish(card);
        return;
    }
    if (m_ePlayer != Player_Invalid)
        card->SetController(m_ePlayer);
    if (previous == this)
    {
        m_CardVector.RemoveCard(card);
        m_CardVector.AddCard(card, toBottom);
    }
    else
    {
        if (previous != nullptr)
            previous->RemoveCard(card);
        m_CardVector.AddCard(card, toBottom);
        card->SetCardHolder(this);
        card->SetPriorityStamp(controller->TakePriorityStamp());
        if (Battleground* const board = controller->GetBattleground())
            board->AddTriggerListsOfCard(card);
        if (!m_bActiveZone)
        {
            card->SetActive(false);
            card->UpdateCardStartingData();
        }
    }
    Quill::GetCurrentCallbackHandler()->OnChangeCardHolder(card, banishOnLeavePlay ? Cards::Loc_Graveyard : m_Location);
    m_ChooseCardVector.Clear();
    UpdateChooseModeList();
}

bool CardHolder::RemoveCard(Card* card)
{
    if (card == nullptr)
        return false;
    GameplayReport::Trace("Move card %d: \"%s\" from Player_%d %s, current card count: %d\n",
                          static_cast<S32>(card->GetUniqueID()), card->GetDisplayName().CZar(),
                          static_cast<S32>(card->GetOwner()) + 1, LocationWord(m_Location),
                          static_cast<S32>(m_CardVector.Size()));
    if (!m_CardVector.Contains(card))
        return false;
    Quill* const controller = Quill::GetExisting();
    if (m_Location == Cards::Loc_InPlay)
    {
        if (GameEntityManager* const entities = GameEntityManager::Instance())
            entities->OnPreCardLeavePlay(card);
        const Player* const current =
            controller != nullptr ? controller->GetPlayer(controller->GetCurrentPlayer()) : nullptr;
        if (current != nullptr && current->HasCurrentTransaction() && controller->AddRemovedCard(card))
            controller->RequestUpdate();
    }
    if (card->IsAttached())
        card->GetParent()->Detach(card);
    if (m_Location == Cards::Loc_InPlay)
        card->OutOfPlay();
    card->ResetCard();
    m_CardVector.RemoveCard(card);
    card->SetCardHolder(nullptr);
    OnCardRemoved(card);
    return true;
}

void CardHolder::OnCardRemoved(Card* card)
{
    if (!m_bActiveZone)
        card->SetActive(true);
    if (GameEntityManager* const entities = GameEntityManager::Instance())
        entities->OnPostCardRemoved(card, this);
}

void CardHolder::AddCards(CardVector& cards)
{
    for (U32 index = 0; index < cards.Size(); ++index)
        AddCard(cards[index], false);
}

void CardHolder::AddCardAtPosition(Card* card, S32 index)
{
    if (!VIMBLE_VERIFY(card != nullptr))
        return;
    if (card->GetLocation() == Cards::Loc_InPlay)
        card->OutOfPlay();
    CardHolder* const previous = card->GetCardHolder();
    if (previous == this)
    {
        m_CardVector.RemoveCard(card);
    }
    else if (previous != nullptr)
    {
        previous->m_CardVector.RemoveCard(card);
        if (!previous->m_bActiveZone)
            card->SetActive(true);
        card->SetCardHolder(nullptr);
        card->SetCardHolder(this);
    }
    else
    {
        card->SetCardHolder(this);
    }
    card->ResetCard();
    m_CardVector.AddCardAtPosition(card, index);
    Quill::GetCurrentCallbackHandler()->OnChangeCardHolder(card, m_Location);
}

void CardHolder::RemoveAll()
{
    const CardVector cards = m_CardVector;
    for (U32 index = 0; index < cards.Size(); ++index)
        RemoveCard(cards[index]);
    if (m_CardVector.Size() != 0)
        Vimble::ReportAssert("m_CardVector.Size()==0", "", SourceFile, static_cast<U32>(__LINE__), 0);
    m_CardsSinceTurn.Clear();
}

void CardHolder::DeleteAll()
{
    m_CardVector.ClearAndDeleteCards();
}

bool CardHolder::DeleteCard(Card* card)
{
    if (!HasCard(card))
        return false;
    RemoveCard(card);
    QUILL_DELETE(card);
    return true;
}

// ---------------------------------------------------------------------------
// [Queries]
// ---------------------------------------------------------------------------

U32 CardHolder::GetCount(bool excludeInTransaction) const
{
    return m_CardVector.Size(Cards::Type_None, excludeInTransaction);
}

U32 CardHolder::GetCount(const CardFilter& filter, bool excludeInTransaction) const
{
    U32 count = 0;
    for (CardVector::ConstIterator it = m_CardVector.Begin(); it != m_CardVector.End(); ++it)
    {
        const Card* const card = *it;
        if (filter.IsCardValid(card, static_cast<const Card*>(nullptr)) &&
            !(excludeInTransaction && card->IsInTransaction()))
            ++count;
    }
    return count;
}

Card* CardHolder::FindCard(GP_CARD_ID gameplayID)
{
    for (CardVector::Iterator it = m_CardVector.Begin(); it != m_CardVector.End(); ++it)
    {
        if ((*it)->GetGameplayID() == gameplayID)
            return *it;
    }
    return nullptr;
}

const Card* CardHolder::FindCard(GP_CARD_ID gameplayID) const
{
    return const_cast<CardHolder*>(this)->FindCard(gameplayID);
}

Card* CardHolder::FindCard(DB_CARD_ID databaseID)
{
    return FindCard(CardManager::GetGameplayIDFromDatabaseID(databaseID));
}

const Card* CardHolder::FindCard(DB_CARD_ID databaseID) const
{
    return FindCard(CardManager::GetGameplayIDFromDatabaseID(databaseID));
}

Card* CardHolder::FindCard(const Vimble::VimbleStringA& name)
{
    for (CardVector::Iterator it = m_CardVector.Begin(); it != m_CardVector.End(); ++it)
    {
        if (HasName(*it, name.CZar()))
            return *it;
    }
    return nullptr;
}

Card* CardHolder::FindCardByUniqueId(U32 uniqueID)
{
    Card* found = nullptr;
    for (CardVector::Iterator it = m_CardVector.Begin(); it != m_CardVector.End(); ++it)
    {
        if ((*it)->GetUniqueID() == uniqueID)
            found = *it;
    }
    return found;
}

namespace
{
S32 IndexOf(const CardVector& cards, const Card* card)
{
    for (U32 index = 0; index < cards.Size(); ++index)
    {
        if (cards[index] == card)
            return static_cast<S32>(index);
    }
    return -1;
}
} // namespace

S32 CardHolder::GetCardIndex(const Card* card) const
{
    return IndexOf(m_CardVector, card);
}

S32 CardHolder::GetIndexFromCard(const Card* card, bool all) const
{
    return IndexOf(all ? m_CardVector : GetCurrentCards(), card);
}

bool CardHolder::IsCardOnTop(const Card* card) const
{
    return !m_CardVector.IsEmpty() && m_CardVector.Back() == card;
}

Card* CardHolder::GetTopCard()
{
    return GetCardFromTop(0);
}

const Card* CardHolder::GetTopCard() const
{
    return GetCardFromTop(0);
}

Card* CardHolder::GetCardFromTop(U32 depth) const
{
    const U32 count = m_CardVector.Size();
    return depth < count ? m_CardVector[count - 1 - depth] : nullptr;
}

Card* CardHolder::GetTopVisibleCard(U32 depth) const
{
    if (!m_bChooseCardMode)
        return GetCardFromTop(depth);
    for (CardVector::ConstReverseIterator it = m_CardVector.RBegin(); it != m_CardVector.REnd(); ++it)
    {
        if (m_ChooseCardVector.Contains(*it))
            continue;
        if (depth == 0)
            return *it;
        --depth;
    }
    return nullptr;
}

const CardVector& CardHolder::GetCurrentCards() const
{
    return m_bChooseCardMode ? m_ChooseCardVector : m_CardVector;
}

void CardHolder::SetKnowledge(EPlayers player, bool known)
{
    for (CardVector::Iterator it = m_CardVector.Begin(); it != m_CardVector.End(); ++it)
        (*it)->SetKnowledge(player, known);
}

void CardHolder::NeedUpdate()
{
    for (CardVector::Iterator it = m_CardVector.Begin(); it != m_CardVector.End(); ++it)
        (*it)->NeedUpdate();
}

const CardVector& CardHolder::GetCardsSinceTurn(S32 turn)
{
    m_CardsSinceTurn.Clear();
    for (CardVector::Iterator it = m_CardVector.Begin(); it != m_CardVector.End(); ++it)
    {
        if ((*it)->GetLastCardHolderChange() >= turn)
            m_CardsSinceTurn.AddCard(*it);
    }
    return m_CardsSinceTurn;
}

void CardHolder::PutSpecifyCardOnTheTopDisordered(U32 uniqueID)
{
    m_CardVector.PutSpecifyCardOnTheTopDisordered(uniqueID);
}

void CardHolder::PutSpecifyCardOnTheTopOrdered(U32 uniqueID)
{
    m_CardVector.PutSpecifyCardOnTheTopOrdered(uniqueID);
}

U32 CardHolder::GetNbRevealedCards() const
{
    U32 count = 0;
    for (CardVector::ConstIterator it = m_CardVector.Begin(); it != m_CardVector.End(); ++it)
    {
        if ((*it)->IsCardBeRevealed())
            ++count;
    }
    return count;
}

void CardHolder::GetCardsWithLowestCost(Cards::Type types, Vector<const Card*>& out) const
{
    out.Clear();
    S32 lowest = INT32_MAX;
    for (CardVector::ConstIterator it = m_CardVector.Begin(); it != m_CardVector.End(); ++it)
    {
        const Card* const card = *it;
        if ((card->GetType() & types) == 0)
            continue;
        const S32 cost = card->GetCost(Player_Invalid);
        if (cost < lowest)
        {
            lowest = cost;
            out.Clear();
            out.PushBack(card);
        }
        else if (cost == lowest)
        {
            out.PushBack(card);
        }
    }
}

bool CardHolder::HasLowestCost(const Card* card, Cards::Type types) const
{
    Vector<const Card*> cheapest;
    GetCardsWithLowestCost(types, cheapest);
    return cheapest.Contains(card);
}

// ---------------------------------------------------------------------------
// [Shuffle and draw]
// ---------------------------------------------------------------------------

void CardHolder::LogShuffle(const char* when) const
{
    for (U32 index = 0; index < m_CardVector.Size(); ++index)
    {
        const Card* const card = m_CardVector[index];
        GameplayReport::NetworkDetails("%sCardHolder::Shuffle Client-Side CardID:%d %d: , Server-Side CardID:%d\n",
                                       when, static_cast<S32>(index), static_cast<S32>(card->GetClientSideUniqueID()),
                                       static_cast<S32>(card->GetUniqueID()));
    }
}

void CardHolder::Shuffle(bool now, RandomGenerator::Stream* random)
{
    LogShuffle("BEFORE: ");
    if (now)
    {
        Quill* const controller = Quill::Instance();
        controller->SetShuffleIndex(controller->GetShuffleIndex() + 1);
        m_CardVector.Shuffle(random);
        Quill::GetCurrentCallbackHandler()->OnShuffle(this);
        for (CardVector::Iterator it = m_CardVector.Begin(); it != m_CardVector.End(); ++it)
        {
            (*it)->SetKnowledge(Player_Both, false);
            (*it)->SetWaitingForUnreveal(true);
        }
    }
    else
    {
        m_bShufflePending = true;
    }
    LogShuffle("AFTER: ");
}

Card* CardHolder::DrawCard(bool bringToTop, U32 uniqueID)
{
    if (m_CardVector.IsEmpty())
        return nullptr;
    if (bringToTop)
        PutSpecifyCardOnTheTopDisordered(uniqueID);
    Card* const top = m_CardVector.Back();
    RemoveCard(top);
    return top;
}

// ---------------------------------------------------------------------------
// [Choose-card mode]
// ---------------------------------------------------------------------------

void CardHolder::SetChooseCardMode(const ChooseCardModeOption& option)
{
    const bool wasOn = m_bChooseCardMode;
    m_bChooseCardMode = option.m_bActive && m_bChooseCardModeAllowed;
    m_ChooseCardModeOption = option;
    if (wasOn)
        m_ChooseCardVector.Clear();
    if (m_bChooseCardMode)
        UpdateChooseModeList();
}

void CardHolder::UpdateChooseModeList()
{
    if (m_bChooseCardMode)
    {
        Quill* const controller = Quill::GetExisting();
        const Card* const transactional = controller != nullptr ? controller->GetTransactionalCard() : nullptr;
        const EPlayers current = controller != nullptr ? controller->GetCurrentPlayer() : Player_Invalid;
        const TargetInfo* const target = m_ChooseCardModeOption.m_pOptionTargetInfo;
        // A zone with no step to answer offers without testing the inputs.
        const auto isValidInput = [target](const Card* card)
        { return target == nullptr || target->IsValidInput(card, target->GetController()); };
        const U32 count = static_cast<U32>(m_ChooseCardModeOption.m_iCount);
        for (CardVector::ReverseIterator it = m_CardVector.RBegin();
             it != m_CardVector.REnd() && m_ChooseCardVector.Size() != count; ++it)
        {
            Card* const card = *it;
            if (card == transactional || card->IsInTransaction())
                continue;
            if (m_Location == Cards::Loc_Graveyard && !isValidInput(card))
                continue;
            if (m_Location == Cards::Loc_Hand && card->GetOwner() == current && !isValidInput(card))
                continue;
            m_ChooseCardVector.AddCard(card);
        }
    }
    UpdateChooseCardModeKnowledge();
}

void CardHolder::UpdateChooseCardModeKnowledge()
{
    Quill* const controller = Quill::GetExisting();
    if (controller != nullptr && controller->IsWaitingForServerAcknowledgement())
        return;
    const EPlayers owner = controller != nullptr ? controller->GetOwnerPlayer() : Player_Invalid;
    const EPlayers other = Player::GetOtherPlayer(owner);
    for (CardVector::Iterator it = m_ChooseCardVector.Begin(); it != m_ChooseCardVector.End(); ++it)
    {
        (*it)->SetKnowledge(owner, m_ChooseCardModeOption.m_bOwnerKnowledge);
        if (m_ChooseCardModeOption.m_bRevealToOther)
            (*it)->SetKnowledge(other, true);
    }
    const TargetInfo* const target = m_ChooseCardModeOption.m_pOptionTargetInfo;
    if (m_bChooseCardMode && target != nullptr && target->GetRevealToOther())
        SetKnowledge(other, true);
}

// ---------------------------------------------------------------------------
// [Game step]
// ---------------------------------------------------------------------------

void CardHolder::PreTick()
{
    if (!m_bShufflePending)
        return;
    Shuffle(true, nullptr);
    m_bShufflePending = false;
}

void CardHolder::Tick()
{
    for (U32 index = 0; index < m_CardVector.Size(); ++index)
        m_CardVector[index]->CheckPlayability();
    if (m_bChooseCardMode)
        UpdateChooseCardModeKnowledge();
}

void CardHolder::PostTickOfferedCards()
{
    if (!m_bChooseCardMode)
        return;
    for (U32 index = 0; index < m_ChooseCardVector.Size(); ++index)
        m_ChooseCardVector[index]->PostTick();
}

bool CardHolder::EvaluateUtility(const TransactionTargetInfoData& data, AIPass pass)
{
    if (!GameEntity::EvaluateUtility(data, pass))
        return false;
    // Pass 0 for cards the computer decides on first, 2 for cards that absorb
    // damage, 1 for the rest.
    const auto passOf = [](const Card* card)
    {
        if (HasName(card, "Cre_Neu_004") || HasName(card, "For_Grk_008") ||
            card->GetEffectiveModifiers().HasAbility(Ability_DieOnCombatDamage, false))
            return AIPass_Early;
        const Cards::Duration duration = card->GetOngoingDuration();
        if (duration == Cards::Duration_UntilDamagedAbsorbed ||
            duration == Cards::Duration_UntilDamagedAbsorbedAtEndOfTurn)
            return AIPass_Late;
        return AIPass_Normal;
    };
    bool decided = false;
    const CardVector cards = m_CardVector;
    for (U32 index = 0; index < cards.Size(); ++index)
    {
        Card* const card = cards[index];
        if (passOf(card) != pass || card->IsDirtyAI() || !card->EvaluateUtility(data, AIPass_Normal))
            continue;
        AddDecision(card->GetBestDecisionPos(), card, card->GetBestDecisionValue());
        decided = true;
    }
    return decided;
}
