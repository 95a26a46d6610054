// Card: the base of every card of the rules (heroes, creatures, spells,
// fortunes, events, buildings). A template card is built once per card
// definition and kept by CardManager; every card of a duel is an instance
// copied from it (DuplicateCard) that shares nothing it owns. The card holds
// its identity and texts, owner and controller, zone and board position,
// level requirements and printed cost, its modifier lists and shown values,
// the cards attached to it, its steps, triggers, variables and conditions, its
// ongoing duration and what each player knows of it. A GameEntity of priority
// 100. Rules thread only; the host reads cards through const pointers that
// stay valid while the library keeps them.
//
// Index: [Construction] [Identity] [Card data] [Players and flags] [Options]
//        [Zone and board] [Attachments] [Steps and triggers] [Knowledge]
//        [Values and modifiers] [Game step hooks] [Hooks of the card types]
#pragma once

#include "rulekeep/card/CardInfo.h"
#include "rulekeep/card/DB_CARD_ID.h"
#include "rulekeep/card/GP_CARD_ID.h"
#include "rulekeep/card/cardmodifiers/CardModifierList.h"
#include "rulekeep/card/cardmodifiers/CardModifier_Ability.h"
#include "rulekeep/container/Vector.h"
#include "rulekeep/dllsupport/QuillApi.h"
#include "rulekeep/entity/GameEntity.h"
#include "rulekeep/player/EPlayers.h"
#include "rulekeep/typesdef/Damage.h"
#include "rulekeep/typesdef/Level.h"
#include "rulekeep/typesdef/RulesEnums.h"
#include "rulekeep/typesdef/TargetInfoList.h"
#include "vimble/core/Types.h"
#include "vimble/string/VimbleBasicString.h"

#include <rapidxml.hpp>

class BattlegroundPosition;
class CardBuilding;
class CardCondition;
class CardEvent;
class CardFortune;
class CardHero;
class CardHolder;
class CardSpell;
class CardTriggerList;
class CardUnit;
class DamageableCardComponent;
class EffectVariable;
class TargetInfo;

class QUILL_API Card : public GameEntity
{
public:
    static constexpr Vimble::U32 VariableCount = 8;
    // The pushed last option when nothing is pushed.
    static constexpr Vimble::S32 CLastOptionPop = -2;
    static constexpr Vimble::S32 NoOption = -1;

    // [Construction]
    // A template from the card data: priority 100, every field at its
    // default, then initialized.
    Card(GP_CARD_ID gameplayID, const char* name);
    // Frees what the card owns: trigger lists, damage component, conditions
    // and variables.
    ~Card() override;

    // A new instance that shares nothing owned with this card; null when it
    // cannot be allocated.
    Card* DuplicateCard();
    // Deep copy of source into destination, bound to card; the card to affect
    // is the card for a creature, else none. A null source copies nothing.
    static void CopyTargetInfoList(const TargetInfoList* source, TargetInfoList& destination, Card* card);

    // The card of a unique id that came from outside (a command, the host),
    // or null: an id that names no card is reported and nothing is touched.
    static Card* GetCardFromUniqueID(Vimble::U32 uniqueID);

    // Traces "Creating Card Template: ..." when the card becomes its own
    // template.
    void SetTemplateCard(Card* templateCard);
    Card* GetTemplateCard() { return m_pTemplateCard; }
    const Card* GetTemplateCard() const { return m_pTemplateCard; }
    bool IsTemplateCard() const { return m_pTemplateCard == this; }
    GP_CARD_ID GetTemplateId() const { return m_GameplayID; }
    void SetTemplateId(GP_CARD_ID gameplayID) { m_GameplayID = gameplayID; }

    // [Identity]
    GP_CARD_ID GetGameplayID() const { return m_GameplayID; }
    DB_CARD_ID GetDatabaseID() const { return m_DatabaseID; }
    void SetDatabaseId(DB_CARD_ID databaseID) { m_DatabaseID = databaseID; }
    Cards::Rarity GetRarity() const { return m_eRarity; }
    void SetRarity(Cards::Rarity rarity) { m_eRarity = rarity; }
    Cards::Faction GetFaction() const { return m_eFaction; }
    void SetFaction(Cards::Faction faction) { m_eFaction = faction; }
    Vimble::S32 GetOrientation() const { return m_iOrientation; }
    // A player may put it in a deck: its rarity is not NotPlayable.
    bool IsDeckable() const { return m_eRarity != Cards::Rarity_NotPlayable; }
    bool IsUnique() const { return m_bUnique; }
    void SetUnique(bool unique) { m_bUnique = unique; }
    bool IsNotLocalized() const { return m_bNotLocalized; }
    void SetNotLocalized(bool notLocalized) { m_bNotLocalized = notLocalized; }

