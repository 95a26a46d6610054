// The controller's lifetime, set-up, turn machine, actions and card
// bookkeeping. The end of the game and the clocks are in QuillEndOfGame.cpp,
// the state checksum in QuillChecksum.cpp.
#include "rulekeep/quill/Quill.h"

#include "rulekeep/card/Card.h"
#include "rulekeep/card/CardHero.h"
#include "rulekeep/card/CardManager.h"
#include "rulekeep/card/cardscontainer/EventsCardHolder.h"
#include "rulekeep/card/cardscontainer/Graveyard.h"
#include "rulekeep/card/cardscontainer/Hand.h"
#include "rulekeep/card/cardscontainer/Library.h"
#include "rulekeep/card/cardscontainer/battleground/Battleground.h"
#include "rulekeep/card/cardscontainer/battleground/BattlegroundPosition.h"
#include "rulekeep/dllsupport/QuillCallbackHandler.h"
#include "rulekeep/dllsupport/QuillClock.h"
#include "rulekeep/dllsupport/QuillServerCallbackHandler.h"
#include "rulekeep/entity/GameEntity.h"
#include "rulekeep/entity/GameEntityManager.h"
#include "rulekeep/log/GameplayReport.h"
#include "rulekeep/log/ProfiledMethodScope.h"
#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/missions/Mission.h"
#include "rulekeep/missions/MissionManager.h"
#include "rulekeep/network/GameCommandText.h"
#include "rulekeep/network/GameNetwork.h"
#include "rulekeep/network/MulliganCommand.h"
#include "rulekeep/network/NextPhaseGameCommand.h"
#include "rulekeep/network/StartGameCommand.h"
#include "rulekeep/player/Player.h"
#include "rulekeep/player/PlayerTransaction.h"
#include "rulekeep/quill/Quill_GameDescriptor.h"
#include "rulekeep/quill/Quill_MetaGameDescriptor.h"
#include "rulekeep/random/RandomGenerator.h"
#include "rulekeep/tutorials/TutorialManager.h"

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

// Where the arrow of a previewed end of phase points.
constexpr Vimble::F32 NextPhaseArrowFromX = 0.35f;
constexpr Vimble::F32 NextPhaseArrowFromY = 0.12f;
constexpr Vimble::F32 NextPhaseArrowToX = 0.45f;
constexpr Vimble::F32 NextPhaseArrowToY = 0.07f;

// The starting-player draw: RandInt(0, 101) <= 50 makes the host start.
constexpr S32 StartingPlayerDrawHigh = 101;
constexpr S32 StartingPlayerDrawLimit = 50;

// Room for the cards a duel's holders usually hold, checked at every update.
constexpr U32 HeldCardsReserve = 128;

bool IsSide(EPlayers player)
{
    return player == Player_1 || player == Player_2;
}

Mission* ActiveEncounter()
{
    const MissionManager* const missions = MissionManager::GetExisting();
    return missions ? missions->GetActiveEncounter() : nullptr;
}
} // namespace

Quill::Quill()
    : m_ForcedSeed(-1)
    , m_HasForcedSeed(false)
    , m_CheatLibraryToGraveyard(false)
    , m_NeedsUpdate(false)
    , m_pPlayers{nullptr, nullptr}
    , m_pEventsCardHolder(nullptr)
    , m_pBattleground(nullptr)
    , m_pBanishCardHolder(nullptr)
    , m_TurnTimeoutEnabled(true)
    , m_TurnCounter(0)
    , m_TurnTimeoutDelay(GameTurnTimeoutDelay)
    , m_TurnTimeoutWarningDelay(TurnTimeoutWarningDelay)
    , m_DuelTimeoutDelay(0)
    , m_CurrentPlayer(Player_1)
    , m_OwnerPlayer(Player_Invalid)
    , m_Surrenderer(Player_Invalid)
    , m_Winner(Player_Invalid)
    , m_Started(false)
    , m_InMulliganPhase(false)
    , m_Ended(false)
    , m_NewGameDone(false)
    , m_ProcessingAI(false)
    , m_ReplayMode(false)
    , m_SpectatorMode(false)
    , m_ShuffleEnabled(true)
    , m_ShuffleIndex(0)
    , m_RevealEnabled(true)
    , m_HostIsStartingPlayer(true)
    , m_Authority(Authority_Both)
    , m_pCallbackHandler(nullptr)
    , m_pServerCallbackHandler(nullptr)
    , m_StateChanged(false)
    , m_Initialised(false)
    , m_CurrentCommandId(0)
    , m_LastAutoSkippedTargetInfo(nullptr)
    , m_AutoSkipping(false)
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

