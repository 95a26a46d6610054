// GameEntity: the base of every rules object that hears game events (cards,
// zones and the board, damage components, modifier lists, players, rule
// modifiers, tutorial triggers). It gives each a unique id from one of three
// counters, a place in the duel's one broadcast order (priority, stamp,
// parent, id), an active flag that enters it into the GameEntityManager, one
// empty hook per game event, and the computer player's decision set. Used on
// the rules thread only; the id counters are plain statics.
#pragma once

#include "rulekeep/container/Set.h"
#include "rulekeep/dllsupport/QuillApi.h"
#include "rulekeep/entity/DecisionValue.h"
#include "rulekeep/network/IGameCommandParameter.h"
#include "rulekeep/player/EPlayers.h"
#include "rulekeep/typesdef/RulesEnums.h"
#include "vimble/core/Types.h"

class BattlegroundPosition;
class Card;
class CardUnit;
class Damage;
struct TransactionTargetInfoData;

class QUILL_API GameEntity : public IGameCommandParameter
{
public:
    // Argument of the constructor for entities in static storage.
    enum GE_Static
    {
        GE_StaticStorage
    };

    // Evaluation pass of the computer player.
    enum AIPass : Vimble::S32
    {
        AIPass_Early = 0,
        AIPass_Normal = 1,
        AIPass_Late = 2,
    };

    // Priorities of the library's entities; lower hears an event first.
    static constexpr Vimble::S32 Priority_Card = 100;
    static constexpr Vimble::S32 Priority_Player = 110;
    static constexpr Vimble::S32 Priority_Default = 120;
    static constexpr Vimble::S32 Priority_RuleModifier = 130;

    // No priority stamp given yet: after every stamped entity of its priority.
    static constexpr Vimble::U32 NoPriorityStamp = 0xFFFFFFFF;

    using DecisionSet = Set<DecisionValue*, SortDecisionValueContainerFunctor>;

    GameEntity();
    explicit GameEntity(Vimble::S32 priority);
    // A new id; registered when the source is active; no decisions.
    GameEntity(const GameEntity& other);
    virtual ~GameEntity();

    // "GameEntity%u" with the unique id.
    Vimble::VimbleStringA ToString() const override;

    // [Identity]
    Vimble::U32 GetUniqueID() const { return m_iUniqueID; }
    // False for an entity of static storage, which never had an id.
    bool HasUniqueID() const { return m_iUniqueID != Invalid_ID; }
    // The id map keeps the entry of the old id (so does RenewEntityID).
    void SetUniqueID(Vimble::U32 uniqueID) { m_iUniqueID = uniqueID; }
    // A new id from the counter that the priority and the card registry name.
    void RenewEntityID();
    Vimble::U32 GetClientSideUniqueID() const { return m_iClientSideUniqueID; }
    void SetClientSideUniqueID(Vimble::U32 uniqueID) { m_iClientSideUniqueID = uniqueID; }
    // The counters back at their start: ids 1, 10001 and 100001 come next.
    static void ResetUniqueIDs();

    // [Broadcast order]
    Vimble::S32 GetPriority() const { return m_iPriority; }
    // A new value re-sorts the registry (at once, or at the end of the
    // outermost broadcast).
    void SetPriority(Vimble::S32 priority);
    Vimble::U32 GetPriorityStamp() const { return m_iPriorityStamp; }
    virtual void SetPriorityStamp(Vimble::U32 stamp);
    GameEntity* GetParent() const { return m_pParent; }
    // Asks for no re-sort.
    void SetParent(GameEntity* parent) { m_pParent = parent; }

    // [Activity]
    // Registers or unregisters the entity, deferred while a broadcast runs
    // (and unregistering while a game runs).
    virtual void SetActive(bool active);
    bool IsActive() const { return m_bActive; }
    // Clears the flag without telling the registry (the registry's shutdown).
    void ForceDeactivate() { m_bActive = false; }
    // Only marks: the entity lives on and keeps its registration.
    void Destroy() { m_bDestroyed = true; }
    bool IsDestroyed() const { return m_bDestroyed; }

    // [Decisions of the computer player]
    void AddDecision(BattlegroundPosition* position, Card* card, Vimble::F32 value);
    // With 1: the best record, a tie broken by draws of the duel's main random
    // stream. Any other argument is reported and gives the first record.
    const DecisionValue* GetBestDecision(Vimble::U32 n) const;
    BattlegroundPosition* GetBestDecisionPos() const;
    const Card* GetBestDecisionCard() const;
    Vimble::F32 GetBestDecisionValue() const;
    const DecisionSet& GetBestDecisionList() const { return m_bestDecisionList; }
    // Frees every decision and returns true; overrides call it first.
    virtual bool EvaluateUtility(const TransactionTargetInfoData& data, AIPass pass);

