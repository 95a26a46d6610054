// CardModifierList: the modifiers of one card, which the list owns, orders by
// priority and folds into the card's effective values (cost, attack,
// retaliation, hit points, levels, ability values, counters, sub-types,
// damage changes, play and global effects). Every card carries three: its own
// list, active with the card, whose turn and damage hooks expire timed
// modifiers; its effective list, rebuilt each game step from the own list and
// everything that acts on the card; and the copy that its CardInfo shows the
// host. A GameEntity whose parent is the owner card. Rules thread only.
//
// Index: [Construction] [Adding] [Removing] [Priorities] [Values]
//        [Abilities and effects] [Counters] [Reading] [Hooks]
#pragma once

#include "rulekeep/card/cardmodifiers/CardModifier.h"
#include "rulekeep/card/cardmodifiers/CardModifier_Counter.h"
#include "rulekeep/card/cardmodifiers/CardModifier_GlobalEffect.h"
#include "rulekeep/card/cardmodifiers/CardModifier_PlayEffect.h"
#include "rulekeep/container/Vector.h"
#include "rulekeep/dllsupport/QuillApi.h"
#include "rulekeep/entity/GameEntity.h"
#include "rulekeep/typesdef/AbilityDef.h"
#include "rulekeep/typesdef/Damage.h"
#include "rulekeep/typesdef/IntOperator.h"
#include "rulekeep/typesdef/Level.h"
#include "rulekeep/typesdef/RulesEnums.h"

#include <rapidxml.hpp>

class Card;
class CardFilter;

class QUILL_API CardModifierList : public GameEntity
{
public:
    using ModifierVector = Vector<CardModifier*>;

    // The priority bands: the owner card's own modifiers lie below the first.
    static constexpr Vimble::U32 OTHER_STATIC_MODIFIER_PRIORITY_LEVEL = 10000;
    static constexpr Vimble::U32 OTHER_MODIFIER_PRIORITY_LEVEL = 100000;
    static constexpr Vimble::U32 EVALUATE_LAST_MODIFIER_PRIORITY_LEVEL = 1000000;
    // The count of RemoveCounter that removes the counters themselves.
    static constexpr Vimble::S32 AllCounters = 2147483647;

    // [Construction]
    // An inactive entity without modifiers or owner; expires on events.
    CardModifierList();
    // A new entity with duplicates of the other's modifiers, in order, its
    // owner (also as parent) and its expiry switch.
    CardModifierList(const CardModifierList& other);
    // Destroys the own modifiers, appends duplicates of the other's, takes its
    // owner (SetCard) and its switch. Assigning a list to itself changes nothing.
    CardModifierList& operator=(const CardModifierList& other);
    ~CardModifierList() override;

    // Same owner, switch and number of modifiers, each IsEqual to the other's
    // at the same place.
    bool operator==(const CardModifierList& other) const;
    bool operator!=(const CardModifierList& other) const { return !(*this == other); }

    const ModifierVector& GetModifiers() const { return m_modifiers; }
    bool HasModifiers() const { return !m_modifiers.IsEmpty(); }
    Card* GetCard() const { return m_pCard; }
    // Modifiers whose effect card is the current owner (or none) take the new
    // one; the card also becomes the list's parent entity.
    void SetCard(Card* card);
    // Whether the turn and damage hooks expire modifiers (true at construction).
    bool GetExpireOnEvents() const { return m_bExpireOnEvents; }
    void SetExpireOnEvents(bool expire) { m_bExpireOnEvents = expire; }