// [Lifetime] -------------------------------------------------------------------

Quill* Quill::GetExisting()
{
    return m_singletonInstanceQuill;
}

void Quill::Init()
{
    QUILL_PROFILE_POINT("Quill::Init");
    GameEntityManager::Instance();
    RandomGenerator::Instance();
    if (GameNetwork* const network = GameNetwork::Instance())
        network->Init();
    m_Initialised = true;
}

void Quill::EndDuel()
{
    RandomGenerator::Shutdown();
    GameNetwork::Release();
    QUILL_DELETE(m_singletonInstanceQuill);
    m_singletonInstanceQuill = nullptr;
    // The duel's cards went with its zones; the registry's list of instances
    // must not keep them.
    if (CardManager* const cards = CardManager::GetExisting())
        cards->GetCardInstances().Clear();
    GameEntityManager::Shutdown();
}

void Quill::ShutDown()
{
    QUILL_PROFILE_POINT("Quill::ShutDown");
    EndDuel();
    if (CardManager* const cards = CardManager::GetExisting(); cards && cards->IsInitialized())
        cards->Reload();
    if (TutorialManager* const tutorials = TutorialManager::GetExisting())
        tutorials->Reset();
    if (MissionManager* const missions = MissionManager::GetExisting())
        missions->Reset();
}

// [Host handlers] --------------------------------------------------------------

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

// [Set-up] -----------------------------------------------------------------------

void Quill::InitRandomGenerator(const S32* seed, const S32* secondSeed)
{
    RandomGenerator* const random = RandomGenerator::Instance();
    if (random == nullptr || random->IsReady())
        return;
    S32 first = 0;
    if (seed != nullptr)
        first = *seed;
    else if (m_HasForcedSeed)
        first = m_ForcedSeed;
    else
        first = static_cast<S32>(static_cast<U32>(QuillClock::GetCurrent().GetCalendarTime()));
    random->Init(first, secondSeed != nullptr ? *secondSeed : first);
}

bool Quill::IsReadyForNewGame() const
{
    const RandomGenerator* const random = RandomGenerator::GetExisting();
    return random != nullptr && random->IsReady();
}

bool Quill::DecideStartingPlayer()
{
    RandomGenerator* const random = RandomGenerator::Instance();
    const S32 draw = random ? random->RandInt(0, StartingPlayerDrawHigh) : 0;
    m_HostIsStartingPlayer = draw <= StartingPlayerDrawLimit;
    return m_HostIsStartingPlayer;
}

bool Quill::HostIsStartingPlayer() const
{
    QUILL_ASSERT_MSG(IsReadyForNewGame(), SourceFile, "Must init the RandomGenerator to know who is player1!\n");
    return m_HostIsStartingPlayer;
}

