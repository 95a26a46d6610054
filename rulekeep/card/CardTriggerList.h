// CardTriggerList: the triggers of one card, in the order of its definition,
// with the card's priority stamp (the order in which the board hands events
// to the lists) and the location in which the card must lie for the board to
// register the list. A card owns its definition's list and the lists that
// abilities, counters and executed effects give it. The board hands each
// game event to every registered list, which tells each of its triggers that
// the event concerns (by the trigger's type, side and damage flags) what set
// it off, and lets it go off. Rules thread only.
//
// Index: [Triggers] [Dispatch]
#pragma once

#include "rulekeep/container/Vector.h"
#include "rulekeep/player/EPlayers.h"
#include "rulekeep/typesdef/Damage.h"
#include "rulekeep/typesdef/RulesEnums.h"
#include "vimble/core/Types.h"

class BattlegroundPosition;
class Card;
class CardFilter;
class CardTrigger;
class Damage;
class TargetInfoList;

class CardTriggerList
{
public:
    static constexpr Vimble::U32 NoPriorityStamp = 0xFFFFFFFF;

    CardTriggerList();
    explicit CardTriggerList(Card* card);
    // Each trigger duplicated with this list as its owner and bound to the
    // other's card; stamp, dynamic mark and location copied.
    CardTriggerList(const CardTriggerList& other);
    CardTriggerList& operator=(const CardTriggerList&) = delete;
    virtual ~CardTriggerList();

    // Deletes every trigger.
    void Clear();
    // Appends a new trigger owned by this list (the steps are copied). The
    // trigger shares filter (a heap filter or null) with its copies; the last
    // of them frees it.
    void AddTrigger(Vimble::S32 type, const TargetInfoList& targetInfos, Targets::Side side, Damage::Flags include,
                    Damage::Flags exclude, CardFilter* filter, bool oncePerTurn, bool oncePerTransaction);
    // Appends a duplicate of each of the other's triggers, bound to this
    // list's card.
    void AppendTriggers(const CardTriggerList& other);

    // The card, and the steps of every trigger bound to it.
    void SetCard(Card* card);
    Card* GetCard() const { return m_pCard; }
    void ClearInput();

    void SetPriorityStamp(Vimble::U32 stamp) { m_iPriorityStamp = stamp; }
    Vimble::U32 GetPriorityStamp() const { return m_iPriorityStamp; }
    // Given to the card by an executed effect.
    void SetDynamic(bool dynamic) { m_iDynamic = dynamic ? 1 : 0; }
    bool IsDynamic() const { return m_iDynamic != 0; }
    void SetLocation(Cards::Location location) { m_eLocation = location; }
    Cards::Location GetLocation() const { return m_eLocation; }
    const Vector<CardTrigger*>& GetTriggers() const { return m_triggers; }

    // [Dispatch] One per board event; each visits the triggers in order and
    // lets go off those the event concerns. OnTurnBegin first resets every
    // trigger. primary: the first target of an attack.
    void OnTurnBegin(Vimble::U32 timeStamp);
    void OnActionPhaseBegin();
    void OnActionPhaseEnd();
    void OnSupplyPhaseBegin();
    void OnSupplyPhaseEnd();
    void OnTurnEnd();
    void OnPostDeploy(Card* deployed);
    void OnPostMove(Card* moved);
    void OnPostRelocate(Card* relocated);
    void OnPostPlay(Card* played, EPlayers player);
    void OnPreCardLeavePlay(Card* card);
    void OnDiscard(Card* card);
    void OnMill(Card* card);
    void OnReturnToHand(Card* card, Cards::Location from);
    void OnPreCardToGraveyard(Card* card);
    void OnPostCardToGraveyard(Card* card);
    void OnPreAttack(Card* attacker, Card* target, BattlegroundPosition* position, bool primary);
    void OnPostAttack(Card* attacker, Card* target, BattlegroundPosition* position, bool primary);
    void OnPostDamage(Card* source, Damage& damage, Damage& unprocessed, Card* damaged);
    void OnAttachCard(Card* parent, Card* child);

private:
    // What a trigger that goes off writes into its steps before it goes off.
    struct Marks
    {
        Card* m_pTarget = nullptr;
        bool m_bTarget = false;
        BattlegroundPosition* m_pPosition = nullptr;
        bool m_bPosition = false;
        const Damage* m_pValue = nullptr; // its amount, as an add operator

        // The card that set the trigger off; with its cell, or another.
        static Marks Of(Card* target);
        static Marks Of(Card* target, BattlegroundPosition* position);
    };
    // Writes the marks into the trigger's steps and lets it go off for source.
    static void Fire(CardTrigger& trigger, const Marks& marks, Card* source);
    // Fires, with the marks and for source, each trigger in order for which
    // fires(trigger) holds.
    template <class Fires> void FireEach(const Marks& marks, Card* source, Fires fires);
    // Fires, for source, every trigger of the phase event's type whose side
    // holds for the current player.
    void OnPhaseEvent(Vimble::S32 type);
    // The card's board position (its parent's for an attached card).
    BattlegroundPosition* GetReferencePosition() const;

    // The copy, or null when it cannot be allocated.
    CardTrigger* AppendDuplicate(const CardTrigger& trigger);

    Vector<CardTrigger*> m_triggers; // owned
    Card* m_pCard;                   // not owned
    Vimble::U32 m_iPriorityStamp;
    Vimble::S32 m_iDynamic;
    Cards::Location m_eLocation;
};