    // [Adding] Each appends a new modifier of its kind; one that cannot be
    // allocated is not added. The parameters are those of the kind.
    // Takes ownership; null is ignored.
    void AddModifier(CardModifier* modifier);
    void AddCostModifier(IntOperator value, Cards::Duration duration, Card* effectCard, EAbility ownerAbility,
                         bool persistUntilDuration, bool evaluateLast);
    void AddLevelModifier(IntOperator value, Vimble::S32 levelType, Cards::Duration duration, Card* effectCard,
                          EAbility ownerAbility, bool persistUntilDuration, bool evaluateLast);
    void AddAttackModifier(IntOperator value, Cards::Duration duration, Card* effectCard, EAbility ownerAbility,
                           bool persistUntilDuration, bool evaluateLast);
    void AddRetaliateModifier(IntOperator value, Cards::Duration duration, Card* effectCard, EAbility ownerAbility,
                              bool persistUntilDuration, bool evaluateLast);
    void AddMaxHpModifier(IntOperator value, Cards::Duration duration, Card* effectCard, EAbility ownerAbility,
                          bool persistUntilDuration, bool evaluateLast);
    void AddDamageModifier(IntOperator value, Damage::Flags includeFlags, Damage::Flags excludeFlags, bool reverse,
                           Cards::Duration duration, Card* effectCard, Vimble::S32 side, EAbility ownerAbility,
                           bool persistUntilDuration, bool evaluateLast);
    void AddAbilityValueModifier(EAbility ability, IntOperator value, Cards::Duration duration, Card* effectCard,
                                 EAbility ownerAbility, bool persistUntilDuration, bool evaluateLast);
    void AddGlobalEffectModifier(CardModifier_GlobalEffect::GlobalEffect globalEffect, Cards::Duration duration,
                                 Card* effectCard, CardFilter* filter, EAbility ownerAbility, Vimble::S32 valueSource,
                                 IntOperator value, bool persistUntilDuration, bool evaluateLast);
    void AddSubTypeModifier(Unit::Type subType, Cards::Duration duration, Card* effectCard, EAbility ownerAbility,
                            bool persistUntilDuration, bool evaluateLast);
    // A Ward equal to one already in the list is not added.
    void AddPlayEffectModifier(CardModifier_PlayEffect::PlayEffect playEffect, IntOperator value,
                               Cards::Duration duration, Card* effectCard, CardFilter* filter, EAbility ownerAbility,
                               bool persistUntilDuration, bool evaluateLast);
    void AddAbilityModifier(EAbility ability, Cards::Duration duration, Card* effectCard, bool remove,
                            EAbility ownerAbility, bool persistUntilDuration, bool evaluateLast);
    void AddAbilityModifier(EAbility ability, Vimble::U32 variableBinding, IntOperator value, Cards::Duration duration,
                            Card* effectCard, bool remove, EAbility ownerAbility, bool persistUntilDuration,
                            bool evaluateLast);
    // Duplicates of the other's modifiers, in order.
    void AppendCopies(const CardModifierList& other);
    // The same, each copy taking duration, effect card and persistence (its
    // evaluate-last flag stays).
    void AppendCopies(const CardModifierList& other, Cards::Duration duration, Card* effectCard,
                      bool persistUntilDuration);

    // [Removing] Erasing destroys the modifier, then detaches its effect card
    // when that card is attached to another and sends it to its detach target.
    // The list is changed before any card moves, so a removal that a move
    // sets off again finds it consistent.
    // all: every modifier, detaching nothing. Otherwise every modifier whose
    // duration is not Static is erased.
    void Clear(bool all);
    // Erases every modifier of that duration; true when there was one.
    bool RemoveModifiersWithDuration(Cards::Duration duration);
    // Erases the modifier at index; answers the index of the one that followed.
    Vimble::U32 EraseModifier(Vimble::U32 index);
    // Every ability modifier of the ability and every modifier that the
    // ability produced are destroyed (no detaching).
    void RemoveAbility(EAbility ability);
    // RemoveAbility, in increasing order, for each ability that a Remove
    // modifier names.
    void RemoveCancelledAbilities();

    // [Priorities]
    // ComputePriorities, then SortByPriority.
    void UpdatePriorities();
    // The owner card's modifiers from 0, static modifiers of other cards from
    // 10000, other modifiers from 100000, evaluate-last ones from 1000000, each
    // band in the order of the effect cards' priority stamps. A value out of
    // its band is reported and stored all the same. A modifier without an
    // effect card counts as the owner card's.
    void ComputePriorities();
    // Ascending effect-card stamp, then ascending priority, with the
    // framework sort.
    void SortByEffectCardStamp();
    void SortByPriority();
    // Marks every modifier evaluate-last.
    void EvaluateAllLast();

    // [Values] Each walks the list in order and applies the modifiers of its
    // kind to the running value, unclamped.
    Vimble::S32 GetCost(Vimble::S32 base) const;
    Vimble::S32 GetAttack(Vimble::S32 base) const;
    Vimble::S32 GetRetaliate(Vimble::S32 base) const;
    Vimble::S32 GetMaxHp(Vimble::S32 base) const;
    // Each level modifier on the requirement its level type names; a type
    // outside 0-2 is reported and skipped.
    Cards::Level GetLevels(const Cards::Level& levels) const;
    // The summed values of the ability's modifiers (0 at once when one removes
    // it), then its ability-value modifiers. Asked of a flag ability it is
    // reported and still computed.
    Vimble::S32 GetIntAbilityValue(EAbility ability) const;
    // The unit-type bits of every sub-type modifier.
    Unit::Type GetSubTypes() const;
    // Changes the damage by the damage modifiers whose flags and side match;
    // the amount is stored at 0 or above.
    void ApplyDamageModifiers(Damage& damage) const;
    // Minus the summed adding values of the damage modifiers whose include
    // flags are exactly flags and that exclude nothing.
    Vimble::S32 GetDamageReduction(Damage::Flags flags) const;
    bool HasDamageModifier(bool excludeStatic) const;
    // The first modifier of that kind and duration, or null.
    const CardModifier* FindModifier(CardModifier::Type type, Cards::Duration duration) const;
    bool HasModifierFromCard(const Card* card) const;