    const Vimble::VimbleStringA& GetName() const { return m_Name; }
    void SetName(const char* name) { m_Name = name; }
    const Vimble::VimbleStringA& GetDisplayName() const { return m_DisplayName; }
    void SetDisplayName(const char* displayName) { m_DisplayName = displayName; }
    const Vimble::VimbleStringA& GetExtraDescription() const { return m_ExtraDescription; }
    void SetExtraDescription(const char* text) { m_ExtraDescription = text; }
    const Vimble::VimbleStringA& GetResourceName() const { return m_ResourceName; }
    void SetResourceName(const char* resourceName) { m_ResourceName = resourceName; }

    virtual Cards::Type GetType() const = 0;
    // The keyword of the type ("Hero", "Unit", ...); an unknown type is an
    // error and gives "".
    const char* GetTypeString() const;
    // The keyword of a spell's school, or of any other card's faction.
    const char* GetFactionSchool() const;

    // The card as its kind when GetType says so, else null.
    CardHero* GetHeroCard();
    const CardHero* GetHeroCard() const;
    CardUnit* GetUnitCard();
    const CardUnit* GetUnitCard() const;
    CardSpell* GetSpellCard();
    const CardSpell* GetSpellCard() const;
    CardFortune* GetFortuneCard();
    const CardFortune* GetFortuneCard() const;
    CardEvent* GetEventCard();
    const CardEvent* GetEventCard() const;
    CardBuilding* GetBuildingCard();
    const CardBuilding* GetBuildingCard() const;

    // The host's order of cards: set 5 apart, then type, shown cost, faction,
    // gameplay id and unique id.
    bool operator<(const Card& other) const;

    // [Card data] (CardXml.cpp) The parts of a Card element that every kind
    // of card reads; an attribute left out keeps what the card held unless
    // it has a default.
    // Abilities (attaching their templates), cost, rarity, zone, faction, the
    // Unique and NotLocalized flags, the texts, the Ongoing element and the
    // eight variable elements.
    void ParseCommonCardInfo(rapidxml::xml_node<char>* node);
    // The element's text becomes the rules text (the extra text).
    void ParseDescription(rapidxml::xml_node<char>* node);
    void ParseExtraDescription(rapidxml::xml_node<char>* node);
    // One condition per PlayabilityCondition child, in document order.
    void ParsePlayabilityConditions(rapidxml::xml_node<char>* node);
    // The Target children of each AdditionalCost child: steps marked as
    // additional cost after a unit's deploy steps; other cards refuse them.
    void ParseAdditionalCost(rapidxml::xml_node<char>* node);
    // Takes other's current cost, rarity, zone, faction, uniqueness, texts,
    // gameplay id and name; nothing for null.
    void InjectCommonCardInfo(const Card* other);

    // [Players and flags]
    EPlayers GetOwner() const { return m_eOwner; }
    void SetOwner(EPlayers owner) { m_eOwner = owner; }
    EPlayers GetController() const { return m_eController; }
    void SetController(EPlayers controller) { m_eController = controller; }

    bool GetSelected() const { return m_bSelected; }
    void SetSelected(bool selected) { m_bSelected = selected; }
    bool IsUsed() const { return m_bUsed; }
    void SetUsed() { m_bUsed = true; }
    bool IsDeployedThisTurn() const { return m_bDeployedThisTurn; }
    void SetDeployedThisTurn(bool deployed) { m_bDeployedThisTurn = deployed; }
    bool IsInTransaction() const { return m_bInTransaction; }
    void SetInTransaction(bool inTransaction) { m_bInTransaction = inTransaction; }
    bool GetInGraveyardTransition() const { return m_bInGraveyardTransition; }
    void SetInGraveyardTransition(bool inTransition) { m_bInGraveyardTransition = inTransition; }
    bool IsDirtyAI() const { return m_bDirtyAI; }
    void SetDirtyAI(bool dirty) { m_bDirtyAI = dirty; }
    // The result of the last playability check; false for another value
    // than Player_1 or Player_2.
    bool GetPlayability(EPlayers player) const;

