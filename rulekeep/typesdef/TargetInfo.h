// TargetInfo: one step of what a card does: where its targets are (a zone),
// whose (a side), what they may be (type and card filters, a condition,
// uniqueness, a board line, a position state), how many are taken (the
// amount), how an area is widened around a chosen target (a shape), the
// options offered, what happens to the targets (its effect record), the
// triggers it gives, and the inputs chosen so far. A card holds an ordered
// TargetInfoList of them; a step may own a nested list of sub-targets. It
// owns its variables, trigger list and sub-targets, and shares its card
// filter with its copies. Rules thread only; the host reads it through const
// pointers.
//
// Index: [Construction] [Description] [Binding] [Inputs] [Amount]
//        [Execution] [Options] [Validation] [Previous choices]
//        [Computer player]
#pragma once

#include "rulekeep/card/CardCondition.h"
#include "rulekeep/card/CardFilter.h"
#include "rulekeep/card/CardVector.h"
#include "rulekeep/card/GP_CARD_ID.h"
#include "rulekeep/card/cardeffect/choiceeffect/ChoiceEffect.h"
#include "rulekeep/card/cardscontainer/ChooseCardModeOption.h"
#include "rulekeep/card/cardscontainer/battleground/BattlegroundPosition.h"
#include "rulekeep/container/Vector.h"
#include "rulekeep/dllsupport/QuillApi.h"
#include "rulekeep/player/EPlayers.h"
#include "rulekeep/typesdef/Effect.h"
#include "rulekeep/typesdef/RulesEnums.h"
#include "rulekeep/typesdef/TransactionTargetInfoData.h"
#include "vimble/core/Types.h"
#include "vimble/pattern/RefCountedPtr.h"
#include "vimble/string/VimbleBasicString.h"

#include <rapidxml.hpp>

class Card;
class CardHolder;
class CardModifierList;
class CardTriggerList;
class EffectVariable;
class PlayerTransaction;
class TargetInfoList;

class QUILL_API TargetInfo
{
public:
    // Amount codes: what the step takes instead of a number of targets.
    static const Vimble::S32 Target_All;        // every card of the zones of the side
    static const Vimble::S32 Target_AllOther;   // the same but the owner card
    static const Vimble::S32 Target_FromEffect; // what the surrounding effect acts on
    static const Vimble::S32 Target_FromTrigger;
    static const Vimble::S32 Target_Parent;      // the owner card's last known parent
    static const Vimble::S32 Target_Occupant;    // an occupant of the owner building
    static const Vimble::S32 Target_ParentHero;  // the hero of the parent's controller
    static const Vimble::S32 Target_Same;        // the inputs of the previous step
    static const Vimble::S32 Target_Self;        // the owner card
    static const Vimble::S32 Target_Variable[8]; // the value of variable 1 to 8
    // The default visible amount: every card of the zone is visible.
    static const Vimble::S32 Target_MaxValid;
    static constexpr Vimble::U32 VariableCount = 8;
    static constexpr Vimble::S32 NoOption = -1;

    // [Construction] The effect record and the condition are made for the
    // card (the condition read from the element's "Condition" child), then
    // every field takes its default.
    TargetInfo();
    explicit TargetInfo(Card* card);
    TargetInfo(Card* card, rapidxml::xml_node<char>* element);
    // Deep copies of the variables, trigger list and sub-targets; the card
    // filter is shared. The list that holds this step and the choose-card
    // option are not copied.
    TargetInfo(const TargetInfo& other);
    TargetInfo& operator=(const TargetInfo& other);
    ~TargetInfo();

    // Every field back to its default (the inputs, owned objects and card
    // stay).
    void Initialize();
    // A new step for card that chooses one position of the board zone, of
    // side and state, and applies the effect kind (Deploy, Build, Clone,
    // Relocate) at once; null when it cannot be allocated.
    static TargetInfo* CreatePositionStep(Card* card, Targets::Side side,
                                          BattlegroundPosition::E_BattlegroundPositionState state,
                                          bool CardEffects::Effect::*kind);

