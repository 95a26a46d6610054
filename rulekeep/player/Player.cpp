#include "rulekeep/player/Player.h"

#include "rulekeep/card/Card.h"
#include "rulekeep/card/CardFilter.h"
#include "rulekeep/card/CardUnit.h"
#include "rulekeep/card/cardscontainer/EventsCardHolder.h"
#include "rulekeep/card/cardscontainer/Graveyard.h"
#include "rulekeep/card/cardscontainer/Hand.h"
#include "rulekeep/card/cardscontainer/Library.h"
#include "rulekeep/card/cardscontainer/battleground/Battleground.h"
#include "rulekeep/dllsupport/QuillCallbackHandler.h"
#include "rulekeep/entity/GameEntityManager.h"
#include "rulekeep/log/GameplayReport.h"
#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/player/PlayerTransaction.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/typesdef/TargetInfo.h"
#include "rulekeep/typesdef/TypeHelper.h"

using Vimble::S32;
using Vimble::U32;

namespace
{
constexpr S32 OtherPlayersPhase = 8;

template <class Zone> void DeleteZone(Zone*& zone)
{
    if (zone == nullptr)
        return;
    zone->DeleteAll();
    QUILL_DELETE(zone);
    zone = nullptr;
}
} // namespace

Player::Player()
    : GameEntity(Priority_Player)
    , m_ePlayer(Player_Invalid)
    , m_bIsCurrent(false)
    , m_iResources(0)
    , m_iResourcesProduction(0)
    , m_uCurrentTurn(0)
    , m_uTotalTimePlayedMs(0)
    , m_iNbTurns(0)
    , m_CardsPlayedPerType{}
    , m_iMaxCombatDamageDone(0)
    , m_iTotalHeroDamageDealt(0)
    , m_iTotalDamageDealtToCreatures(0)
    , m_iTotalDamageBlocked(0)
    , m_iTotalKilledCreature(0)
    , m_bAI(false)
    , m_iPhase(OtherPlayersPhase)
    , m_bSurvivedArmageddon(false)
    , m_pHand(QUILL_NEW(Hand))
    , m_pLibrary(QUILL_NEW(Library))
    , m_pGraveyard(QUILL_NEW(Graveyard))
    , m_pCurrentlyExecutedTransaction(nullptr)
{
}

Player::~Player()
{
    for (PlayerTransaction* transaction : m_Transactions)
        QUILL_DELETE(transaction);
    m_Transactions.Clear();
    DeleteZone(m_pHand);
    DeleteZone(m_pLibrary);
    DeleteZone(m_pGraveyard);
}

void Player::SetPlayer(EPlayers player)
{
    m_ePlayer = player;
    for (CardHolder* const zone : {static_cast<CardHolder*>(m_pHand), static_cast<CardHolder*>(m_pLibrary),
                                   static_cast<CardHolder*>(m_pGraveyard)})
    {
        if (zone != nullptr)
            zone->SetPlayer(player);
    }
}

CardHolder* Player::GetCardHolder(Cards::Location location)
{
    switch (location)
    {
    case Cards::Loc_Hand:
        return m_pHand;
    case Cards::Loc_Library:
        return m_pLibrary;
    case Cards::Loc_Graveyard:
        return m_pGraveyard;
    default:
        return nullptr;
    }
}

CardHolder* Player::GetCardHolder(Zones::Zone zone)
{
    Quill* const controller = Quill::GetExisting();
    switch (zone)
    {
    case Zones::Zone_Battleground:
    case Zones::Zone_Hero:
        return controller ? controller->GetBattleground() : nullptr;
    case Zones::Zone_Events:
        return controller ? controller->GetEvents() : nullptr;
    case Zones::Zone_Graveyard:
        return m_pGraveyard;
    case Zones::Zone_Hand:
        return m_pHand;
    case Zones::Zone_Library:
        return m_pLibrary;
    default:
        return nullptr;
    }
}

void Player::PutCardToGraveyard(Card* card, bool atFront)
{
    if (card == nullptr || m_pGraveyard == nullptr)
        return;
    if (card->GetOwner() != m_ePlayer)
        GameplayReport::AssertFailed("pCard->GetOwner() == m_ePlayer", "player/player", __LINE__,
                                     "A card goes to the graveyard of another owner");
    if (card->GetLocation() == Cards::Loc_Graveyard || card->GetInGraveyardTransition())
        return;
    card->SetInGraveyardTransition(true);
    GameEntityManager* const entities = GameEntityManager::Instance();
    if (entities != nullptr)
        entities->OnPreCardToGraveyard(card);
    Quill::Instance()->GetCallbackHandler()->CardPutIntoGraveyard(card);
    m_pGraveyard->AddCard(card, atFront);
    if (entities != nullptr)
        entities->OnPostCardToGraveyard(card);
    card->SetInGraveyardTransition(false);
}

