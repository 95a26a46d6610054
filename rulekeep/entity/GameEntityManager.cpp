#include "rulekeep/entity/GameEntityManager.h"

#include "rulekeep/entity/GameEntity.h"
#include "rulekeep/log/GameplayReport.h"
#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/quill/Quill.h"
#include "standalone/container/Algorithm.h"
#include "vimble/core/Assert.h"
#include "vimble/thread/ScopedLock.h"

using Vimble::S32;
using Vimble::U32;

VIMBLE_DEFINE_DYNAMIC_SINGLETON(GameEntityManager)

namespace
{
constexpr const char* SourceFile = "entity/gameentitymanager";

using Lock = Vimble::ScopedLock<Vimble::CriticalSection>;
} // namespace

bool SortGameEntityFunctor::operator()(const GameEntity* a, const GameEntity* b) const
{
    if (a->GetPriority() != b->GetPriority())
        return a->GetPriority() < b->GetPriority();
    if (a->GetPriorityStamp() != b->GetPriorityStamp())
        return a->GetPriorityStamp() < b->GetPriorityStamp();
    const GameEntity* const parentA = a->GetParent();
    const GameEntity* const parentB = b->GetParent();
    if (parentA == parentB)
        return a->GetUniqueID() < b->GetUniqueID();
    if (parentA != nullptr && parentB != nullptr)
        return (*this)(parentA, parentB);
    return parentA != nullptr;
}

GameEntityManager::GameEntityManager()
    : m_iCurrentlyIteratingLock(0)
    , m_entitiesByUniqueID("Vimble::SacMapItem")
    , m_bSortPending(false)
    , m_pInnermostWalk(nullptr)
{
}

GameEntityManager::~GameEntityManager() = default;

GameEntityManager* GameEntityManager::GetExisting()
{
    return m_singletonInstanceGameEntityManager;
}

void GameEntityManager::Shutdown()
{
    GameEntityManager* const manager = m_singletonInstanceGameEntityManager;
    if (manager == nullptr)
        return;
    // A running walk would go on in freed memory.
    if (!VIMBLE_VERIFY(manager->m_iCurrentlyIteratingLock == 0))
        return;
    for (U32 index = 0; index < manager->m_entities.Size(); ++index)
        manager->m_entities[index]->ForceDeactivate();
    // A pending addition would otherwise stay active and never registered.
    for (U32 index = 0; index < manager->m_entitiesToAdd.Size(); ++index)
        manager->m_entitiesToAdd[index]->ForceDeactivate();
    manager->m_entities.Clear();
    manager->m_entitiesToRemove.Clear();
    manager->m_entitiesToAdd.Clear();
    manager->m_entitiesByUniqueID.Clear();
    GameEntity::ResetUniqueIDs();
    m_singletonInstanceGameEntityManager = nullptr;
    QUILL_DELETE(manager);
}

void GameEntityManager::RegisterEntity(GameEntity* entity, bool allowDeferral)
{
    Lock guard(m_lock);
    entity->m_bKnownToRegistry = true;
    if (m_entitiesToRemove.EraseValue(entity))
        return;
    if (IsRegisteredEntity(entity))
    {
        // The registry holds each entity once.
        QUILL_ERROR(SourceFile, "Trying to register an entity already registered.");
        return;
    }
    if (allowDeferral && m_iCurrentlyIteratingLock > 0)
    {
        if (!m_entitiesToAdd.Contains(entity))
            m_entitiesToAdd.PushBack(entity);
        return;
    }
    QUILL_ASSERT_MSG(m_iCurrentlyIteratingLock == 0, SourceFile,
                     "Trying to register an entity while there is an iteration going");
    InsertSorted(entity);
}