void Quill::NewGame(const Quill_GameDescriptor& game, const Quill_MetaGameDescriptor& meta)
{
    m_ReplayMode = meta.replayMode;
    m_HasForcedSeed = meta.hasForcedSeed;
    m_ForcedSeed = meta.forcedSeed;
    m_CurrentPlayer = Player_1;
    m_OwnerPlayer = game.owner;
    m_Authority = game.authority;
    m_Ended = false;
    m_NewGameDone = true;
    if (game.missionId != 0)
    {
        if (MissionManager* const missions = MissionManager::GetExisting())
            missions->SelectMissionElement(game.missionId);
    }
    for (const EPlayers side : {Player_1, Player_2})
    {
        Player* const player = GetPlayer(side);
        player->SetEventsRef(*GetEvents());
        player->SetBattlegroundRef(*GetBattleground());
        player->SetPlayer(side);
        player->SetAi(game.ai[side]);
    }
}

void Quill::SetOwnPlayerAndAuthority(EPlayers owner, S32 authority)
{
    m_OwnerPlayer = owner;
    m_Authority = authority;
}

bool Quill::LoadDecks(S32 which)
{
    for (const EPlayers side : {Player_1, Player_2})
    {
        if (which != Player_Both && which != side)
            continue;
        Player* const player = GetPlayer(side);
        if (!player->LoadDeck())
            return false;
        // A deck that breaks the deck rules plays no duel: its side loses.
        if (!player->IsDeckValid())
        {
            QUILL_ERROR(SourceFile, "Deck of Player_%d is not valid", side + 1);
            SetPlayerLost(side);
            return false;
        }
        if (CardHero* const hero = GetBattleground()->GetHeroCard(side))
            hero->SetActive(true);
    }
    GetBattleground()->SetActive(true);
    return true;
}

void Quill::StartMulliganPhase()
{
    BeginMulliganPhase();
    Update();
}

void Quill::BeginMulliganPhase()
{
    m_InMulliganPhase = true;
    m_TurnTimeoutDelay = MulliganTurnTimeoutDelay;
    SetCurrentPlayerPhase(PlayerPhase_Mulligan);
    if (GameEntityManager* const entities = GameEntityManager::Instance())
        entities->OnMulliganPhaseBegin();
    if (MissionManager* const missions = MissionManager::GetExisting())
        missions->ApplyMissionRules();
    GetCallbackHandler()->OnMulliganBegin();
}

void Quill::Mulligan(EPlayers player, bool keep, bool start)
{
    if (!IsSide(player) || IsMulliganDone(player))
        return;
    MulliganCommand command(player, keep, start, false);
    if (GameNetwork* const network = GameNetwork::Instance())
        network->AddCommand(&command, false);
}

void Quill::StartGame()
{
    BeginFirstTurn();
    Update();
}

void Quill::BeginFirstTurn()
{
    if (m_Started)
        return;
    SetActivePlayer(m_CurrentPlayer, false);
    m_TurnTimeoutDelay = GameTurnTimeoutDelay;
    m_Started = true;
    m_InMulliganPhase = false;
    SetCurrentPlayerPhase(PlayerPhase_TurnStart);
    if (GameEntityManager* const entities = GameEntityManager::Instance())
    {
        entities->OnGameStart();
        entities->OnPreTurnBegin();
    }
    GetCallbackHandler()->GameStarted();
}

void Quill::ServerStartGame()
{
    if (!IsServerSide())
    {
        GameplayReport::AssertFailed("IsServerSide()", SourceFile, __LINE__,
                                     "ServerStartGame() should be called only on the server side");
        return;
    }
    GameplayReport::Trace("Server_StartGame\r\n");
    StartGameCommand command;
    GetServerCallbackHandler()->SendToQyvServer(true, true, command.ToString().CZar(), m_ShuffleIndex);
    command.Execute();
}

// [Turn machine] -----------------------------------------------------------------

bool Quill::Update()
{
    QUILL_PROFILE_POINT("Quill::Update");
    m_NeedsUpdate = true;
    while (m_NeedsUpdate)
    {
        m_NeedsUpdate = false;
        UpdatePhase();
        ApplyDebugConfig();
        if (GameEntityManager* const entities = GameEntityManager::Instance())
        {
            entities->PrePreTick();
            entities->PreTick();
            entities->Tick();
            entities->PostTick();
        }
        if (CardManager* const cards = CardManager::GetExisting())
        {
            CardVector& instances = cards->GetCardInstances();
            for (U32 index = 0; index < instances.Size(); ++index)
                instances[index]->CheckForUpdate();
        }
    }
    CheckCardHolders();
    return CheckEndGame();
}