    const Cards::Level& GetLevels() const { return m_Levels; }
    Cards::Level& GetRefLevels() { return m_Levels; }
    Vimble::S32 GetUnmodifiedCost() const { return m_iCost; }
    void SetCost(Vimble::S32 cost) { m_iCost = cost; }

    Cards::RemovalCondition GetRemovalCondition() const { return m_eRemovalCondition; }
    Cards::Duration GetOngoingDuration() const { return m_eOngoingDuration; }
    void SetOngoingDuration(Cards::Duration duration) { m_eOngoingDuration = duration; }
    // Any (0) while the ongoing duration is unset, Immediate (1) for
    // Immediate and Repeatable, Ongoing (2) for every other duration.
    Cards::DurationType GetDurationType() const;
    // A lasting card with a step that is not global and targets creatures:
    // it attaches to a unit.
    bool IsEnchantUnit() const;
    // The card's zone; when it has none (0xF000) and fromTargetInfo, the zone
    // of its first step.
    Zones::Zone GetZone(bool fromTargetInfo = false) const;
    void SetZone(Zones::Zone zone) { m_eZone = zone; }
    Cards::Location GetDetachLocation() const { return m_eDetachLocation; }
    void SetDetachLocation(Cards::Location location) { m_eDetachLocation = location; }

    // [Options] A one-deep save of the option chosen for the current play.
    Vimble::S32 GetLastOption() const { return m_iLastOption; }
    // A new value marks the card changed.
    void SetLastOption(Vimble::S32 option);
    // A second push is reported and replaces the saved value.
    void PushLastOption(Vimble::S32 option) const;
    // A pop without a push is reported and leaves the last option at -2.
    void PopLastOption() const;

    // [Zone and board]
    // The zones set it. A new zone while the card still names another one is
    // reported and stored all the same; the last change takes the turn counter.
    virtual void SetCardHolder(CardHolder* cardHolder);
    CardHolder* GetCardHolder() { return m_pCardHolder; }
    const CardHolder* GetCardHolder() const { return m_pCardHolder; }
    // The turn of the last change of zone; -1 before the first.
    Vimble::S32 GetLastCardHolderChange() const { return m_iLastCardHolderChange; }
    // The location of the zone, Loc_None without one.
    Cards::Location GetLocation() const;

    // The current position becomes the previous one.
    void SetBattlegroundPosition(BattlegroundPosition* position);
    // An attached card answers its carrier's position.
    BattlegroundPosition* GetBattlegroundPosition();
    const BattlegroundPosition* GetBattlegroundPosition() const;
    BattlegroundPosition* GetPreviousBattlegroundPosition() { return m_pPreviousBattlegroundPosition; }
    const BattlegroundPosition* GetPreviousBattlegroundPosition() const { return m_pPreviousBattlegroundPosition; }
    BattlegroundPosition* GetLastAliveBattlegroundPosition() const { return m_pLastAliveBattlegroundPosition; }
    // On the board without a position of its own: not a hero, not attached.
    bool IsGlobalCard() const;
    // The card stands on a position whose building is building.
    bool IsOccupantOfBuidling(const Card* building) const;

    // In play, with hit points left (or none to lose), and not to be removed
    // at the next tick.
    bool IsAlive() const;

    // [Attachments]
    // The carrier broadcasts OnAttachCard (this, child) and tells the host.
    void Attach(Card* child);
    // Takes an attached child off this carrier; reported when it is not one.
    virtual void Detach(Card* child);
    // Detaches every child, first to last, each sent to its detach target.
    void CleanAttachments();
    // Tells the host, then moves the card to its detach location: its owner's
    // graveyard, the banish zone, nowhere (InPlay) or its owner's zone.
    void PutToDetachTarget();
    // No option chosen any more; its owner puts it into its graveyard.
    void PutToGraveyard();
    // An attached spell moves to a random creature next to its parent (the
    // last known one and its last position with fromLastKnownParent) on the
    // side asked; no candidate draws nothing.
    void AdjacentMovement(bool fromLastKnownParent, Targets::Side side);
    // The first child with the card's gameplay id, or null.
    Card* FindAttachedCard(const Card* card) const;
    bool IsAttached() const { return m_pParent != nullptr; }
    Card* GetParent() { return m_pParent; }
    const Card* GetParent() const { return m_pParent; }
    Card* GetLastKnownParent() { return m_pLastKnownParent; }
    const Card* GetLastKnownParent() const { return m_pLastKnownParent; }
    Vimble::U32 GetChildrenCount() const { return m_Children.Size(); }
    // The caller keeps the index below GetChildrenCount.
    Card* GetChild(Vimble::U32 index) { return m_Children[index]; }
    const Card* GetChild(Vimble::U32 index) const { return m_Children[index]; }