void GameEntityManager::UnregisterEntity(GameEntity* entity, bool allowDeferral)
{
    Lock guard(m_lock);
    entity->m_bKnownToRegistry = true;
    if (m_entitiesToAdd.EraseValue(entity))
        return;
    const Quill* const controller = Quill::GetExisting();
    const bool gameRunning = controller != nullptr && controller->IsStarted();
    if (allowDeferral && (gameRunning || m_iCurrentlyIteratingLock > 0))
    {
        if (!m_entitiesToRemove.Contains(entity))
            m_entitiesToRemove.PushBack(entity);
        return;
    }
    const auto found = Vimble::Find(m_entities.Begin(), m_entities.End(), entity);
    if (found == m_entities.End())
        return;
    if (m_iCurrentlyIteratingLock != 0)
        GameplayReport::AssertFailed("m_iCurrentlyIteratingLock==0", SourceFile, __LINE__,
                                     "Trying to unregister an entity while there is an iteration going");
    EraseAt(static_cast<U32>(found - m_entities.Begin()));
}

bool GameEntityManager::IsRegisteredEntity(const GameEntity* entity) const
{
    return Vimble::Find(m_entities.Begin(), m_entities.End(), entity) != m_entities.End();
}

void GameEntityManager::SortEntities()
{
    if (m_iCurrentlyIteratingLock > 0)
    {
        m_bSortPending = true;
        return;
    }
    Lock guard(m_lock);
    Vimble::Sort(m_entities.Begin(), m_entities.End(), SortGameEntityFunctor());
    m_bSortPending = false;
}

void GameEntityManager::ForgetEntity(GameEntity* entity)
{
    Lock guard(m_lock);
    if (entity->m_bKnownToRegistry)
    {
        const auto found = Vimble::Find(m_entities.Begin(), m_entities.End(), entity);
        if (found != m_entities.End())
            EraseAt(static_cast<U32>(found - m_entities.Begin()));
        m_entitiesToAdd.EraseValue(entity);
        m_entitiesToRemove.EraseValue(entity);
    }

    // An entity of static storage never had an id entry (they are made by
    // the other constructors only), so no walk looks for one: such lists are
    // made and dropped on every update of a card.
    if (!entity->HasUniqueID())
        return;
    // The entry of the entity's own id, when it still names the entity; any
    // other entry that names it (its id was renewed) is found by a walk.
    const auto own = m_entitiesByUniqueID.Find(entity->GetUniqueID());
    if (own != m_entitiesByUniqueID.End() && own->m_Second == entity)
    {
        m_entitiesByUniqueID.Erase(own);
        return;
    }
    for (auto entry = m_entitiesByUniqueID.Begin(); entry != m_entitiesByUniqueID.End();)
        entry = entry->m_Second == entity ? m_entitiesByUniqueID.Erase(entry) : ++entry;
}

void GameEntityManager::RegisterUniqueID(U32 uniqueID, GameEntity* entity)
{
    m_entitiesByUniqueID[uniqueID] = entity;
}

void GameEntityManager::UnregisterUniqueID(U32 uniqueID)
{
    m_entitiesByUniqueID.Erase(uniqueID);
}

GameEntity* GameEntityManager::GetEntityFromUniqueID(U32 uniqueID)
{
    Lock guard(m_lock);
    const auto found = m_entitiesByUniqueID.Find(uniqueID);
    return found != m_entitiesByUniqueID.End() ? found->m_Second : nullptr;
}

template <class Hook> void GameEntityManager::WalkEntities(Hook hook)
{
    Walk walk{0, m_pInnermostWalk};
    m_pInnermostWalk = &walk;
    for (; walk.m_iIndex < static_cast<S32>(m_entities.Size()); ++walk.m_iIndex)
        hook(m_entities[static_cast<U32>(walk.m_iIndex)]);
    m_pInnermostWalk = walk.m_pOuter;
}

template <class Hook> void GameEntityManager::Broadcast(Hook hook)
{
    StartIterating();
    WalkEntities(hook);
    StopIterating();
}

void GameEntityManager::StartIterating()
{
    WalkEntities([](GameEntity* entity) { entity->OnStartIterating(); });
    ++m_iCurrentlyIteratingLock;
}

void GameEntityManager::StopIterating()
{
    WalkEntities([](GameEntity* entity) { entity->OnStopIterating(); });
    --m_iCurrentlyIteratingLock;
    if (m_iCurrentlyIteratingLock == 0)
        ApplyPendingChanges();
}