    // [Description]
    Zones::Zone GetZone() const { return m_eZone; }
    void SetZone(Zones::Zone zone) { m_eZone = zone; }
    Targets::Side GetTargetSide() const { return m_eSide; }
    void SetTargetSide(Targets::Side side) { m_eSide = side; }
    Targets::Shape GetTargetShape() const { return m_eShape; }
    void SetTargetShape(Targets::Shape shape) { m_eShape = shape; }
    Cards::Type GetCardTypeFilter() const { return m_eCardTypeFilter; }
    void SetCardTypeFilter(Cards::Type type) { m_eCardTypeFilter = type; }
    BattlegroundLine GetLineFilter() const { return m_eLineFilter; }
    void SetLineFilter(BattlegroundLine line) { m_eLineFilter = line; }
    BattlegroundPosition::E_BattlegroundPositionState GetBattlegroundPositionState() const { return m_ePositionState; }
    void SetBattlegroundPositionState(BattlegroundPosition::E_BattlegroundPositionState state)
    {
        m_ePositionState = state;
    }
    // The amount as stored: a count or an amount code.
    Vimble::S32 GetStoredNumberOfTarget() const { return m_iNumTargets; }
    void SetNumberOfTarget(Vimble::S32 amount) { m_iNumTargets = amount; }
    Vimble::S32 GetStoredNumberOfVisibleTarget() const { return m_iNumVisibleTargets; }
    void SetNumberOfVisibleTarget(Vimble::S32 amount) { m_iNumVisibleTargets = amount; }
    Vimble::U32 GetMinTargets() const { return m_iMinTargets; }
    void SetMinTargets(Vimble::U32 count) { m_iMinTargets = count; }
    Targets::Side GetInputController() const { return m_eController; }
    void SetInputController(Targets::Side controller) { m_eController = controller; }
    // How a zone offers its cards while this step is current; the transaction
    // sets it and hands it to the zone. A copy keeps its own.
    const ChooseCardModeOption& GetChooseCardModeOption() const { return m_chooseCardModeOption; }
    void SetChooseCardModeOption(const ChooseCardModeOption& option) { m_chooseCardModeOption = option; }

    CardEffects::Effect& GetEffects() { return m_effect; }
    const CardEffects::Effect& GetEffects() const { return m_effect; }
    const CardCondition& GetCondition() const { return m_condition; }
    // The condition has at least one test.
    bool HasCondition() const { return m_condition.HasOperator(); }
    const CardFilter* GetCardFilter() const { return m_pCardFilter.Get(); }
    // Shares the filter (null drops it).
    void SetCardFilter(CardFilter* filter) { m_pCardFilter = Vimble::RefCountedPtr<CardFilter>(filter); }
    // Variable 1 to 8 at index 0 to 7; null for an empty slot or an index past 7.
    const EffectVariable* GetVariable(Vimble::U32 index) const;
    // The same slot for a caller that changes the variable; index 0 to 7.
    EffectVariable* GetVariable(Vimble::U32 index) { return m_pVariable[index]; }
    // Takes ownership (replacing and freeing the old one); an index past 7 is
    // reported and the variable freed.
    void SetVariable(Vimble::U32 index, EffectVariable* variable);
    // Any of the eight is set.
    bool HasVariable() const;
    CardTriggerList* GetTriggerList() const { return m_pTriggerList; }
    // The reader creates the list in place; the step owns it.
    CardTriggerList*& GetTriggerListRef() { return m_pTriggerList; }
    TargetInfoList* GetSubTargets() const { return m_pSubTargets; }
    // Takes ownership (replacing and freeing the old list); this step owns it.
    void SetSubTargets(TargetInfoList* subTargets);
    Vimble::S32 GetOptionValue() const { return m_iOptionValue; }
    void SetOptionValue(Vimble::S32 option) { m_iOptionValue = option; }
    const char* GetOptionText() const { return m_optionText.CZar(); }
    void SetOptionText(const char* text) { m_optionText = text; }

