#include "rulekeep/quill/Quill.h"

#include "rulekeep/card/Card.h"
#include "rulekeep/card/CardHero.h"
#include "rulekeep/card/cardscontainer/EventsCardHolder.h"
#include "rulekeep/card/cardscontainer/battleground/Battleground.h"
#include "rulekeep/dllsupport/QuillCallbackHandler.h"
#include "rulekeep/dllsupport/QuillServerCallbackHandler.h"
#include "rulekeep/entity/GameEntity.h"
#include "rulekeep/entity/GameEntityManager.h"
#include "rulekeep/log/GameplayReport.h"
#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/missions/MissionManager.h"
#include "rulekeep/player/Player.h"
#include "rulekeep/player/PlayerTransaction.h"
#include "rulekeep/random/RandomGenerator.h"

using Vimble::S32;
using Vimble::U32;

VIMBLE_DEFINE_DYNAMIC_SINGLETON(Quill)

bool Quill::s_debugCommandsEnabled = false;

namespace
{
constexpr const char* SourceFile = "quill/quill";

// Library-owned handlers of the base classes; they live until the process ends.
QuillCallbackHandler g_DefaultCallbackHandler;
QuillServerCallbackHandler g_DefaultServerCallbackHandler;
} // namespace

Quill::Quill()
    : m_pCallbackHandler(nullptr)
    , m_pServerCallbackHandler(nullptr)
    , m_pPlayers{nullptr, nullptr}
    , m_pBattleground(nullptr)
    , m_pEventsCardHolder(nullptr)
    , m_pBanishCardHolder(nullptr)
    , m_NeedsUpdate(false)
    , m_InMulliganPhase(false)
    , m_ProcessingAI(false)
    , m_ShuffleIndex(0)
    , m_StateChanged(false)
    , m_TurnCounter(0)
    , m_CurrentPlayer(Player_1)
    , m_OwnerPlayer(Player_Invalid)
    , m_Authority(Authority_Both)
    , m_Started(false)
    , m_RevealEnabled(true)
    , m_SpectatorMode(false)
    , m_Ended(false)
    , m_Winner(Player_Invalid)
    , m_Surrenderer(Player_Invalid)
    , m_NextPriorityStamp(0)
    , m_pSimulatedPreviousCard(nullptr)
{
}

Quill::~Quill()
{
    for (Player*& player : m_pPlayers)
    {
        QUILL_DELETE(player);
        player = nullptr;
    }
    if (m_pEventsCardHolder)
        m_pEventsCardHolder->DeleteAllEvents();
    QUILL_DELETE(m_pEventsCardHolder);
    m_pEventsCardHolder = nullptr;
    // The players end the duel's cards in play before the board goes: those
    // without a cell (heroes aside, which belong to their players), then
    // those on the cells. No rule runs for them while the controller goes.
    if (m_pBattleground)
    {
        const CardVector& inPlay = m_pBattleground->GetAllCards();
        Vector<Card*> offCells;
        for (U32 index = 0; index < inPlay.Size(); ++index)
        {
            Card* const card = inPlay[index];
            const bool hero =
                card == m_pBattleground->GetHeroCard(Player_1) || card == m_pBattleground->GetHeroCard(Player_2);
            if (!hero && !m_pBattleground->GetCardPosition(card))
                offCells.PushBack(card);
        }
        for (U32 index = 0; index < offCells.Size(); ++index)
        {
            m_pBattleground->GetAllCards().RemoveCard(offCells[index]);
            QUILL_DELETE(offCells[index]);
        }
        m_pBattleground->DeleteBattleground();
    }
    // Cards that the board's destruction ends find no board any more.
    Battleground* const board = m_pBattleground;
    m_pBattleground = nullptr;
    QUILL_DELETE(board);
    // Banished cards belong to no zone of a player: the duel's end frees them.
    if (m_pBanishCardHolder)
        m_pBanishCardHolder->DeleteAll();
    QUILL_DELETE(m_pBanishCardHolder);
    m_pBanishCardHolder = nullptr;
}

Quill* Quill::GetExisting()
{
    return m_singletonInstanceQuill;
}

void Quill::ShutDown()
{
    RandomGenerator::Shutdown();
    QUILL_DELETE(m_singletonInstanceQuill);
    m_singletonInstanceQuill = nullptr;
    GameEntityManager::Shutdown();
    if (MissionManager* const missions = MissionManager::GetExisting())
        missions->Reset();
}

QuillCallbackHandler* Quill::GetDefaultCallbackHandler()
{
    return &g_DefaultCallbackHandler;
}

QuillCallbackHandler* Quill::GetCurrentCallbackHandler()
{
    const Quill* const controller = GetExisting();
    return controller ? controller->GetCallbackHandler() : GetDefaultCallbackHandler();
}

Battleground* Quill::GetCurrentBattleground()
{
    Quill* const controller = GetExisting();
    return controller ? controller->GetBattleground() : nullptr;
}

Battleground* Quill::GetCurrentExistingBattleground()
{
    const Quill* const controller = GetExisting();
    return controller ? controller->GetExistingBattleground() : nullptr;
}

Player* Quill::GetCurrentPlayerOf(EPlayers player)
{
    Quill* const controller = GetExisting();
    return controller && (player == Player_1 || player == Player_2) ? controller->GetPlayer(player) : nullptr;
}

