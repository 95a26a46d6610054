// CardTriggerList: the triggers of one card, in the order of its definition,
// with the card's priority stamp (the order in which the board hands events
// to the lists) and the location in which the card must lie for the board to
// register the list. A card owns its definition's list and the lists that
// abilities, counters and executed effects give it. For now it keeps and
// copies the triggers; the board's event dispatch joins with the board's
// trigger registry. Rules thread only.
#pragma once

#include "rulekeep/container/Vector.h"
#include "rulekeep/typesdef/Damage.h"
#include "rulekeep/typesdef/RulesEnums.h"
#include "vimble/core/Types.h"

class Card;
class CardFilter;
class CardTrigger;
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
    // Appends a new trigger owned by this list (the steps are copied).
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

private:
    // The copy, or null when it cannot be allocated.
    CardTrigger* AppendDuplicate(const CardTrigger& trigger);

    Vector<CardTrigger*> m_triggers; // owned
    Card* m_pCard;                   // not owned
    Vimble::U32 m_iPriorityStamp;
    Vimble::S32 m_iDynamic;
    Cards::Location m_eLocation;
};