    // [Steps and triggers]
    TargetInfoList& GetTargetInfoList() { return m_TargetInfos; }
    const TargetInfoList& GetTargetInfoList() const { return m_TargetInfos; }
    // The definition's trigger list, null until the first trigger is read;
    // the reader creates it in place and the card owns it.
    CardTriggerList*& GetTriggerListRef() { return m_pTriggerList; }
    const CardTriggerList* GetTriggerList() const { return m_pTriggerList; }
    // The card owns the lists added to it.
    void AddDynamicTriggerList(CardTriggerList* list);
    const Vector<CardTriggerList*>& GetDynamicTriggerLists() const { return m_DynamicTriggerLists; }
    void AddInjectedTriggerList(CardTriggerList* list);
    const Vector<CardTriggerList*>& GetInjectedTriggerLists() const { return m_InjectedTriggerLists; }
    // Empty every list and let it go: the board, which may still be walking
    // them, keeps the emptied lists until it rebuilds its registry.
    void ClearDynamicTriggerLists();
    void ClearInjectedTriggerLists();

    // [Ability templates] Triggers of the ability templates and of poison
    // counters. Of several modifiers of one ability the winner counts
    // (CardModifierList::GetWinningAbilities).
    // Injects the template triggers of every winning non-Static ability.
    void InjectTriggerFromNonStaticAbilities(const CardModifierList& list);
    // A copy of the template triggers of an integer ability, bound to this
    // card with the stamp of effectCard, joins the injected lists.
    void InjectTriggerFromTemplate(const CardModifier_Ability* ability, Card* effectCard);
    // Poison counters deal their count in damage at the start of the
    // controller's supply phase.
    void InjectTriggerFromCounter();
    // The template steps of every winning non-Static ability of list that the
    // card does not print lay their modifiers on list.
    void InjectTargetInfoFromNonStaticAbilities(CardModifierList& list);
    // The self-targeted template steps of an integer ability, bound to this
    // card, lay their modifiers on list with effectCard as their source.
    void InjectTargetInfoFromTemplate(const CardModifier_Ability* ability, Card* effectCard, CardModifierList* list);
    // Every winning ability of list lays its shaped template steps on each
    // other card in play (InjectGlobalTargetInfoFromTemplate on that card).
    void InjectGlobalTargetInfoFromAbilities(const CardModifierList& list);
    // Called on the card affected: the shaped self-targeted template steps of
    // an integer ability of holder lay their modifiers on list.
    void InjectGlobalTargetInfoFromTemplate(const CardModifier_Ability* ability, Card* holder, CardModifierList* list);

    // The caller keeps the index below VariableCount; null for an empty slot.
    const EffectVariable* GetVariable(Vimble::U32 index) const { return m_pVariables[index]; }
    // Takes ownership of the variable of a slot (replacing and freeing the old one).
    void SetVariable(Vimble::U32 index, EffectVariable* variable);
    const CardCondition* GetOngoingCondition() const { return m_pOngoingCondition; }
    // Takes ownership (replacing and freeing the old one).
    void SetOngoingCondition(CardCondition* condition);
    // Takes ownership.
    void AddPlayabilityCondition(CardCondition* condition);
    // The card owns replacement in place of condition, which stays the
    // caller's; a condition that is not the card's is an error and changes
    // nothing.
    void ReplaceCondition(const CardCondition* condition, CardCondition* replacement);
    const Vector<CardCondition*>& GetPlayabilityConditions() const { return m_PlayabilityConditions; }

