// CardEffects::Effect: what one step of a card does to its targets: one flag
// per kind of effect (several may be set; the executor applies each), the
// parameters some kinds need, the amount, the duration and the card modifiers
// it applies. Held by value in the TargetInfo that chooses the targets and
// filled from the step's "Effect" elements. Members are named after their
// keywords. Rules thread only; the host reads it through TargetInfo::GetEffects.
#pragma once

#include "rulekeep/card/CardFilter.h"
#include "rulekeep/card/cardeffect/choiceeffect/ChoiceEffect.h"
#include "rulekeep/card/cardmodifiers/CardModifierList.h"
#include "rulekeep/card/cardmodifiers/CardModifier_Counter.h"
#include "rulekeep/card/cardmodifiers/CardModifier_GlobalEffect.h"
#include "rulekeep/card/cardmodifiers/CardModifier_PlayEffect.h"
#include "rulekeep/dllsupport/QuillApi.h"
#include "rulekeep/typesdef/AbilityDef.h"
#include "rulekeep/typesdef/Damage.h"
#include "rulekeep/typesdef/IntOperator.h"
#include "rulekeep/typesdef/RulesEnums.h"
#include "vimble/core/Types.h"
#include "vimble/pattern/RefCountedPtr.h"

class Card;
class TargetInfo;

namespace CardEffects
{
// Where an amount comes from (ValueSource, PlayFakeAdditionalCostSource).
enum ValueSourceType : Vimble::S32
{
    ValueSource_Value = 0,      // the IntOperator of the record
    ValueSource_Trigger = 1,    // the value of the trigger that started the list
    ValueSource_Variable1 = 10, // 10 to 17: the step's variables 1 to 8
    ValueSource_Variable8 = 17,
};

class QUILL_API Effect
{
    // The value of source for card, else written.
    IntOperator ValueFrom(Vimble::S32 source, const IntOperator& written, Card* card) const;

public:
    // For the step that holds the record and its owner card (may be null).
    Effect(TargetInfo* targetInfo, Card* card);
    // Every field; the card filter is shared with the other record.
    Effect(const Effect& other);
    Effect& operator=(const Effect& other);
    ~Effect();

    // Back to the defaults, but for the sub-type, the choice record, the
    // value and fake additional cost, the modifiers and the step.
    void Initialize();
    // The modifiers' card.
    void SetCard(Card* card);
    TargetInfo* GetTargetInfo() const { return m_pTargetInfo; }
    void SetTargetInfo(TargetInfo* targetInfo) { m_pTargetInfo = targetInfo; }
    // The "Value" for one card: the trigger's value, the step's (else the
    // card's) variable evaluated for the card and the step's controller, or
    // the written operator.
    IntOperator GetValue(Card* card) const;
    // The "PlayFakeAdditionalCost" by the same rule.
    IntOperator GetFakeAdditionalCostValue(Card* card) const;
    // Lays the record's modifier kinds on list (normally target's own list)
    // with source as their effect card, in a fixed order: global effect, the
    // record's modifiers, level, hit points, attack, cost, damage,
    // retaliation, sub-type, play effect, ability value. Nothing without a
    // target. UntilYourNextTurn becomes UntilEnemyNextTurn on an enemy card.
    void ApplyModifiers(CardModifierList& list, Card* source, Card* target) const;

    const ::CardFilter* GetCardFilter() const { return CardFilter.Get(); }
    // Shares the filter (null drops it).
    void SetCardFilter(::CardFilter* filter) { CardFilter = Vimble::RefCountedPtr<::CardFilter>(filter); }

    bool AdjacentMovement;
    bool MoveFromLastKnownParent;
    Targets::Side AdjacentMovementSide;
    bool Banish;
    bool CancelAttack;
    bool Cleanse;
    bool Clone;
    bool EpicEnrage;
    bool GiveControl;
    bool GlobalEffect;
    bool Kill;
    bool Move; // set by the player's attack-and-move transaction only
    bool Play;
    bool PlayEffect;
    bool PlayFree;
    bool Look;
    bool LookRevealToOther;
    bool SwapWithLastTarget;
    bool Relocate;
    bool RestoreAttack;
    bool RestoreMove;
    bool Attack; // set by the player's attack transactions only
    bool Deploy;
    bool Build;
    bool AddCounter;
    bool RemoveCounter;
    bool AutoAttack;
    bool Damage;
    bool DetachLocation;
    bool Draw;
    bool ExtraTurn;
    bool GainResources;
    bool GainResourcesProd;
    bool Heal;
    bool IncreaseLevel;
    bool MaxHp;
    bool ModifyAbilityValue;
    bool ModifyAttack;
    bool ModifyCost;
    bool ModifyDamage;
    bool ModifySubType;
    bool ModifyRetaliate;
    bool Reverse;
    ::Damage::Flags DamageFlags; // 0: the source card's own kinds
    ::Damage::Flags DamageIncludeFlags;
    ::Damage::Flags DamageExcludeFlags;
    Targets::Side ModifyDamageSide;
    CardModifier_Counter::CounterType CounterType;
    CardModifier_PlayEffect::PlayEffect PlayEffectType;
    CardModifier_GlobalEffect::GlobalEffect GlobalEffectType;
    Vimble::RefCountedPtr<::CardFilter> CardFilter; // of some global and play effects
    EAbility Ability;
    EAbility OwnerAbility;
    ResourceType LevelType;
    Unit::Type SubType;
    ChoiceEffect ChoiceOption;
    Vimble::S32 PlayFakeAdditionalCostSource; // a ValueSourceType
    IntOperator PlayFakeAdditionalCost;
    bool ForcePlay;
    bool RequireLevel;
    Cards::Location CancelDestination;
    Cards::Location DetachDestination;
    Cards::Duration Duration; // 0 until given; the target reader completes it
    Cards::Location MoveCardTo;
    bool ShuffleCardToLibrary;
    bool MoveCardToBottomLibrary;
    bool Reorder;
    Cards::Location ShuffleCardHolder; // Loc_None: no shuffle
    Vimble::S32 ValueSource;           // a ValueSourceType
    IntOperator Value;
    CardModifierList Modifiers;
    TargetInfo* m_pTargetInfo;
    Card* TargetCard; // the card the executor applies the effect to
};
} // namespace CardEffects
