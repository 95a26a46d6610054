// CardModifierList: the modifiers of one card, which fold into its effective
// values. Every card carries three: its own list (active with the card, so
// its turn and damage hooks expire modifiers), its effective list rebuilt each
// game step, and the copy that its CardInfo shows the host. For now it holds
// the owner card (also its GameEntity parent, so the list hears events right
// after its card), the expire-on-events switch, and the ability and play-effect
// modifiers as marks that the board's reach rules ask; the modifier records
// join with their kinds. Rules thread only.
#pragma once

#include "rulekeep/card/cardmodifiers/CardModifier_PlayEffect.h"
#include "rulekeep/container/Vector.h"
#include "rulekeep/dllsupport/QuillApi.h"
#include "rulekeep/entity/GameEntity.h"
#include "rulekeep/typesdef/AbilityDef.h"
#include "rulekeep/typesdef/RulesEnums.h"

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

    // [Abilities and play effects] Their modifiers as marks with a duration
    // (an ability may also be removed); the records of every kind replace them.
    void AddAbilityModifier(EAbility ability, Cards::Duration duration, bool remove);
    void AddPlayEffectModifier(CardModifier_PlayEffect::PlayEffect playEffect, Cards::Duration duration);
    // A modifier gives the ability and none removes it (skipStatic: Static
    // ones do not count).
    bool HasAbility(EAbility ability, bool skipStatic) const;
    bool HasPlayEffect(CardModifier_PlayEffect::PlayEffect playEffect, bool skipStatic) const;

protected:
    // An empty list in static storage that new lists may be copied from.
    explicit CardModifierList(GE_Static);

private:
    struct AbilityMark
    {
        EAbility m_eAbility;
        Cards::Duration m_eDuration;
        bool m_bRemove;
    };
    struct PlayEffectMark
    {
        CardModifier_PlayEffect::PlayEffect m_ePlayEffect;
        Cards::Duration m_eDuration;
    };

    Card* m_pCard; // not owned
    bool m_bExpireOnEvents;
    Vector<AbilityMark> m_Abilities;
    Vector<PlayEffectMark> m_PlayEffects;
};