    // Clears the inputs of every step and trigger and points a creature's
    // deploy steps (a building's build steps) back at the card.
    void ClearInput();
    // Taken out of play: no option, and unless the open transaction keeps the
    // card, its trigger lists leave the board and its dynamic lists go.
    void OutOfPlay();
    // True when the current player's open transaction has the card among the
    // inputs of one of its steps.
    bool IsUsedAsInputInTransaction() const;
    // Every step of the current player's open transaction that chose this
    // card chooses other instead (a hidden card exchanged for its revealed
    // counterpart).
    void SwapTransactionInput(Card* other);
    // The controller of the transaction that plays the card's steps, unless a
    // trigger started it; else the card's controller.
    EPlayers GetTransactionController() const;

    // [Knowledge]
    // Player 0 or 1; false for any other value.
    bool IsKnown(EPlayers player) const;
    // Player_Both sets both flags; Player_Invalid changes nothing.
    void SetInternalKnowledge(EPlayers player, bool known);
    // Sets the knowledge and reports what became newly known: the host's
    // CardRevealed and, on the server with reveal on, the reveal messages.
    void SetKnowledge(EPlayers player, bool known);
    // Applies only on a client that may not decide hidden information with
    // reveal enabled; always clears the wait for an unreveal.
    void SetRevealState(bool revealed);
    bool IsCardBeRevealed() const { return m_bRevealed; }
    bool IsWaitingForUnreveal() const { return m_bWaitingForUnreveal; }
    void SetWaitingForUnreveal(bool waiting) { m_bWaitingForUnreveal = waiting; }

    // [Values and modifiers] The own list takes what effects add; the
    // effective list, rebuilt each step, answers the questions.
    CardModifierList& GetModifierList() { return m_ModifierList; }
    const CardModifierList& GetModifierList() const { return m_ModifierList; }
    CardModifierList& GetEffectiveModifiers() { return m_EffectiveModifiers; }
    const CardModifierList& GetEffectiveModifiers() const { return m_EffectiveModifiers; }
    const CardInfo& GetInfo() const { return m_Info; }
    const CardInfo& GetCardInfo() const { return m_Info; }

    // Added to the own list; each marks the card changed.
    void AddCostModifier(Vimble::S32 value, Cards::Duration duration, Card* effectCard, EAbility ownerAbility,
                         bool persistUntilDuration, bool evaluateLast);
    void AddAttackModifier(IntOperator value, Cards::Duration duration, Card* effectCard, EAbility ownerAbility,
                           bool persistUntilDuration, bool evaluateLast);
    void AddRetaliateModifier(IntOperator value, Cards::Duration duration, Card* effectCard, EAbility ownerAbility,
                              bool persistUntilDuration, bool evaluateLast);
    // Nothing but the mark on a card with CannotPutCounter.
    void AddCounter(CardModifier_Counter::CounterType type, Vimble::S32 amount, EAbility ownerAbility);
    // No mark.
    void RemoveCounter(CardModifier_Counter::CounterType type, Vimble::S32 amount);

    // An ability that a modifier gives and none removes (skipStatic:
    // non-static ones only).
    bool GetAbility(EAbility ability, bool skipStatic) const;
    bool HasStaticAbilityModifier(EAbility ability) const;
    Vimble::S32 GetIntAbilityValue(EAbility ability) const;
    // The first play effect of that kind that applies to relative (see
    // CardModifierList::HasPlayEffect), or null.
    const CardModifier_PlayEffect* HasPlayEffect(CardModifier_PlayEffect::PlayEffect playEffect, const Card* relative,
                                                 bool skipStatic) const;
    bool HasGlobalEffect(CardModifier_GlobalEffect::GlobalEffect globalEffect, const Card* card) const;
    // A step of the card (or a sub-step) aims at the whole board or a player.
    bool HasGlobalEffect() const;
    // The board holds a global effect of this card: activated or passive; an
    // activated one that needs activation; a dynamic trigger list.
    bool HasActiveGlobalEffect() const;
    bool HasActivableActiveGlobalEffect() const;
    bool HasDynamicTriggerEnabled() const;