    bool IsAttackTarget() const { return m_bAttackTarget; }
    void SetAttackTarget(bool attackTarget) { m_bAttackTarget = attackTarget; }
    bool UseMoveRule() const { return m_bUseMoveRule; }
    void SetUseMoveRule(bool useMoveRule) { m_bUseMoveRule = useMoveRule; }
    bool IsEvaluateLast() const { return m_bEvaluateLast; }
    void SetEvaluateLast(bool evaluateLast) { m_bEvaluateLast = evaluateLast; }
    bool IsAutoTakeFirstInputs() const { return m_bAutoTakeFirstInputs; }
    void SetAutoTakeFirstInputs(bool autoTake) { m_bAutoTakeFirstInputs = autoTake; }
    // The inputs are generated when the step executes.
    bool AddInputOnExec() const { return m_bInputOnExec; }
    void SetInputOnExec(bool inputOnExec) { m_bInputOnExec = inputOnExec; }
    bool NeedActivation() const { return m_bNeedActivation; }
    void SetNeedActivation(bool needActivation) { m_bNeedActivation = needActivation; }
    bool IsPersistent() const { return m_bPersistent; }
    void SetPersistent(bool persistent) { m_bPersistent = persistent; }
    bool IsForceExecute() const { return m_bForceExecute; }
    void SetForceExecute(bool forceExecute) { m_bForceExecute = forceExecute; }
    bool IsAdditionalCost() const { return m_bAdditionalCost; }
    void SetAsAdditionalCost(bool additionalCost) { m_bAdditionalCost = additionalCost; }
    bool IsIgnoreWard() const { return m_bIgnoreWard; }
    void SetIgnoreWard(bool ignoreWard) { m_bIgnoreWard = ignoreWard; }
    bool IsAdjacent() const { return m_bAdjacent; }
    void SetAdjacent(bool adjacent) { m_bAdjacent = adjacent; }
    bool IsExcludeUnique() const { return m_bExcludeUnique; }
    void SetExcludeUnique(bool exclude) { m_bExcludeUnique = exclude; }
    bool IsIncludeUnique() const { return m_bIncludeUnique; }
    void SetIncludeUnique(bool include) { m_bIncludeUnique = include; }
    bool IsAllowDuplicate() const { return m_bAllowDuplicate; }
    void SetAllowDuplicate(bool allow) { m_bAllowDuplicate = allow; }
    bool HasCancelable() const { return m_bHasCancelable; }
    bool IsCancelable() const { return m_bCancelable; }
    // Also records that the switch was given.
    void SetCancelable(bool cancelable)
    {
        m_bHasCancelable = true;
        m_bCancelable = cancelable;
    }
    bool IsRandom() const { return m_bRandom; }
    void SetRandom(bool random) { m_bRandom = random; }
    bool IsCantTargetSelf() const { return m_bCantTargetSelf; }
    void SetCantTargetSelf(bool cant) { m_bCantTargetSelf = cant; }
    bool IsCantTargetParent() const { return m_bCantTargetParent; }
    void SetCantTargetParent(bool cant) { m_bCantTargetParent = cant; }
    bool IsCantTargetPrevious() const { return m_bCantTargetPrevious; }
    void SetCantTargetPrevious(bool cant) { m_bCantTargetPrevious = cant; }
    bool IsExceptFromTrigger() const { return m_bExceptFromTrigger; }
    void SetExceptFromTrigger(bool except) { m_bExceptFromTrigger = except; }
    bool IsForcedInput() const { return m_bForcedInput; }
    void SetForcedInput(bool forced) { m_bForcedInput = forced; }
    bool GetRevealToOther() const { return m_bRevealToOther; }
    void SetRevealToOther(bool reveal) { m_bRevealToOther = reveal; }
    bool HasSkipSubTargetValidation() const { return m_bSkipSubTargetValidation; }
    void SetSkipSubTargetValidation(bool skip) { m_bSkipSubTargetValidation = skip; }
    bool HasSkipNextTargetValidation() const { return m_bSkipNextTargetValidation; }
    void SetSkipNextTargetValidation(bool skip) { m_bSkipNextTargetValidation = skip; }
    bool IsTransactionDirty() const { return m_bTransactionDirty; }
    void SetTransactionDirtyFlag(bool dirty) { m_bTransactionDirty = dirty; }
    bool IsCardCount() const { return m_bIsCardCount; }
    bool MustBeTargetable() const { return m_bMustBeTargetable; }
    void SetIsCardCount(bool isCardCount, bool mustBeTargetable)
    {
        m_bIsCardCount = isCardCount;
        m_bMustBeTargetable = mustBeTargetable;
    }
    EPlayers GetCardCountPlayer() const { return m_eCardCountPlayer; }
    void SetCardCountPlayer(EPlayers player) { m_eCardCountPlayer = player; }