    // [Hooks] One per game event, raised by GameEntityManager; empty here.
    virtual void PrePreTick() {}
    virtual void PreTick() {}
    virtual void Tick() {}
    virtual void PostTick() {}
    virtual void OnGameStart() {}
    virtual void OnPlayerStart(EPlayers /*player*/) {}
    virtual void OnChangeActivePlayer(EPlayers /*newCurrentPlayer*/) {}
    virtual void OnPreTurnBegin() {}
    virtual void OnTurnBegin(Vimble::U32 /*timeStamp*/) {}
    virtual void OnPreSupplyPhase() {}
    virtual void OnSupplyPhaseBegin() {}
    virtual void OnSupplyPhaseEnd() {}
    virtual void OnActionPhaseBegin() {}
    virtual void OnActionPhaseEnd() {}
    virtual void OnTurnEnd() {}
    virtual void OnMulliganPhaseBegin() {}
    virtual void OnPreCardLeavePlay(Card* /*card*/) {}
    virtual void OnKilledInCombat(CardUnit* /*killed*/, CardUnit* /*killer*/) {}
    virtual void OnDiscard(Card* /*card*/) {}
    virtual void OnMill(Card* /*card*/) {}
    virtual void OnReturnToHand(Card* /*card*/, Cards::Location /*from*/) {}
    virtual void OnPreCardToGraveyard(Card* /*card*/) {}
    virtual void OnPostCardToGraveyard(Card* /*card*/) {}
    virtual void OnPreAttack(Card* /*attacker*/, Card* /*attacked*/, BattlegroundPosition* /*position*/,
                             bool /*mainTarget*/)
    {
    }
    virtual void OnPostAttack(Card* /*attacker*/, Card* /*attacked*/, BattlegroundPosition* /*position*/,
                              bool /*mainTarget*/)
    {
    }
    virtual void OnPreDamage(Damage& /*damage*/, Card* /*damaged*/) {}
    virtual void OnPostDamage(Card* /*source*/, Damage& /*dealt*/, Damage& /*requested*/, Card* /*damaged*/) {}
    virtual void OnPostCardRemoved(Card* /*card*/, GameEntity* /*zone*/) {}
    virtual void OnPostDeploy(Card* /*card*/) {}
    virtual void OnPostBuild(Card* /*card*/) {}
    virtual void OnPostMove(Card* /*card*/) {}
    virtual void OnPostRelocate(Card* /*card*/) {}
    virtual void OnPostPlay(Card* /*card*/, EPlayers /*player*/) {}
    virtual void OnPostDraw(Card* /*card*/) {}
    virtual void OnAttachCard(Card* /*carrier*/, Card* /*attached*/) {}
    virtual void OnBeginTransaction() {}
    virtual void OnCommitTransaction() {}
    virtual void OnStartIterating() {}
    virtual void OnStopIterating() {}
    virtual void OnTutorialAck() {}
    virtual void OnScriptedCommandExecution(Vimble::U32 /*scriptedCommandCount*/) {}

protected:
    static constexpr Vimble::U32 Invalid_ID = 0;

    // For entities in static storage: no id, no id-map entry, inactive; the
    // priority and the destroyed mark keep the zero of static storage.
    explicit GameEntity(GE_Static);

private:
    friend class GameEntityManager;

    // Reported; copies nothing.
    GameEntity& operator=(const GameEntity& other);

    void FreeDecisions();

    bool m_bActive;
    DecisionSet m_bestDecisionList; // owns its records
    bool m_bDestroyed;
    // Set by the registry once asked to register or unregister the entity:
    // until then none of its lists can hold it, and forgetting it needs no
    // search (modifier lists are made and dropped on every update of a card).
    bool m_bKnownToRegistry;
    Vimble::S32 m_iPriority;
    Vimble::U32 m_iPriorityStamp;
    Vimble::U32 m_iUniqueID;
    Vimble::U32 m_iClientSideUniqueID;
    GameEntity* m_pParent; // not owned

    static Vimble::U32 m_iTemplateCardUniqueIDCount;
    static Vimble::U32 m_iInstanceCardUniqueIDCount;
    static Vimble::U32 m_iMiscUniqueIDCount;
};
