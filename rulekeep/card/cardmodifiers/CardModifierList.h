// CardModifierList: the modifiers of one card, which fold into its effective
// values. Every card carries three: its own list (active with the card, so
// its turn and damage hooks expire modifiers), its effective list rebuilt each
// game step, and the copy that its CardInfo shows the host. For now it holds
// the owner card (also its GameEntity parent, so the list hears events right
// after its card) and the expire-on-events switch; the modifiers join with
// their kinds. Rules thread only.
#pragma once

#include "rulekeep/dllsupport/QuillApi.h"
#include "rulekeep/entity/GameEntity.h"

class Card;

class QUILL_API CardModifierList : public GameEntity
{
public:
    CardModifierList();
    // A new entity (not a copy of the other's entity data) with the other's
    // card and switch.
    CardModifierList(const CardModifierList& other);
    // Binds to the other's card and copies its switch; the entity stays.
    CardModifierList& operator=(const CardModifierList& other);
    ~CardModifierList() override;

    // Same card and switch.
    bool operator==(const CardModifierList& other) const;
    bool operator!=(const CardModifierList& other) const { return !(*this == other); }

    Card* GetCard() const { return m_pCard; }
    // The card also becomes the list's parent entity.
    void SetCard(Card* card);

    // Whether the turn and damage hooks expire modifiers (true at construction).
    bool GetExpireOnEvents() const { return m_bExpireOnEvents; }
    void SetExpireOnEvents(bool expire) { m_bExpireOnEvents = expire; }

protected:
    // An empty list in static storage that new lists may be copied from.
    explicit CardModifierList(GE_Static);

private:
    Card* m_pCard; // not owned
    bool m_bExpireOnEvents;
};