    // Zone BattlegroundPosition, BattlegroundColumn or BattlegroundLine: the
    // step chooses cells, not cards.
    bool HasPositionZone() const;
    // Amount "all" or "allother", or zone Hero, BattlegroundColumn or
    // BattlegroundLine.
    bool IsGlobalTarget() const;
    // A global target, or sub-targets with a global effect.
    bool HasGlobalEffect() const;
    // The effect's duration is not Immediate.
    bool IsOngoing() const;
    bool IsAttackTransaction() const { return m_effect.Attack; }
    // Deploy, Clone or Relocate: a card and then a position.
    bool IsCardAndPositionTransaction() const;
    bool IsPlayOrPlayFreeTransaction() const { return m_effect.Play || m_effect.PlayFree; }
    // Sub-targets, or a Play or PlayFree effect.
    bool HasSubTransaction() const;

    // [Binding] Each passes on to the sub-targets.
    Card* GetCard() const { return m_pCard; }
    // The effect's modifiers, the condition, the trigger list, the sub-targets
    // and the variables take the card.
    void SetCard(Card* card);
    // The effect's modifier list, then the sub-targets.
    void SetActive(bool active);
    PlayerTransaction* GetPlayerTransaction() { return m_pTransaction; }
    const PlayerTransaction* GetPlayerTransaction() const { return m_pTransaction; }
    void SetPlayerTransaction(PlayerTransaction* transaction);
    // Builds the choice from the sub-targets and post-loads them.
    void PostLoad();
    TargetInfoList* GetParentList() { return m_pParentList; }
    const TargetInfoList* GetParentList() const { return m_pParentList; }
    void SetParentList(TargetInfoList* list) { m_pParentList = list; }
    // The card-count player when counting; else the transaction's controller;
    // else the owner card's controller (Player_Invalid without one).
    EPlayers GetController() const;
    // Any: both players (3); Friendly: the controller; Enemy and Context:
    // the other player.
    EPlayers GetPlayerFromTargetSide(Targets::Side side) const;
    // The zone the side designates for player: the board for zone
    // Battleground, else the player's (Friendly) or the other's (Enemy) zone;
    // null for Any and Context.
    CardHolder* GetCardHolder(EPlayers player) const;

    // [Inputs] (TargetInfoInput.cpp)
    // A card chosen for the step (validated for the controller unless
    // skipValidation); true when the step now has all its targets. A step
    // with options takes no card. Reorder puts the chosen cards back on top
    // of their library, the first chosen on top.
    bool AddInput(Card* card, bool skipValidation);
    // A valid cell; ready when the chosen count equals the stored amount.
    bool AddInput(BattlegroundPosition* position);
    // The option, when valid or a remote player's on a host that draws no
    // cards; true when taken.
    bool AddInput(Vimble::S32 option);
    // The selection mark of the chosen cards and of the cards on the chosen
    // cells.
    void SetCardsSelected(bool selected);
    // Inputs made without the player: the named target (hero, self, parent,
    // the previous step's, the trigger's or the effect's), every target, the
    // top cards of the zone, a random draw, or the computer player's choice;
    // data is what set off the list and what its effect acts on.
    void AutoGenerateInput(const TransactionTargetInfoData& data, bool force);
    // Random cards from the controller's zone, the visible ones from the top,
    // drawn from the duel's main stream until the amount is reached.
    void ChooseRandomCard();
    // Random valid cells, in cell order, drawn the same way.
    void ChooseRandomBattlegroundPosition();
    CardVector& GetCardInputs() { return m_cardList; }
    const CardVector& GetCardInputs() const { return m_cardList; }
    const Vector<BattlegroundPosition*>& GetBattlegroundPosInputs() const { return m_posList; }
    // Appends without any test.
    void AddInputList(const CardVector* cards);
    void AddInputList(const Vector<BattlegroundPosition*>& positions);
    bool HasInput(const Card* card) const;
    // A chosen card replaced in place by another.
    void SwapInput(Card* oldCard, Card* newCard) { m_cardList.SwapCard(oldCard, newCard); }
    bool HasInput(const BattlegroundPosition* position) const;
    // The chosen option, -1 for none.
    Vimble::S32 GetCurrentOption() const { return m_option; }
    void SetCurrentOption(Vimble::S32 option) { m_option = option; }
    bool IsReady() const { return m_bReady; }
    // Only ClearInput makes the step unready again.
    void SetReady() { m_bReady = true; }
    // No card, position or option, not ready; then the sub-targets'.
    void ClearInput();
    // Chosen positions plus chosen cards.
    Vimble::U32 GetCurrentNumberOfTarget() const { return m_cardList.Size() + m_posList.Size(); }