void GameEntityManager::ApplyPendingChanges()
{
    // Removals first; an entity that a card kept by the open transaction
    // holds (itself or an ancestor) stays registered until a later broadcast.
    const Quill* const controller = Quill::GetExisting();
    for (U32 index = 0; index < m_entitiesToRemove.Size();)
    {
        GameEntity* const entity = m_entitiesToRemove[index];
        if (controller != nullptr && controller->IsRemovedEntity(entity))
        {
            ++index;
            continue;
        }
        UnregisterEntity(entity, false);
        m_entitiesToRemove.EraseValue(entity);
    }
    while (!m_entitiesToAdd.IsEmpty())
    {
        GameEntity* const entity = m_entitiesToAdd[0];
        m_entitiesToAdd.Erase(m_entitiesToAdd.Begin());
        RegisterEntity(entity, false);
    }
    if (m_bSortPending)
        SortEntities();
}

void GameEntityManager::InsertSorted(GameEntity* entity)
{
    const auto place = Vimble::LowerBound(m_entities.Begin(), m_entities.End(), entity, SortGameEntityFunctor());
    const S32 index = static_cast<S32>(place - m_entities.Begin());
    m_entities.Insert(place, entity);
    // A walk at or past the new place would hear its current entity again.
    for (Walk* walk = m_pInnermostWalk; walk != nullptr; walk = walk->m_pOuter)
    {
        if (index <= walk->m_iIndex)
            ++walk->m_iIndex;
    }
}

void GameEntityManager::EraseAt(U32 index)
{
    m_entities.Erase(m_entities.Begin() + index);
    // A walk at or past the erased place would skip the entity that moved up.
    for (Walk* walk = m_pInnermostWalk; walk != nullptr; walk = walk->m_pOuter)
    {
        if (static_cast<S32>(index) <= walk->m_iIndex)
            --walk->m_iIndex;
    }
}

// [Broadcasts]

void GameEntityManager::PrePreTick()
{
    WalkEntities([](GameEntity* entity) { entity->PrePreTick(); });
}

void GameEntityManager::PreTick()
{
    Broadcast([](GameEntity* entity) { entity->PreTick(); });
}

void GameEntityManager::Tick()
{
    Broadcast([](GameEntity* entity) { entity->Tick(); });
}

void GameEntityManager::PostTick()
{
    Broadcast([](GameEntity* entity) { entity->PostTick(); });
}

void GameEntityManager::OnGameStart()
{
    Broadcast([](GameEntity* entity) { entity->OnGameStart(); });
}

void GameEntityManager::OnPlayerStart(EPlayers player)
{
    Broadcast([player](GameEntity* entity) { entity->OnPlayerStart(player); });
}

void GameEntityManager::OnChangeActivePlayer(EPlayers newCurrentPlayer)
{
    Broadcast([newCurrentPlayer](GameEntity* entity) { entity->OnChangeActivePlayer(newCurrentPlayer); });
}

void GameEntityManager::OnPreTurnBegin()
{
    Broadcast([](GameEntity* entity) { entity->OnPreTurnBegin(); });
}

void GameEntityManager::OnTurnBegin(U32 timeStamp)
{
    Broadcast([timeStamp](GameEntity* entity) { entity->OnTurnBegin(timeStamp); });
}

void GameEntityManager::OnPreSupplyPhase()
{
    Broadcast([](GameEntity* entity) { entity->OnPreSupplyPhase(); });
}

void GameEntityManager::OnSupplyPhaseBegin()
{
    Broadcast([](GameEntity* entity) { entity->OnSupplyPhaseBegin(); });
}

void GameEntityManager::OnSupplyPhaseEnd()
{
    Broadcast([](GameEntity* entity) { entity->OnSupplyPhaseEnd(); });
}

void GameEntityManager::OnActionPhaseBegin()
{
    Broadcast([](GameEntity* entity) { entity->OnActionPhaseBegin(); });
}

void GameEntityManager::OnActionPhaseEnd()
{
    Broadcast([](GameEntity* entity) { entity->OnActionPhaseEnd(); });
}

void GameEntityManager::OnTurnEnd()
{
    Broadcast([](GameEntity* entity) { entity->OnTurnEnd(); });
}

void GameEntityManager::OnMulliganPhaseBegin()
{
    Broadcast([](GameEntity* entity) { entity->OnMulliganPhaseBegin(); });
}