void Quill::UpdatePhase()
{
    Player* const active = ActivePlayer();
    if (active == nullptr)
        return;
    if (active->IsEndTurnForced() && m_CurrentPlayer == m_OwnerPlayer)
        AutoSkipInput();
    if (m_AutoSkipping || active->HasCurrentTransaction())
        return;
    switch (active->GetPhase())
    {
    case PlayerPhase_TurnStart:
    case PlayerPhase_TurnBegun:
    case PlayerPhase_Supply:
    case PlayerPhase_SupplyEnd:
    case PlayerPhase_ActionEnd:
    case PlayerPhase_TurnEnd:
        if (!IsWaitingForServerAcknowledgement())
            NextPhase(QuillClock::Now());
        return;
    case PlayerPhase_Action:
        if (IsClientSide() && active->IsEndTurnForced() && m_CurrentPlayer == m_OwnerPlayer && !IsReplayOrSpectator())
            RequestNextPhase(false, true);
        return;
    default:
        return;
    }
}

void Quill::NextPhase(U32 tick)
{
    if (TutorialManager* const tutorials = TutorialManager::GetExisting())
    {
        // Under the tutorial's block the phases wait, unless a step opened
        // the end of the turn.
        if (tutorials->IsAwaitingClick() || tutorials->IsEndTurnBlocked())
            return;
        if (tutorials->IsPreviewing())
        {
            tutorials->SetAwaitingNextPhase(true);
            const Mission* const encounter = ActiveEncounter();
            if (encounter != nullptr && encounter->GetAutomaticPreview())
                tutorials->AddArrow(NextPhaseArrowFromX, NextPhaseArrowFromY, NextPhaseArrowToX, NextPhaseArrowToY);
            return;
        }
        if (tutorials->IsAwaitingNextPhase())
        {
            tutorials->SetAwaitingNextPhase(false);
            tutorials->ClearHelpers();
            HandleAction("tutorialack", nullptr);
            if (Mission* const encounter = ActiveEncounter())
                encounter->UpdateTutorial();
            GetCallbackHandler()->OnScriptedActionResolved(nullptr);
        }
    }
    Player* const active = ActivePlayer();
    if (active == nullptr)
        return;
    GameEntityManager* const entities = GameEntityManager::Instance();
    switch (active->GetPhase())
    {
    case PlayerPhase_TurnStart:
        SetCurrentPlayerPhase(PlayerPhase_TurnBegun);
        if (entities)
            entities->OnTurnBegin(tick);
        GetCallbackHandler()->Effect(nullptr, nullptr, m_CurrentPlayer,
                                     m_CurrentPlayer == Player_1 ? Effect_TurnBeginPlayer1 : Effect_TurnBeginPlayer2);
        break;
    case PlayerPhase_TurnBegun:
        SetCurrentPlayerPhase(PlayerPhase_Supply);
        if (entities)
        {
            entities->OnPreSupplyPhase();
            entities->OnSupplyPhaseBegin();
        }
        break;
    case PlayerPhase_Supply:
        if (active->HasExtraTurn())
            active->ConsumeExtraTurn();
        SetCurrentPlayerPhase(PlayerPhase_SupplyEnd);
        if (entities)
            entities->OnSupplyPhaseEnd();
        break;
    case PlayerPhase_SupplyEnd:
        SetCurrentPlayerPhase(PlayerPhase_Action);
        if (entities)
            entities->OnActionPhaseBegin();
        break;
    case PlayerPhase_Action:
        SetCurrentPlayerPhase(PlayerPhase_ActionEnd);
        if (entities)
            entities->OnActionPhaseEnd();
        break;
    case PlayerPhase_ActionEnd:
        SetCurrentPlayerPhase(PlayerPhase_TurnEnd);
        if (entities)
            entities->OnTurnEnd();
        if (IsServerSide() && IsUsingDuelTimeout())
            SynchronizeTime();
        break;
    case PlayerPhase_TurnEnd:
        active->SetForceEndTurn(false);
        if (active->HasExtraTurn())
            SetActivePlayer(m_CurrentPlayer, false);
        else
        {
            SetActivePlayer(GetOtherPlayer(m_CurrentPlayer), false);
            if (!ActivePlayer()->IsAI())
                m_ProcessingAI = false;
        }
        SetCurrentPlayerPhase(PlayerPhase_TurnStart);
        if (entities)
            entities->OnPreTurnBegin();
        break;
    default:
        break;
    }
    m_NeedsUpdate = true;
}