    // [Amount]
    // The amount, a variable code evaluated for the controller with no card.
    Vimble::S32 GetNumberOfTarget() const;
    Vimble::U32 GetNumberOfVisibleTarget() const;
    // The amount is a count from 1 to 255.
    bool HasNumberOfTarget() const;
    // Zone None without an amount that names its target.
    bool HasNoTarget() const;
    bool GetForceAutoInputGeneration() const { return m_bAutoTakeFirstInputs || m_bRandom; }
    bool IsForceOrRandomInput() const { return m_bRandom || m_bForcedInput; }
    // Every valid target of the step as its inputs, widened by its shape, for
    // the effect variables that count cards.
    void GetAllValidTargets();
    bool HasTargetToChoose() const;
    bool MustSpecifyTarget() const;
    // The sub-targets did, or the choice in the controller's zone shows
    // hidden cards (a library, another player's hand) and the condition holds.
    bool SawHiddenInformation() const;

    // [Execution] (TargetInfoExecution.cpp)
    // The final targets: each chosen cell widened by the shape (a neutral
    // cell by its whole column or line), the cells next to each chosen card
    // for SelfAndAdjacent and AdjacentOnly (which then drops the chosen cards
    // themselves), and every card on those cells, in cell order, that passes
    // the card filter for the controller and is not warded against the owner
    // card. Cells are kept in cell order. With InputOnExec the inputs are
    // generated first, both lists cleared.
    void ComputeFinalLists(Vector<BattlegroundPosition*>& positions, CardVector& cards);
    // Inside its transaction: gives the owner card the step's triggers, stops
    // for an ongoing step (it acts through modifiers and global effects),
    // widens the inputs, queues the sub-targets as a sub-transaction of the
    // owner's controller, tells the host and lets the transaction apply the
    // effect by zone. True when the effect built a transaction or the step
    // has sub-targets; false without a transaction.
    bool Execute(bool triggered);

    // [Options]
    Vimble::U32 GetNumOptions() const;
    bool HasChoiceEffect() const;
    static Vimble::U32 GetOptionCount() { return ChoiceEffect::MaxOptions; }
    const char* GetOptionDescription(Vimble::S32 option) const;
    // The step belongs to every option (-1) or to this one.
    bool CheckForOption(Vimble::S32 option) const { return m_iOptionValue == NoOption || m_iOptionValue == option; }
    E_OptionValid IsValidOption(Vimble::S32 option) const;

    // [Validation]
    bool IsValidInput(const Card* card, EPlayers player) const;
    // Tested for the controller.
    bool IsValidInput(const BattlegroundPosition* position) const;
    bool IsValidInput(Vimble::S32 option) const;
    bool CanExecuteOnCard(const Card* card, EPlayers player) const;
    // Lays the effect's modifiers on list for card, when the step may act on
    // it for its controller and belongs to its card's last option. otherCard:
    // card is not the step's own card, and then a global step lays nothing
    // (the board lays it).
    void InjectModifierListFromContext(CardModifierList& list, const Card* card, bool otherCard) const;
    bool CanExecuteOnBattleground(const BattlegroundPosition* position, EPlayers player) const;
    bool ValidateCardFilter(const Card* card, EPlayers player) const;
    bool ValidateBattlegroundLineFilter(const BattlegroundPosition* position) const;
    bool IsTargetValidForSide(EPlayers targetPlayer, EPlayers actingPlayer) const;
    bool IsTargetValidForShape(const Card* card) const;
    bool IsShapeAffectingPosition(const BattlegroundPosition* center, const BattlegroundPosition* position) const;
    bool CheckForCondition(const Card* card) const;
    bool HasDecoyAsValidInput(const Card* card, EPlayers player) const;
    // Look-ahead: could the sub-targets, or the next step, still be answered
    // after this card.
    bool ValidateSubInputs(const Card* card, EPlayers player) const;
    bool ValidateNextInputs(const Card* card, EPlayers player) const;
    bool HasPotentialValidInput(EPlayers player, bool stopAtFirst) const;

    // [Previous choices] Of the nearest earlier single-target step, walking
    // out through the lists that own this one.
    const Card* GetPreviousCard() const;
    const BattlegroundPosition* GetPreviousBattlegroundPosition() const;
    GP_CARD_ID GetPreviousCardID() const;
    Cards::Type GetPreviousCardType() const;