void Player::CardInGraveyard(Card* card)
{
    m_CardsInGraveyardThisTurn.AddCard(card);
}

namespace
{
// The cards of the list that pass the filter, each from the side of player.
Vimble::S32 CountPassing(const CardVector& cards, const CardFilter& filter, EPlayers player)
{
    Vimble::S32 count = 0;
    for (U32 index = 0; index < cards.Size(); ++index)
    {
        const Card* const card = cards[index];
        const Targets::Side side = card->GetController() == player ? Targets::Side_Friendly : Targets::Side_Enemy;
        if (filter.IsCardValid(card, side))
            ++count;
    }
    return count;
}
} // namespace

Vimble::S32 Player::GetCardInGraveyardThisTurn(const CardFilter& filter) const
{
    return CountPassing(m_CardsInGraveyardThisTurn, filter, m_ePlayer);
}

Vimble::S32 Player::GetCardPlayedThisTurn(const CardFilter& filter) const
{
    return CountPassing(m_CardsPlayedThisTurn, filter, m_ePlayer);
}

void Player::CardPlayedThisTurn(Card* card)
{
    m_CardsPlayedThisTurn.AddCard(card);
}

void Player::IncreaseResources(IntOperator change)
{
    S32 resources = m_iResources;
    change.Apply(resources);
    SetResources(resources);
}

void Player::PreventAttack(const CardUnit* unit)
{
    for (U32 index = 0; index < m_Transactions.Size(); ++index)
        m_Transactions[index]->PreventAttack(unit);
}

void Player::EvadeAttack(const CardUnit* unit)
{
    for (U32 index = 0; index < m_Transactions.Size(); ++index)
        m_Transactions[index]->EvadeAttack(unit);
}

PlayerTransaction* Player::GetTransactionForCard(const Card* card) const
{
    for (U32 index = m_Transactions.Size(); index > 0; --index)
    {
        if (m_Transactions[index - 1]->GetCard() == card)
            return m_Transactions[index - 1];
    }
    return nullptr;
}

bool Player::CanPayAdditionalCost(const CardUnit* unit) const
{
    if (!unit)
        return false;
    const TargetInfoList& steps = unit->GetDeployTargetInfoList();
    for (U32 index = 0; index < steps.Size(); ++index)
    {
        const TargetInfo* const step = steps.GetIndex(index);
        if (step->IsAdditionalCost() && !step->HasPotentialValidInput(m_ePlayer, false))
            return false;
    }
    return true;
}

PlayerTransaction* Player::GetCurrentTransaction() const
{
    return m_Transactions.IsEmpty() ? nullptr : m_Transactions.Back();
}

PlayerTransaction* Player::CreateTransaction(Card* card, TargetInfoList* targetInfos, bool triggered)
{
    return QUILL_NEW(PlayerTransaction, m_ePlayer, PlayerTransaction::Transaction_Play, card, targetInfos, triggered);
}

void Player::AddTransaction(PlayerTransaction* transaction)
{
    if (transaction != nullptr)
        m_Transactions.PushBack(transaction);
}

void Player::OnPreTurnBegin()
{
    const Quill* const controller = Quill::GetExisting();
    m_bIsCurrent = controller && controller->GetCurrentPlayer() == m_ePlayer;
}

void Player::OnTurnBegin(U32 /*timeStamp*/)
{
    if (!m_bIsCurrent)
        return;
    ++m_uCurrentTurn;
    ++m_iNbTurns;
}

void Player::SetResources(S32 resources)
{
    m_iResources = resources > 0 ? resources : 0;
    if (const Quill* const controller = Quill::GetExisting())
        controller->GetCallbackHandler()->SetResources(m_ePlayer, static_cast<U32>(m_iResources),
                                                       static_cast<U32>(m_iResourcesProduction));
}

void Player::IncreaseResourcesProduction(IntOperator change)
{
    change.Apply(m_iResourcesProduction);
    if (m_iResourcesProduction < 0)
        m_iResourcesProduction = 0;
    SetResources(GetResources());
}

S32 Player::GetTotalCardPlayed(Cards::Type mask) const
{
    S32 total = 0;
    for (S32 row = 0; row < Cards::CardTypeRowCount; ++row)
    {
        if ((TypeHelper::GetCardTypeByIndex(row) & mask) != Cards::Type_None)
            total += m_CardsPlayedPerType[row];
    }
    return total;
}

S32 Player::GetLife() const
{
    Quill* const controller = Quill::GetExisting();
    return controller ? controller->GetBattleground()->GetRemainingHP(m_ePlayer) : 0;
}
