// CardTrigger: one trigger of a card: the game event it listens for (its
// type), the side and damage flags that must match, an optional card filter,
// and the steps it queues as a triggered transaction when it goes off. Held
// and owned by a CardTriggerList, which decides when its event concerns it;
// going off queues a triggered transaction for the current player. Rules
// thread only.
#pragma once

#include "rulekeep/card/CardFilter.h"
#include "rulekeep/player/EPlayers.h"
#include "rulekeep/typesdef/Damage.h"
#include "rulekeep/typesdef/RulesEnums.h"
#include "rulekeep/typesdef/TargetInfoList.h"
#include "vimble/core/Types.h"
#include "vimble/pattern/RefCountedPtr.h"

class Card;
class CardTriggerList;
class PlayerTransaction;

class CardTrigger
{
public:
    // Copies the steps; the filter (made with QUILL_NEW, or null) is shared
    // with the trigger's copies, and the last of them frees it.
    CardTrigger(CardTriggerList* owner, Vimble::S32 type, const TargetInfoList& targetInfos, Targets::Side side,
                Damage::Flags include, Damage::Flags exclude, CardFilter* filter, bool oncePerTurn,
                bool oncePerTransaction);
    CardTrigger(const CardTrigger&) = delete;
    CardTrigger& operator=(const CardTrigger&) = delete;
    ~CardTrigger();

    // A new trigger of the same owner and data, not activated; null when it
    // cannot be allocated.
    CardTrigger* Duplicate() const;

    // Binds the steps to the card.
    void SetCard(Card* card);
    void ClearInput();
    void ResetActivation();
    // Side 0 accepts any pair, 1 the same player twice, any other value two
    // different players.
    bool IsSideValid(EPlayers first, EPlayers second) const;
    // Goes off for source: nothing when it went off this turn and goes off
    // once per turn, when it went off in the transaction under way (or, with
    // none under way, since its reset) and goes off once per transaction, or
    // when its filter refuses source (a null
    // source always) against the list's card. Otherwise it is marked and the
    // current player queues a triggered transaction of the list's card with
    // the trigger's steps.
    void Activate(Card* source);

    Vimble::S32 GetType() const { return m_type; }
    CardTriggerList* GetOwnerList() const { return m_pOwnerList; }
    void SetOwnerList(CardTriggerList* owner) { m_pOwnerList = owner; }
    Damage::Flags GetIncludeFlags() const { return m_includeFlags; }
    Damage::Flags GetExcludeFlags() const { return m_excludeFlags; }
    const TargetInfoList& GetTargetInfos() const { return m_targetInfos; }
    const CardFilter* GetCardFilter() const { return m_pCardFilter.Get(); }
    Targets::Side GetSide() const { return m_side; }
    bool IsOncePerTurn() const { return m_bOncePerTurn; }
    bool IsOncePerTransaction() const { return m_bOncePerTransaction; }
    TargetInfoList& GetTargetInfos() { return m_targetInfos; }
    bool IsActivated() const { return m_bActivated; }

private:
    CardTriggerList* m_pOwnerList; // not owned
    Vimble::S32 m_type;
    TargetInfoList m_targetInfos;
    Targets::Side m_side;
    Damage::Flags m_includeFlags;
    Damage::Flags m_excludeFlags;
    Vimble::RefCountedPtr<CardFilter> m_pCardFilter; // shared with the trigger's copies
    bool m_bOncePerTurn;
    bool m_bActivated;
    bool m_bOncePerTransaction;
    PlayerTransaction* m_pLastTransaction;
};