void GameEntityManager::OnPreCardLeavePlay(Card* card)
{
    Broadcast([card](GameEntity* entity) { entity->OnPreCardLeavePlay(card); });
}

void GameEntityManager::OnKilledInCombat(CardUnit* killed, CardUnit* killer)
{
    Broadcast([killed, killer](GameEntity* entity) { entity->OnKilledInCombat(killed, killer); });
}

void GameEntityManager::OnDiscard(Card* card)
{
    Broadcast([card](GameEntity* entity) { entity->OnDiscard(card); });
}

void GameEntityManager::OnMill(Card* card)
{
    Broadcast([card](GameEntity* entity) { entity->OnMill(card); });
}

void GameEntityManager::OnReturnToHand(Card* card, Cards::Location from)
{
    Broadcast([card, from](GameEntity* entity) { entity->OnReturnToHand(card, from); });
}

void GameEntityManager::OnPreCardToGraveyard(Card* card)
{
    Broadcast([card](GameEntity* entity) { entity->OnPreCardToGraveyard(card); });
}

void GameEntityManager::OnPostCardToGraveyard(Card* card)
{
    Broadcast([card](GameEntity* entity) { entity->OnPostCardToGraveyard(card); });
}

void GameEntityManager::OnPreAttack(Card* attacker, Card* attacked, BattlegroundPosition* position, bool mainTarget)
{
    Broadcast([=](GameEntity* entity) { entity->OnPreAttack(attacker, attacked, position, mainTarget); });
}

void GameEntityManager::OnPostAttack(Card* attacker, Card* attacked, BattlegroundPosition* position, bool mainTarget)
{
    Broadcast([=](GameEntity* entity) { entity->OnPostAttack(attacker, attacked, position, mainTarget); });
}

void GameEntityManager::OnPreDamage(Damage& damage, Card* damaged)
{
    Broadcast([&damage, damaged](GameEntity* entity) { entity->OnPreDamage(damage, damaged); });
}

void GameEntityManager::OnPostDamage(Card* source, Damage& dealt, Damage& requested, Card* damaged)
{
    Broadcast([source, &dealt, &requested, damaged](GameEntity* entity)
              { entity->OnPostDamage(source, dealt, requested, damaged); });
}

void GameEntityManager::OnPostCardRemoved(Card* card, GameEntity* zone)
{
    Broadcast([card, zone](GameEntity* entity) { entity->OnPostCardRemoved(card, zone); });
}

void GameEntityManager::OnPostDeploy(Card* card)
{
    Broadcast([card](GameEntity* entity) { entity->OnPostDeploy(card); });
}

void GameEntityManager::OnPostBuild(Card* card)
{
    Broadcast([card](GameEntity* entity) { entity->OnPostBuild(card); });
}

void GameEntityManager::OnPostMove(Card* card)
{
    Broadcast([card](GameEntity* entity) { entity->OnPostMove(card); });
}

void GameEntityManager::OnPostRelocate(Card* card)
{
    Broadcast([card](GameEntity* entity) { entity->OnPostRelocate(card); });
}

void GameEntityManager::OnPostPlay(Card* card, EPlayers player)
{
    Broadcast([card, player](GameEntity* entity) { entity->OnPostPlay(card, player); });
}

void GameEntityManager::OnPostDraw(Card* card)
{
    Broadcast([card](GameEntity* entity) { entity->OnPostDraw(card); });
}

void GameEntityManager::OnAttachCard(Card* carrier, Card* attached)
{
    Broadcast([carrier, attached](GameEntity* entity) { entity->OnAttachCard(carrier, attached); });
}

void GameEntityManager::OnBeginTransaction()
{
    Broadcast([](GameEntity* entity) { entity->OnBeginTransaction(); });
}

void GameEntityManager::OnCommitTransaction()
{
    Broadcast([](GameEntity* entity) { entity->OnCommitTransaction(); });
}

void GameEntityManager::OnTutorialAck()
{
    Broadcast([](GameEntity* entity) { entity->OnTutorialAck(); });
}

void GameEntityManager::OnScriptedCommandExecution(U32 scriptedCommandCount)
{
    Broadcast([scriptedCommandCount](GameEntity* entity) { entity->OnScriptedCommandExecution(scriptedCommandCount); });
}