    // [Abilities and effects]
    // A modifier gives the ability and the first one met does not remove it
    // (excludeStatic: Static ones are not looked at).
    bool HasAbility(EAbility ability, bool excludeStatic) const;
    // The same over the Static ability modifiers only.
    bool HasStaticAbilityModifier(EAbility ability) const;
    // One modifier per ability that the list gives, in increasing ability
    // order: of several, a later one wins when it is Static, or when the
    // kept one is not and the later one's effect card (the owner without one)
    // has the lower priority stamp. An ability that a modifier removes has
    // none.
    void GetWinningAbilities(Vector<const CardModifier_Ability*>& winners) const;
    // The first play-effect modifier of that kind that applies to card. A
    // filtered kind applies when its filter accepts the card against the owner
    // card, or else against the modifier's effect card; without a filter it
    // applies to every card, and with one never to a null card.
    const CardModifier_PlayEffect* HasPlayEffect(CardModifier_PlayEffect::PlayEffect playEffect, const Card* card,
                                                 bool excludeStatic) const;
    // A global effect of that kind applies to card: unless card is in play and
    // warded against the modifier's effect card, and for a filtered kind when
    // the filter accepts card against the owner card. A null card takes every
    // modifier of the kind.
    bool HasGlobalEffect(CardModifier_GlobalEffect::GlobalEffect globalEffect, const Card* card) const;
    // Appends every such modifier, in list order (not owned).
    void GetGlobalEffects(CardModifier_GlobalEffect::GlobalEffect globalEffect, const Card* card,
                          Vector<const CardModifier*>& out) const;

    // [Counters]
    // Nothing on an owner with CannotPutCounter; otherwise the first counter
    // of that type (of any type for Any) grows by count, or a new one is
    // appended (never for Any). A list without an owner takes counters.
    void AddCounter(CardModifier_Counter::CounterType type, Vimble::S32 count, EAbility ownerAbility);
    // Counters of that type (every type for Any) lose count, staying even at
    // 0; AllCounters removes them.
    void RemoveCounter(CardModifier_Counter::CounterType type, Vimble::S32 count);
    // The summed counts of the counters whose type shares a bit with mask.
    Vimble::S32 GetCounter(CardModifier_Counter::CounterType mask) const;

    // [Reading] Every child element named exactly "Ability" of a card or
    // effect element, in document order, through ParseAbility.
    void ReadAbilities(rapidxml::xml_node<char>* element, bool attachTemplate);
    // One "Ability" element: a Static ability modifier of the list's card
    // (its own ability as owner ability); returns 0. An unknown ability is
    // logged as a warning and adds nothing.
    Vimble::S32 ParseAbility(rapidxml::xml_node<char>* abilityElement, bool attachTemplate);

    // [Hooks] Expire timed modifiers (see the source); each marks the owner
    // for an update when it removed something.
    void OnTurnBegin(Vimble::U32 timeStamp) override;
    void OnTurnEnd() override;
    void OnPreCardLeavePlay(Card* card) override;
    void OnPostDamage(Card* source, Damage& dealt, Damage& requested, Card* damaged) override;
    void OnPostDeploy(Card* card) override;
    void OnPostPlay(Card* card, EPlayers player) override;

    // An empty list outside the entity registry (no id, never ticked): in
    // static storage for new lists to copy, or a scratch list of a
    // computation.
    explicit CardModifierList(GE_Static);

private:
    // Destroys the modifier at index and erases it; answers its effect card.
    Card* TakeModifier(Vimble::U32 index);
    // Destroys every modifier for which erase holds, then detaches their
    // effect cards; true when one was erased.
    template <class Predicate> bool EraseModifiersWhere(Predicate erase);
    // The effect card of an erased modifier falls off its parent.
    static void DetachEffectCard(Card* effectCard);
    // Destroys every modifier, detaching nothing.
    void DestroyAll();
    // Marks the owner card for an update when removed is true.
    void MarkOwner(bool removed) const;
    bool IsOwnerControllerCurrentPlayer() const;

    ModifierVector m_modifiers; // owned, in evaluation order
    Card* m_pCard;              // not owned
    bool m_bExpireOnEvents;
};