EPlayers Quill::GetCurrentActivePlayer()
{
    const Quill* const controller = GetExisting();
    return controller ? controller->GetCurrentPlayer() : Player_Invalid;
}

QuillServerCallbackHandler* Quill::GetDefaultServerCallbackHandler()
{
    return &g_DefaultServerCallbackHandler;
}

QuillCallbackHandler* Quill::GetCallbackHandler() const
{
    return m_pCallbackHandler ? m_pCallbackHandler : GetDefaultCallbackHandler();
}

QuillServerCallbackHandler* Quill::GetServerCallbackHandler() const
{
    return m_pServerCallbackHandler ? m_pServerCallbackHandler : GetDefaultServerCallbackHandler();
}

void Quill::SetOwnPlayerAndAuthority(EPlayers owner, S32 authority)
{
    m_OwnerPlayer = owner;
    m_Authority = authority;
}

void Quill::SetActivePlayer(EPlayers player, bool noTurnCount)
{
    m_CurrentPlayer = player;
    if (!noTurnCount)
        ++m_TurnCounter;
    // On a shared screen the owner follows the turn.
    if (m_Authority == Authority_Both)
        m_OwnerPlayer = player;
    GameplayReport::Trace("SetActivePlayer: CurrentPlayer == Player_%d | OwnerPlayer == Player_%d", m_CurrentPlayer + 1,
                          m_OwnerPlayer + 1);
    GetCallbackHandler()->ActivePlayerChanged(player);
    GetServerCallbackHandler()->ActivePlayerChanged(player);
    if (GameEntityManager* const entities = GameEntityManager::Instance())
        entities->OnChangeActivePlayer(player);
}

Player* Quill::GetPlayer(EPlayers player)
{
    if (player != Player_1 && player != Player_2)
    {
        GameplayReport::AssertFailed("ePlayer < Player_Count", SourceFile, __LINE__, "No player %d", player);
        return nullptr;
    }
    Player*& slot = m_pPlayers[player];
    if (!slot)
    {
        slot = QUILL_NEW(Player);
        if (slot)
            slot->SetPlayer(player);
    }
    return slot;
}

Battleground* Quill::GetBattleground()
{
    if (!m_pBattleground)
        m_pBattleground = QUILL_NEW(Battleground);
    return m_pBattleground;
}

EventsCardHolder* Quill::GetEvents()
{
    if (!m_pEventsCardHolder)
        m_pEventsCardHolder = QUILL_NEW(EventsCardHolder);
    return m_pEventsCardHolder;
}

CardHolder* Quill::GetBanishCardHolder()
{
    if (!m_pBanishCardHolder)
        m_pBanishCardHolder = QUILL_NEW(CardHolder, Cards::Loc_Banish, false);
    return m_pBanishCardHolder;
}

void Quill::Banish(Card* card)
{
    if (CardHolder* const banish = GetBanishCardHolder())
        banish->AddCard(card, false);
}

CardHolder* Quill::GetChooseCardModeHolder() const
{
    if (m_pEventsCardHolder && m_pEventsCardHolder->IsChooseCardMode())
        return m_pEventsCardHolder;
    for (const Player* const player : m_pPlayers)
    {
        if (!player)
            continue;
        for (const Cards::Location location : {Cards::Loc_Hand, Cards::Loc_Library, Cards::Loc_Graveyard})
        {
            CardHolder* const zone = const_cast<Player*>(player)->GetCardHolder(location);
            if (zone && zone->IsChooseCardMode())
                return zone;
        }
    }
    return nullptr;
}

Card* Quill::GetTransactionalCard()
{
    Player* const active =
        m_CurrentPlayer == Player_1 || m_CurrentPlayer == Player_2 ? GetPlayer(m_CurrentPlayer) : nullptr;
    const PlayerTransaction* const transaction = active != nullptr ? active->GetCurrentTransaction() : nullptr;
    return transaction != nullptr ? transaction->GetCard() : nullptr;
}

void Quill::SetPlayerLost(EPlayers loser)
{
    m_Ended = true;
    if (m_Winner == Player_Both)
        return;
    if (m_Winner != Player_Invalid && m_Winner == loser)
        m_Winner = Player_Both;
    else
        m_Winner = Player::GetOtherPlayer(loser);
}

bool Quill::IsSurrenderedBeforeThreeTurn() const
{
    return m_Surrenderer != Player_Invalid && m_TurnCounter <= 4;
}

bool Quill::AddRemovedCard(Card* card)
{
    return m_RemovedCards.Insert(card).m_Second;
}

bool Quill::IsRemovedEntity(const GameEntity* entity) const
{
    const auto isRemovedCard = [this](const GameEntity* candidate)
    {
        const Card* const card = dynamic_cast<const Card*>(candidate);
        return card != nullptr && m_RemovedCards.Contains(const_cast<Card*>(card));
    };
    for (const GameEntity* parent = entity->GetParent(); parent != nullptr; parent = parent->GetParent())
    {
        if (isRemovedCard(parent))
            return true;
    }
    return isRemovedCard(entity);
}

void Quill::OnEffect(E_Effect effect, const Card* card, const Card* target, EPlayers player) const
{
    GetCallbackHandler()->Effect(card, target, player, effect);
}