    // [Computer player] (TargetInfoEvaluation.cpp) Only inside the
    // controller's AI pass: the positive scores of the inputs the step could
    // take become decisions of the owner card, cards first, then positions,
    // then the step as a whole; a unit's attack step is the unit's own
    // evaluation. True when a decision was recorded; no inputs are left.
    bool ProcessAI(const TransactionTargetInfoData& context);
    // Scores each card of the list that carries no copy of the owner card.
    // With record each positive score is recorded and the score starts anew
    // for the next card; without, the score runs on over the list.
    bool ProcessCardListAI(const TransactionTargetInfoData& context, CardVector& cards, Vimble::F32& score,
                           bool record);
    // Adds to (or for some effects replaces) score the worth of the step for
    // card, or of the step as a whole without a card.
    void EvaluateUtility(const TransactionTargetInfoData& context, Card* card, Vimble::F32& score) const;
    // The highest requirement of the effect's level among the other cards of
    // the hand of the owner card's owner; 0 for none.
    Vimble::S32 GetHighestLevelCard() const;

private:
    // [Computer player] The score of card, a card of the player the step
    // favours (target), for the owner card's controller.
    Vimble::F32 ScoreCardOfTarget(Card& card, EPlayers controller, EPlayers target, Vimble::F32 score) const;
    // ModifyAttack and ModifyRetaliate: what the change is worth to the unit's attacks.
    Vimble::F32 ScoreAttackChange(Card& card, EPlayers controller, EPlayers target, Vimble::F32 score) const;
    Vimble::F32 ScoreWholeStep(EPlayers controller, Vimble::F32 score) const;

    // The unit the list's steps act for, or null.
    const Card* GetCardToAffect() const;
    bool IsOccupantOfOwner(const Card* card) const;
    // With card as the previous choice, is some card of the step's zone (for
    // player) whose type equals the step's type filter a valid input of the
    // step? anyType: a filter of 63 matches every card.
    static bool LookAheadFindsInput(const TargetInfo& step, const Card* card, EPlayers player, bool anyType);
    // A variable amount evaluated; message names the field.
    Vimble::S32 EvaluateAmount(Vimble::S32 amount, const char* message) const;
    void FreeOwned();

    ChooseCardModeOption m_chooseCardModeOption;
    Zones::Zone m_eZone;
    bool m_bAttackTarget;
    bool m_bUseMoveRule;
    bool m_bEvaluateLast;
    bool m_bAutoTakeFirstInputs;
    bool m_bInputOnExec;
    bool m_bNeedActivation;
    bool m_bPersistent;
    bool m_bForceExecute;
    bool m_bAdditionalCost;
    bool m_bIgnoreWard;
    Targets::Side m_eSide;
    Targets::Shape m_eShape;
    Vimble::S32 m_iNumVisibleTargets;
    Vimble::S32 m_iNumTargets;
    Vimble::U32 m_iMinTargets;
    bool m_bAdjacent;
    BattlegroundPosition::E_BattlegroundPositionState m_ePositionState;
    Cards::Type m_eCardTypeFilter;
    bool m_bExcludeUnique;
    bool m_bIncludeUnique;
    CardEffects::Effect m_effect;
    CardCondition m_condition;
    bool m_bAllowDuplicate;
    bool m_bHasCancelable;
    bool m_bCancelable;
    bool m_bRandom;
    bool m_bCantTargetSelf;
    bool m_bCantTargetParent;
    bool m_bCantTargetPrevious;
    bool m_bExceptFromTrigger;
    bool m_bForcedInput;
    bool m_bRevealToOther;
    bool m_bSkipSubTargetValidation;
    bool m_bSkipNextTargetValidation;
    Targets::Side m_eController;     // who picks the inputs; 0 none
    CardTriggerList* m_pTriggerList; // owned
    TargetInfoList* m_pSubTargets;   // owned
    TargetInfoList* m_pParentList;
    Vimble::S32 m_iOptionValue; // the option this step belongs to; -1 every option
    Vimble::VimbleStringA m_optionText;
    EffectVariable* m_pVariable[VariableCount];      // owned
    Vimble::RefCountedPtr<CardFilter> m_pCardFilter; // shared with the step's copies
    BattlegroundLine m_eLineFilter;
    CardVector m_cardList;
    Vector<BattlegroundPosition*> m_posList;
    Vimble::S32 m_option;
    bool m_bReady;
    Card* m_pCard;
    PlayerTransaction* m_pTransaction;
    bool m_bTransactionDirty;
    bool m_bIsCardCount;
    bool m_bMustBeTargetable;
    EPlayers m_eCardCountPlayer;
};
