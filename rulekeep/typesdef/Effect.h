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
#include "rulekeep/player/EPlayers.h"
#include "rulekeep/typesdef/AbilityDef.h"
#include "rulekeep/typesdef/Damage.h"
#include "rulekeep/typesdef/IntOperator.h"
#include "rulekeep/typesdef/RulesEnums.h"
#include "vimble/core/Types.h"
#include "vimble/pattern/RefCountedPtr.h"

class BattlegroundPosition;
class Card;
class Player;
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
    // The kinds that change the target card itself, in their order, ending
    // with its moves between zones (MoveBetweenZones).
    void ChangeCard(Card* source, Card& target, EPlayers side);
    void MoveBetweenZones(Card* source, Card& target, EPlayers side);
    // A copy of the unit in the current player's hand, the unit the list's
    // steps act for from now on.
    void CloneIntoHand(const Card& original);
    // The previous step's unit and the target's exchange their cells.
    void SwapWithPreviousUnit(Card* source, Card& target);
    // Resources, production, levels, draws and extra turns of each player of
    // the side.
    void ChangePlayers(Card* source, Card* target, EPlayers side);
    // Play or PlayFree of target for the current player: a transaction by
    // the card's type, queued on that player; an unplayable card goes to the
    // cancel destination. True when a transaction was queued.
    bool PlayCard(Card* target, EPlayers current);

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

    // [Execution] (EffectExecution.cpp) Every flagged kind applied to one
    // target card (or none) for side (3: both players), in a fixed order:
    // the target's own changes, then the players', then plays, shuffles,
    // cancelled attacks and swaps. True when a Play or PlayFree built a
    // transaction.
    bool ExecuteOnCard(Card* source, Card* target, EPlayers side);
    // The board kinds on one cell: Deploy, Build, Move or Relocate, Clone.
    void ExecuteOnPosition(Card* source, BattlegroundPosition* position);
    // The unit on the cell; an occupant it may replace goes back to its
    // owner's hand.
    void DeployUnit(Card* source, Card* unit, BattlegroundPosition* position);
    void DeployBuilding(Card* source, Card* building, BattlegroundPosition* position);
    // Into the player's zone of location, with the game event of the move
    // (discard, return to hand, mill); false when the zone refused it.
    bool MoveToZone(Player* player, Card* card, Cards::Location location);
    // Whom an effect on side favours, for the computer player: a side other
    // than both is returned; for both, the opponent of the step's card when
    // the effect harms, else its controller.
    EPlayers GetBeneficiary(EPlayers side) const;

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