    // The printed cost after the cost modifiers and the global ModifyCost of
    // player's hero (Player_Invalid: the controller), never below 0.
    Vimble::S32 GetCost(EPlayers player) const;
    // Applies player's hero's ModifyCost global effects that reach the card,
    // when the card has a controller.
    void ApplyGlobalCostModifier(Vimble::S32& cost, EPlayers player) const;
    // Every status of the mask holds.
    bool HasStatus(Cards::Status status) const;
    // The rules text with the markers of the last option as "[FOCUS]" and
    // "[/FOCUS]" and the others removed, trimmed, runs of blanks made single.
    // Valid until the next call.
    const char* GetDescription();
    const Vimble::VimbleStringA& GetRawDescription() const { return m_Description; }
    void SetDescription(const char* description) { m_Description = description; }
    // The card's static abilities (copies).
    const Vector<CardModifier_Ability>& GetAbilities() const { return m_Abilities; }
    const Vector<Cards::VSEStruct>& GetVisualStatus() const { return m_VisualStatus; }

    DamageableCardComponent* GetDamageableComponent() { return m_pDamageableComponent; }
    const DamageableCardComponent* GetDamageableComponent() const { return m_pDamageableComponent; }
    // 0 without a damage component.
    Vimble::S32 GetMaxHP() const;
    Vimble::S32 GetRemainingHP() const;
    Vimble::S32 GetDamage() const;

    // Rebuilds the effective modifiers from every source that acts on the
    // card: the templates of its own abilities, then in three passes what
    // the other sources give (wards, then abilities, then the rest), each
    // kept out when the card is warded against its effect card; removed
    // abilities go, the list is sorted, and a card in play lays its abilities'
    // shaped templates on the other cards in play.
    virtual void UpdateEffectiveModifiers();
    // Lays the modifiers of the steps of targetInfos, and of their sub-steps,
    // on list for this card; source owns the steps. Of the card's own steps
    // only the lasting, self-targeted, non-global ones count. A step that is
    // already laying its modifiers on this card is skipped
    // (ModifierInjectionGuard).
    void InjectModifierFromTargetInfoList(const TargetInfoList& targetInfos, CardModifierList& list,
                                          const Card* source) const;
    // Copies the effective modifiers into the shown values when they differ
    // and marks the card changed.
    virtual void UpdateCardInfo();
    void UpdateCardStartingData();
    void UpdateInjectedTriggers();
    void UpdateAbilitiesModifier();
    void RefreshVisualStatusEffects();
    // Erases the modifiers of the own list that are not Static, without mark.
    void ClearModifiers();
    // A damage modifier of this card changed a damage from before to after:
    // an absorbing card plans its removal once it reduced one.
    void OnProcessDamageModifier(Vimble::S32 before, Vimble::S32 after);

    // [Damage] The damage this card would deal target with an attack of
    // amount, capped at the target's hit points; 0 without a target.
    Vimble::S32 GetPotentialDamage(Vimble::S32 amount, Card* target);
    // The same processing; the amount less the target's hit points.
    Vimble::S32 GetLeftOverDamage(Vimble::S32 amount, Card* target);
    // The retaliation this card would take from defender.
    Vimble::S32 GetPotentialRetaliate(CardUnit* defender);
    // attacker's attack when an attached card strikes back at the card that
    // set it off with damage; else 0.
    Vimble::S32 GetFromTriggerDamage(Card* attacker);
    // The protector of its hero (AbsorbHeroDamage) takes its share.
    void OnPreDamage(Damage& damage, Card* damaged) override;
    // Reports the damage of this card to the host.
    void OnPostDamage(Card* source, Damage& damage, Damage& unprocessed, Card* damaged) override;