void Quill::RequestNextPhase(bool withChecksum, bool forceEndTurn)
{
    Player* const active = ActivePlayer();
    if (active == nullptr || (m_CurrentPlayer != m_OwnerPlayer && !active->IsAI()))
        return;
    if (active->HasCurrentTransaction() || IsWaitingForServerAcknowledgement())
        return;
    GetCallbackHandler()->OnTimeoutWarning(TimeoutType_None, 0);
    NextPhaseGameCommand command(QuillClock::Now(), forceEndTurn);
    if (GameNetwork* const network = GameNetwork::Instance())
        network->AddCommand(&command, withChecksum);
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

void Quill::SetCurrentPlayerPhase(PlayerPhase phase)
{
    if (!IsSide(m_CurrentPlayer))
        return;
    GetPlayer(m_CurrentPlayer)->SetPhase(phase);
    GetPlayer(GetOtherPlayer(m_CurrentPlayer))
        ->SetPhase(phase != PlayerPhase_Mulligan ? PlayerPhase_OtherPlayersTurn : PlayerPhase_Mulligan);
    GetCallbackHandler()->PhaseChanged(m_CurrentPlayer, phase);
}

void Quill::AutoSkipInput()
{
    if (m_AutoSkipping)
        return;
    const PlayerTransaction* const transaction = ActivePlayer()->GetCurrentTransaction();
    if (transaction == nullptr)
    {
        m_LastAutoSkippedTargetInfo = nullptr;
        return;
    }
    if (!transaction->IsWaitingForInput())
        return;
    const TargetInfo* const current = transaction->GetCurrentTargetInfo();
    if (current != nullptr && current == m_LastAutoSkippedTargetInfo)
        return;
    m_LastAutoSkippedTargetInfo = current;
    m_AutoSkipping = true;
    HandleAction("rclick o1", nullptr);
    m_AutoSkipping = false;
    m_NeedsUpdate = true;
}

void Quill::ApplyDebugConfig()
{
    if (m_Started)
    {
        const bool second = m_HostIsStartingPlayer && m_OwnerPlayer != Player_1;
        m_DebugConfigs[second ? 1 : 0].Execute();
    }
    if (!m_CheatLibraryToGraveyard)
        return;
    if (m_CurrentPlayer == m_OwnerPlayer && IsSide(m_OwnerPlayer))
    {
        Player* const owner = GetPlayer(m_OwnerPlayer);
        if (Card* const card = owner->GetLibrary().DrawCard(false, 0))
            card->PutToGraveyard();
    }
    m_CheatLibraryToGraveyard = false;
}

// [Actions] ------------------------------------------------------------------------

void Quill::HandleAction(const char* action, const Card* card)
{
    const EPlayers active = m_CurrentPlayer;
    const Vimble::VimbleStringA text(action);
    const U32 blank = text.Find(' ', 0);
    const Vimble::VimbleStringA word = blank == Vimble::VimbleStringA::NPos ? text : text.Left(blank);
    if (GameCommandText::Equals(word, "surrender"))
    {
        GameplayReport::Trace("OnSurrender on Quill::HandleAction \n");
        OnSurrender(m_OwnerPlayer);
    }
    if (m_Authority != Authority_Both)
    {
        if (!m_InputPlayerStack.IsEmpty())
        {
            if (m_InputPlayerStack[0] != m_OwnerPlayer)
                return;
        }
        else if (m_CurrentPlayer != m_OwnerPlayer && !(IsSide(active) && GetPlayer(active)->IsAI()))
            return;
    }
    if (GameCommandText::Equals(word, "nextphase"))
        RequestNextPhase(true, false);
    else if (GameCommandText::Equals(word, "tutorialack"))
        TutorialAck();
    else if (IsSide(active))
        GetPlayer(active)->HandleAction(action, card);
    Update();
}

void Quill::TutorialAck()
{
    if (GameEntityManager* const entities = GameEntityManager::Instance())
        entities->OnTutorialAck();
}

void Quill::ProcessServerMessageDone()
{
    if (!IsClientSide())
        return;
    const CardManager* const cards = CardManager::GetExisting();
    if (cards == nullptr)
        return;
    const CardVector& instances = cards->GetCardInstances();
    for (U32 index = 0; index < instances.Size(); ++index)
    {
        Card* const card = instances[index];
        if (card->IsCardBeRevealed() && card->IsWaitingForUnreveal())
            card->SetRevealState(false);
    }
}

bool Quill::PopInputPlayer()
{
    if (m_InputPlayerStack.IsEmpty())
        return false;
    m_InputPlayerStack.PopBack();
    return true;
}

EPlayers Quill::GetCurrentInputPlayer() const
{
    return m_InputPlayerStack.IsEmpty() ? m_CurrentPlayer : m_InputPlayerStack[0];
}

// [Players and turns] --------------------------------------------------------------

EPlayers Quill::GetHumanOwnerPlayer()
{
    if (!IsSide(m_OwnerPlayer))
        return m_OwnerPlayer;
    const EPlayers other = GetOtherPlayer(m_OwnerPlayer);
    return GetPlayer(m_OwnerPlayer)->IsAI() && !GetPlayer(other)->IsAI() ? other : m_OwnerPlayer;
}

Player* Quill::GetPlayer(EPlayers player)
{
    if (!IsSide(player))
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

Card* Quill::GetTransactionalCard()
{
    Player* const active = IsSide(m_CurrentPlayer) ? ActivePlayer() : nullptr;
    PlayerTransaction* const transaction = active != nullptr ? active->GetCurrentTransaction() : nullptr;
    return transaction != nullptr ? transaction->GetCard() : nullptr;
}

bool Quill::IsWaitingForServerAcknowledgement()
{
    return IsClientSide() && IsSide(m_OwnerPlayer) && GetPlayer(m_OwnerPlayer)->GetKnownUnrevealedCardsCount() > 0;
}

bool Quill::IsMulliganDone(EPlayers player)
{
    return IsSide(player) && GetPlayer(player)->IsMulliganDone();
}

// [Modes] --------------------------------------------------------------------------

bool Quill::GetShuffleEnabled()
{
    if (!IsServerSide() && GetCallbackHandler()->DrawCardEnabled() && !m_SpectatorMode)
        return true;
    return m_ShuffleEnabled;
}

// [Card bookkeeping] -----------------------------------------------------------------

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

bool Quill::AddRemovedCard(Card* card)
{
    return m_RemovedCards.Insert(card).m_Second;
}

void Quill::FlushRemovedCards()
{
    Battleground* const board = GetBattleground();
    for (auto it = m_RemovedCards.Begin(); it != m_RemovedCards.End(); ++it)
    {
        Card* const card = *it;
        if (card == nullptr)
            continue;
        board->RemoveTriggerListsOfCard(card);
        card->ClearDynamicTriggerLists();
    }
    m_RemovedCards.Clear();
}

bool Quill::IsRemovedEntity(const GameEntity* entity) const
{
    // Asked for every entity at every broadcast; mostly no card is leaving.
    if (m_RemovedCards.Empty())
        return false;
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

void Quill::CheckCardHolders()
{
    // Each held card in order: the heroes (not themselves checked), the
    // hands, libraries and graveyards, then the cells line by line, each line
    // by column.
    Battleground* const board = GetBattleground();
    const auto walk = [this, board](auto visit)
    {
        for (const EPlayers side : {Player_1, Player_2})
        {
            if (const CardHero* const hero = board->GetHeroCard(side))
                visit(hero, false);
            Player* const player = GetPlayer(side);
            for (const CardHolder* const zone :
                 {static_cast<const CardHolder*>(&player->GetHand()),
                  static_cast<const CardHolder*>(&player->GetLibrary()),
                  static_cast<const CardHolder*>(&player->GetGraveyard())})
            {
                const CardVector& cards = zone->GetAllCards();
                for (U32 index = 0; index < cards.Size(); ++index)
                    visit(cards[index], true);
            }
        }
        for (U32 id = 0; id < Battleground::CellCount; ++id)
        {
            const BattlegroundPosition* const position = board->GetPositionFromID(id);
            if (position == nullptr)
                continue;
            const Vector<Card*>& cards = position->GetCards();
            for (U32 index = 0; index < cards.Size(); ++index)
                visit(cards[index], true);
        }
    };
    // Runs at every update: a sorted list shows that no card is held twice
    // without a set's allocation per card. Only then are the holders walked
    // again, to report each card held once more in the walk's order.
    Vector<const Card*> held;
    held.Reserve(HeldCardsReserve);
    walk(
        [&held](const Card* card, bool)
        {
            if (card != nullptr)
                held.PushBack(card);
        });
    Vimble::Sort(held.Begin(), held.End());
    bool twice = false;
    for (U32 index = 1; index < held.Size() && !twice; ++index)
        twice = held[index] == held[index - 1];
    if (!twice)
        return;
    Set<const Card*> seen;
    walk(
        [&seen](const Card* card, bool checked)
        {
            if (card != nullptr && !seen.Insert(card).m_Second && checked)
                QUILL_ERROR(SourceFile, "Game/Gameplay/Card is in two GetCard() holder !");
        });
}

// [Reports] ----------------------------------------------------------------------------

void Quill::OnEffect(E_Effect effect, const Card* card, const Card* target, EPlayers player) const
{
    GetCallbackHandler()->Effect(card, target, player, effect);
}

void Quill::OnCardCreated(const Card* card) const
{
    GetCallbackHandler()->OnCardCreated(card);
}

void Quill::OnCardDeployed(EPlayers player, const Card* card) const
{
    GetCallbackHandler()->CardDeployed(player, card);
}

void Quill::OnBeginTransaction(const PlayerTransaction* transaction) const
{
    if (GameEntityManager* const entities = GameEntityManager::Instance())
        entities->OnBeginTransaction();
    GetCallbackHandler()->BeginTransaction(transaction);
}

void Quill::OnCommitTransaction(const PlayerTransaction* transaction) const
{
    if (GameEntityManager* const entities = GameEntityManager::Instance())
        entities->OnCommitTransaction();
    GetCallbackHandler()->CommitTransaction(transaction);
}

void Quill::OnRemoveTransaction(const PlayerTransaction* transaction) const
{
    GetCallbackHandler()->RemoveTransaction(transaction);
}

void Quill::OnCancelTransaction(const PlayerTransaction* transaction) const
{
    GetCallbackHandler()->CancelTransaction(transaction);
}

void Quill::OnUpdateTransaction(const PlayerTransaction* transaction, const TargetInfo* current) const
{
    GetCallbackHandler()->UpdateTransaction(transaction, current);
}
