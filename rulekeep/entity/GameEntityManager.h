// GameEntityManager: the registry of the duel's active game entities and the
// only road by which game events reach them. It keeps the active entities in
// one order fixed by priority, stamp, parent and unique id, so that both peers
// of a duel and a replay hear each event in the same order; changes that would
// disturb a running broadcast wait for the end of the outermost one. It also
// maps unique ids to entities. A dynamic singleton made on first use and
// destroyed at the end of every match (Shutdown). Rules thread only: the lock
// guards the lists, broadcasts and the id counters are not guarded.
#pragma once

#include "rulekeep/container/Vector.h"
#include "rulekeep/player/EPlayers.h"
#include "rulekeep/typesdef/RulesEnums.h"
#include "vimble/container/VimbleMap.h"
#include "vimble/core/Types.h"
#include "vimble/pattern/DynamicSingleton.h"
#include "vimble/thread/CriticalSection.h"

class BattlegroundPosition;
class Card;
class CardUnit;
class Damage;
class GameEntity;

// The broadcast order: a before b at the first rule that tells them apart:
// lower priority (signed), lower stamp (unsigned, so no stamp comes last),
// then with the same parent (or none) the lower unique id, with two different
// parents the parents' order, and with one parent only the one with a parent.
struct SortGameEntityFunctor
{
    bool operator()(const GameEntity* a, const GameEntity* b) const;
};

class GameEntityManager
{
    VIMBLE_DECLARE_DYNAMIC_SINGLETON(GameEntityManager);

public:
    GameEntityManager();
    ~GameEntityManager();
    GameEntityManager(const GameEntityManager&) = delete;
    GameEntityManager& operator=(const GameEntityManager&) = delete;

    // The manager when it exists; never makes one.
    static GameEntityManager* GetExisting();
    // End of a match: every registered entity is force-deactivated, the lists
    // and the id map are emptied, the id counters reset, the manager freed.
    // Refused (reported) inside a broadcast.
    static void Shutdown();

    // [Registration] allowDeferral lets a change wait for the end of the
    // outermost broadcast (and, for a removal, for the end of the next
    // broadcast while a game runs).
    void RegisterEntity(GameEntity* entity, bool allowDeferral);
    void UnregisterEntity(GameEntity* entity, bool allowDeferral);
    // In the registry itself; the pending lists are not looked at.
    bool IsRegisteredEntity(const GameEntity* entity) const;
    // At once, or at the end of the outermost broadcast.
    void SortEntities();
    // A deleted entity leaves the registry, both pending lists and every id
    // entry naming it, without disturbing a running walk.
    void ForgetEntity(GameEntity* entity);

    const Vector<GameEntity*>& GetEntities() const { return m_entities; }
    const Vector<GameEntity*>& GetEntitiesToAdd() const { return m_entitiesToAdd; }
    const Vector<GameEntity*>& GetEntitiesToRemove() const { return m_entitiesToRemove; }
    bool IsIterating() const { return m_iCurrentlyIteratingLock > 0; }

    // [Ids] An entry replaces any entry of the same id.
    void RegisterUniqueID(Vimble::U32 uniqueID, GameEntity* entity);
    void UnregisterUniqueID(Vimble::U32 uniqueID);
    // The entity of an id, or null for an id that names none.
    GameEntity* GetEntityFromUniqueID(Vimble::U32 uniqueID);

    // [Broadcasts] Each calls its hook on every registered entity in order,
    // bracketed by OnStartIterating and OnStopIterating; PrePreTick alone goes
    // without the bracket and applies no pending change.
    void PrePreTick();
    void PreTick();
    void Tick();
    void PostTick();
    void OnGameStart();
    void OnPlayerStart(EPlayers player);
    void OnChangeActivePlayer(EPlayers newCurrentPlayer);
    void OnPreTurnBegin();
    void OnTurnBegin(Vimble::U32 timeStamp);
    void OnPreSupplyPhase();
    void OnSupplyPhaseBegin();
    void OnSupplyPhaseEnd();
    void OnActionPhaseBegin();
    void OnActionPhaseEnd();
    void OnTurnEnd();
    void OnMulliganPhaseBegin();
    void OnPreCardLeavePlay(Card* card);
    void OnKilledInCombat(CardUnit* killed, CardUnit* killer);
    void OnDiscard(Card* card);
    void OnMill(Card* card);
    void OnReturnToHand(Card* card, Cards::Location from);
    void OnPreCardToGraveyard(Card* card);
    void OnPostCardToGraveyard(Card* card);
    void OnPreAttack(Card* attacker, Card* attacked, BattlegroundPosition* position, bool mainTarget);
    void OnPostAttack(Card* attacker, Card* attacked, BattlegroundPosition* position, bool mainTarget);
    void OnPreDamage(Damage& damage, Card* damaged);
    void OnPostDamage(Card* source, Damage& dealt, Damage& requested, Card* damaged);
    void OnPostCardRemoved(Card* card, GameEntity* zone);
    void OnPostDeploy(Card* card);
    void OnPostBuild(Card* card);
    void OnPostMove(Card* card);
    void OnPostRelocate(Card* card);
    void OnPostPlay(Card* card, EPlayers player);
    void OnPostDraw(Card* card);
    void OnAttachCard(Card* carrier, Card* attached);
    void OnBeginTransaction();
    void OnCommitTransaction();
    void OnTutorialAck();
    void OnScriptedCommandExecution(Vimble::U32 scriptedCommandCount);

private:
    // The place of one running walk over m_entities; registry changes made
    // during the walk move it so that no entity is skipped or heard twice.
    struct Walk
    {
        Vimble::S32 m_iIndex;
        Walk* m_pOuter;
    };

    template <class Hook> void Broadcast(Hook hook);
    template <class Hook> void WalkEntities(Hook hook);
    void StartIterating();
    void StopIterating();
    void ApplyPendingChanges();
    void InsertSorted(GameEntity* entity);
    void EraseAt(Vimble::U32 index);

    Vimble::CriticalSection m_lock;
    int m_iCurrentlyIteratingLock;
    Vector<GameEntity*> m_entities;
    Vector<GameEntity*> m_entitiesToRemove;
    Vector<GameEntity*> m_entitiesToAdd;
    Vimble::VimbleMap<Vimble::U32, GameEntity*> m_entitiesByUniqueID;
    bool m_bSortPending;
    Walk* m_pInnermostWalk;
};