    // [Removal] Records the condition and tells the controller (nothing when
    // it is the current one); a suicide parent is armed as asked.
    void PlanRemoval(Cards::RemovalCondition condition, bool armSuicideParent);
    bool IsSuicideParent() const { return m_bSuicideParent; }
    void SetSuicideParent(bool suicideParent) { m_bSuicideParent = suicideParent; }
    Vimble::S32 GetOngoingTurns() const { return m_iOngoingTurns; }
    void SetOngoingTurns(Vimble::S32 turns) { m_iOngoingTurns = turns; }
    // [Playability]
    // Clears both cached flags; then, for a card revealed on this side whose
    // controller is the current player, in the action phase without an open
    // transaction, not used and owned, caches IsPlayable for that player.
    void CheckPlayability();
    // Whether player can play the card now: affordable (unless ignoreCost,
    // with extraCost added), the levels met (when checkLevels; heroes
    // exempt), no CantPlay, the type's own test (unless skipTypeCheck), the
    // playability conditions, and something for its steps to choose. A unit
    // in play that can attack or move is playable. False while a check of
    // the same card runs.
    bool IsPlayable(EPlayers player, bool ignoreCost, bool checkLevels, bool skipTypeCheck,
                    Vimble::S32 extraCost) const;
    // An IgnoreRequirement effect for the card, no hero, or a hero whose
    // current levels are each at least the card's.
    bool IsMeetRequirements(EPlayers player) const;
    // A spell, fortune or event whose play the host must have confirmed.
    bool MustConfirmPlayed() const;
    // The card (position) that a play with these steps attaches the card to
    // (deploys it to), or null.
    Card* GetWantAttachTo(const TargetInfoList* targetInfos) const;
    BattlegroundPosition* GetWantDeployTo(const TargetInfoList* targetInfos) const;
    // For the computer player: the resources that the steps gain, less the
    // card's cost once per such step.
    Vimble::F32 GetTotalGainResources() const;
    // For the computer player: a card playable for its controller whose
    // steps record decisions (TargetInfoList::ProcessAI), after the decisions
    // of the last evaluation are freed.
    bool EvaluateUtility(const TransactionTargetInfoData& data, AIPass pass) override;

    // Marks the card so that the next CheckForUpdate tells the host.
    void NeedUpdate() { m_bChanged = true; }
    // Tells the host CardUpdated once per change.
    void CheckForUpdate();
    void Validate() const {}

    // [Game step hooks]
    // Also stamps the definition's and the dynamic trigger lists.
    void SetPriorityStamp(Vimble::U32 stamp) override;
    // Also the own modifier list, the steps and the damage component.
    void SetActive(bool active) override;
    void PrePreTick() override;
    void PreTick() override;
    void Tick() override;
    void PostTick() override;
    void OnPreTurnBegin() override;
    void OnTurnBegin(Vimble::U32 timeStamp) override;
    void OnTurnEnd() override;
    void OnPostDeploy(Card* deployed) override;
    void OnPostPlay(Card* played, EPlayers player) override;

    // [Hooks of the card types]
    virtual bool SpecificCheckPlayability() const { return true; }
    virtual Damage::Flags GetDamageFlags() { return Damage::None; }
    // Back to the printed state when the card changes zone.
    virtual void ResetCard();
    virtual void ClearPersistentEffects();
    virtual bool LegalWithHero(const CardHero* hero) const { return true; }
    virtual bool ProcessAI(TargetInfo& targetInfo) { return false; }
    virtual bool EvaluateHeroAttackDecision(TargetInfo& targetInfo, BattlegroundPosition* position, Vimble::S32 attack,
                                            Vimble::F32* score)
    {
        return true;
    }
    virtual bool EvaluateAttackDecisions(TargetInfo& targetInfo, BattlegroundPosition* position, Vimble::S32 attack,
                                         Vimble::F32* score)
    {
        return true;
    }
    // A new card of the same kind copy-constructed from this one.
    virtual Card* NewCard() const = 0;
    // The attributes and children of the card data element that only this
    // kind of card reads.
    virtual void ParseTypeSpecificCardInfo(rapidxml::xml_node<char>* node) = 0;

protected:
    // Every value but what the source owns or carries attached (damage
    // component, trigger lists, conditions, variables, children): the copy
    // starts without them and DuplicateCard gives it copies of its own.
    Card(const Card& other);

    // Heroes and creatures have hit points.
    void CreateDamageableComponent();
    // The remaining and maximum hit points into the shown values, marking the
    // card changed for each that changed.
    void UpdateHitPointsInfo();
    // The card's faction is the hero's, or Neutral.
    bool IsFactionLegalWith(const CardHero* hero) const;
    // The shown values, for the card types to write.
    CardInfo& GetInfoForUpdate() { return m_Info; }
    void SetOrientation(Vimble::S32 orientation) { m_iOrientation = orientation; }

private:
    // The cost the host shows: 0 or the play's cost for the active player
    // when the card is on offer to a step that plays it for free or plays
    // it; else the controller's cost in a hand or on offer, else the printed
    // cost.
    Vimble::S32 ShownCost(bool onOffer) const;
    // The modifiers that act on the card from its own steps, its attached
    // cards, the buildings in play, the board's global effects and the
    // templates of the abilities they give, sorted.
    void GetAllModifiers(CardModifierList& list);
    void GetChildEffectiveCardModifiers(CardModifierList& list) const;
    void GetBuildingEffectiveCardModifiers(CardModifierList& list) const;

    Card& operator=(const Card&) = delete;

    void Initialize();
    void TryRemoveOngoing(Cards::Duration duration);
    void ProcessPendingRemoval(Cards::RemovalCondition condition);
    void SanityCheck();
    // The board holds a creature that player controls.
    static bool HasCreatureOf(EPlayers player);
    // Sends the server's "RevealToOther" line for this card to the players asked.
    void SendReveal(bool toFirst, bool toSecond, Vimble::U32 databaseID) const;
    // Passes a damage through target's damage processing (0 without a
    // damageable component).
    static Vimble::S32 ProcessedDamage(Card* target, Vimble::S32 amount, Damage::Flags flags, Card* source);
    static void DeleteTriggerLists(Vector<CardTriggerList*>& lists);
    static void ReleaseTriggerLists(Vector<CardTriggerList*>& lists);

    DamageableCardComponent* m_pDamageableComponent; // owned
    Vimble::VimbleStringA m_Name;
    Vimble::VimbleStringA m_DisplayName;
    Vimble::VimbleStringA m_Description;
    Vimble::VimbleStringA m_FormattedDescription;
    Vimble::VimbleStringA m_ExtraDescription;
    Vimble::VimbleStringA m_ResourceName;
    GP_CARD_ID m_GameplayID;
    DB_CARD_ID m_DatabaseID;
    Cards::Rarity m_eRarity;
    Cards::Faction m_eFaction;
    Vimble::S32 m_iOrientation;
    CardHolder* m_pCardHolder; // not owned
    Vimble::S32 m_iLastCardHolderChange;
    Cards::RemovalCondition m_eRemovalCondition;
    bool m_bChanged;
    bool m_bSelected;
    bool m_bPlayable[Player_Count];
    bool m_bUsed;
    bool m_bDeployedThisTurn;
    bool m_bKnown[Player_Count];
    bool m_bInTransaction;
    bool m_bUnique;
    bool m_bNotLocalized;
    bool m_bInGraveyardTransition;
    EPlayers m_eOwner;
    EPlayers m_eController;
    Cards::Level m_Levels;
    Vimble::S32 m_iCost;
    mutable Vimble::S32 m_iLastOption;
    mutable Vimble::S32 m_iPushedLastOption;
    CardModifierList m_ModifierList;
    CardModifierList m_EffectiveModifiers;
    Vector<CardModifier_Ability> m_Abilities;
    Vector<Cards::VSEStruct> m_VisualStatus;
    Vector<Card*> m_Children; // not owned, in order of attachment
    Card* m_pParent;
    Card* m_pLastKnownParent;
    Cards::Duration m_eOngoingDuration;
    bool m_bSuicideParent;
    bool m_bSuicideParentArmed;
    CardCondition* m_pOngoingCondition;          // owned
    EffectVariable* m_pVariables[VariableCount]; // owned
    Vimble::S32 m_iOngoingTurns;                 // Turn counters given when played; -1 none
    Zones::Zone m_eZone;
    Cards::Location m_eDetachLocation;
    TargetInfoList m_TargetInfos;
    CardTriggerList* m_pTriggerList;                 // owned
    Vector<CardTriggerList*> m_InjectedTriggerLists; // owned
    Vector<CardTriggerList*> m_DynamicTriggerLists;  // owned
    BattlegroundPosition* m_pBattlegroundPosition;
    BattlegroundPosition* m_pPreviousBattlegroundPosition;
    BattlegroundPosition* m_pLastAliveBattlegroundPosition;
    Vector<CardCondition*> m_PlayabilityConditions; // owned
    CardInfo m_Info;
    Card* m_pTemplateCard;
    bool m_bRevealed;
    bool m_bDirtyAI;
    bool m_bRemovalInProgress;
    mutable bool m_bPlayabilityCheckInProgress; // IsPlayable runs; a nested call answers false
    bool m_bWaitingForUnreveal;
};
