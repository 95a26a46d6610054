// Card, by section: [Construction] [Identity] [Players and flags] [Options]
// [Zone and board] [Attachments] [Steps and triggers] [Knowledge]
// [Values and modifiers] [Game step hooks] [Hooks of the card types]
#include "rulekeep/card/Card.h"

#include "rulekeep/card/CardBuilding.h"
#include "rulekeep/card/CardCondition.h"
#include "rulekeep/card/CardEvent.h"
#include "rulekeep/card/CardFortune.h"
#include "rulekeep/card/CardHero.h"
#include "rulekeep/card/CardManager.h"
#include "rulekeep/card/CardSpell.h"
#include "rulekeep/card/CardTriggerList.h"
#include "rulekeep/card/CardUnit.h"
#include "rulekeep/card/EffectVariable.h"
#include "rulekeep/card/cardscontainer/CardHolder.h"
#include "rulekeep/card/components/DamageableCardComponent.h"
#include "rulekeep/dllsupport/QuillCallbackHandler.h"
#include "rulekeep/entity/GameEntityManager.h"
#include "rulekeep/log/GameplayReport.h"
#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/typesdef/TargetInfo.h"
#include "rulekeep/typesdef/TypeHelper.h"
#include "vimble/core/Assert.h"

using Vimble::S32;
using Vimble::U32;

namespace
{
constexpr const char* SourceFile = "card/card";
constexpr S32 NoTurnCounters = -1;
constexpr S32 NeverChangedHolder = -1;
// Cards of this set are ordered apart from the others.
constexpr S32 SeparateOrderSet = 5;

// The host's handler, or the library's default one when no controller exists.
QuillCallbackHandler* CallbackHandler()
{
    const Quill* const controller = Quill::GetExisting();
    return controller != nullptr ? controller->GetCallbackHandler() : Quill::GetDefaultCallbackHandler();
}

bool IsKnowledgePlayer(EPlayers player)
{
    return player == Player_1 || player == Player_2;
}
} // namespace

// [Construction]

Card::Card(GP_CARD_ID gameplayID, const char* name)
    : GameEntity(Priority_Card)
    , m_pDamageableComponent(nullptr)
    , m_Name(name)
    , m_GameplayID(gameplayID)
    , m_DatabaseID(CARD_ID_Invalid)
    , m_eRarity(Cards::Rarity_NotPlayable)
    , m_eFaction(Cards::Faction_Neutral)
    , m_iOrientation(0)
    , m_pCardHolder(nullptr)
    , m_iLastCardHolderChange(NeverChangedHolder)
    , m_eRemovalCondition(Cards::RemovalCondition_None)
    , m_bChanged(false)
    , m_bSelected(false)
    , m_bPlayable{false, false}
    , m_bUsed(false)
    , m_bDeployedThisTurn(false)
    , m_bKnown{false, false}
    , m_bInTransaction(false)
    , m_bUnique(false)
    , m_bNotLocalized(false)
    , m_bInGraveyardTransition(false)
    , m_eOwner(Player_Invalid)
    , m_eController(Player_Invalid)
    , m_iCost(0)
    , m_iLastOption(NoOption)
    , m_iPushedLastOption(CLastOptionPop)
    , m_pParent(nullptr)
    , m_pLastKnownParent(nullptr)
    , m_eOngoingDuration(Cards::Duration_Immediate)
    , m_bSuicideParent(false)
    , m_bSuicideParentArmed(false)
    , m_pOngoingCondition(nullptr)
    , m_pVariables{}
    , m_iOngoingTurns(NoTurnCounters)
    , m_eZone(Zones::Zone_Unknown)
    , m_eDetachLocation(Cards::Loc_Graveyard)
    , m_pTriggerList(nullptr)
    , m_pBattlegroundPosition(nullptr)
    , m_pPreviousBattlegroundPosition(nullptr)
    , m_pLastAliveBattlegroundPosition(nullptr)
    , m_pTemplateCard(nullptr)
    , m_bRevealed(false)
    , m_bDirtyAI(false)
    , m_bRemovalInProgress(false)
    , m_bPlayabilityCheckInProgress(false)
    , m_bWaitingForUnreveal(false)
{
    Initialize();
}

Card::Card(const Card& other)
    : GameEntity(other)
    , m_pDamageableComponent(nullptr)
    , m_Name(other.m_Name)
    , m_DisplayName(other.m_DisplayName)
    , m_Description(other.m_Description)
    , m_FormattedDescription(other.m_FormattedDescription)
    , m_ExtraDescription(other.m_ExtraDescription)
    , m_ResourceName(other.m_ResourceName)
    , m_GameplayID(other.m_GameplayID)
    , m_DatabaseID(other.m_DatabaseID)
    , m_eRarity(other.m_eRarity)
    , m_eFaction(other.m_eFaction)
    , m_iOrientation(other.m_iOrientation)
    , m_pCardHolder(other.m_pCardHolder)
    , m_iLastCardHolderChange(other.m_iLastCardHolderChange)
    , m_eRemovalCondition(other.m_eRemovalCondition)
    , m_bChanged(other.m_bChanged)
    , m_bSelected(other.m_bSelected)
    , m_bPlayable{other.m_bPlayable[Player_1], other.m_bPlayable[Player_2]}
    , m_bUsed(other.m_bUsed)
    , m_bDeployedThisTurn(other.m_bDeployedThisTurn)
    , m_bKnown{other.m_bKnown[Player_1], other.m_bKnown[Player_2]}
    , m_bInTransaction(other.m_bInTransaction)
    , m_bUnique(other.m_bUnique)
    , m_bNotLocalized(other.m_bNotLocalized)
    , m_bInGraveyardTransition(other.m_bInGraveyardTransition)
    , m_eOwner(other.m_eOwner)
    , m_eController(other.m_eController)
    , m_Levels(other.m_Levels)
    , m_iCost(other.m_iCost)
    , m_iLastOption(other.m_iLastOption)
    , m_iPushedLastOption(other.m_iPushedLastOption)
    , m_ModifierList(other.m_ModifierList)
    , m_EffectiveModifiers(other.m_EffectiveModifiers)
    , m_pParent(other.m_pParent)
    , m_pLastKnownParent(other.m_pLastKnownParent)
    , m_eOngoingDuration(other.m_eOngoingDuration)
    , m_bSuicideParent(other.m_bSuicideParent)
    , m_bSuicideParentArmed(other.m_bSuicideParentArmed)
    , m_pOngoingCondition(nullptr)
    , m_pVariables{}
    , m_iOngoingTurns(other.m_iOngoingTurns)
    , m_eZone(other.m_eZone)
    , m_eDetachLocation(other.m_eDetachLocation)
    , m_TargetInfos(other.m_TargetInfos)
    , m_pTriggerList(nullptr)
    , m_pBattlegroundPosition(other.m_pBattlegroundPosition)
    , m_pPreviousBattlegroundPosition(other.m_pPreviousBattlegroundPosition)
    , m_pLastAliveBattlegroundPosition(other.m_pLastAliveBattlegroundPosition)
    , m_Info(other.m_Info)
    , m_pTemplateCard(other.m_pTemplateCard)
    , m_bRevealed(other.m_bRevealed)
    , m_bDirtyAI(other.m_bDirtyAI)
    , m_bRemovalInProgress(other.m_bRemovalInProgress)
    , m_bPlayabilityCheckInProgress(other.m_bPlayabilityCheckInProgress)
    , m_bWaitingForUnreveal(other.m_bWaitingForUnreveal)
{
    // Everything the source owns (damage component, trigger lists,
    // conditions, variables) or lists as its own children stays with it:
    // DuplicateCard gives the copy copies of its own.
}

Card::~Card()
{
    QUILL_DELETE(m_pTriggerList);
    m_pTriggerList = nullptr;
    DeleteTriggerLists(m_InjectedTriggerLists);
    DeleteTriggerLists(m_DynamicTriggerLists);
    QUILL_DELETE(m_pDamageableComponent);
    m_pDamageableComponent = nullptr;
    for (U32 index = 0; index < m_PlayabilityConditions.Size(); ++index)
        QUILL_DELETE(m_PlayabilityConditions[index]);
    m_PlayabilityConditions.Clear();
    QUILL_DELETE(m_pOngoingCondition);
    m_pOngoingCondition = nullptr;
    for (EffectVariable*& variable : m_pVariables)
    {
        QUILL_DELETE(variable);
        variable = nullptr;
    }
}

void Card::Initialize()
{
    m_eRemovalCondition = Cards::RemovalCondition_None;
    m_bPlayable[Player_1] = m_bPlayable[Player_2] = false;
    m_bKnown[Player_1] = m_bKnown[Player_2] = false;
    m_bSelected = false;
    m_bUsed = false;
    m_bDeployedThisTurn = false;
    m_pCardHolder = nullptr;
    m_iLastCardHolderChange = NeverChangedHolder;
    m_bChanged = true;
    m_pParent = nullptr;
    m_pLastKnownParent = nullptr;
    m_ModifierList.SetCard(this);
    m_EffectiveModifiers.SetCard(this);
    m_EffectiveModifiers.SetExpireOnEvents(false);
    m_TargetInfos.SetCard(this);
    m_Info.GetModifiers().SetExpireOnEvents(false);
    // Still shared with the source of a copy: DuplicateCard gives new ones.
    m_pOngoingCondition = nullptr;
    for (EffectVariable*& variable : m_pVariables)
        variable = nullptr;
    m_iOngoingTurns = NoTurnCounters;
    m_bSuicideParentArmed = false;
    m_pLastAliveBattlegroundPosition = nullptr;
    m_bWaitingForUnreveal = false;
    // A client that may not decide hidden information starts with its cards
    // unrevealed; the server and a local duel see every card.
    const Quill* const controller = Quill::GetExisting();
    const bool serverSide = controller != nullptr && controller->IsServerSide();
    const bool revealEnabled = controller == nullptr || controller->GetRevealEnabled();
    m_bRevealed = serverSide || CallbackHandler()->DrawCardEnabled() || !revealEnabled;
    SetClientSideUniqueID(GetUniqueID());
}

Card* Card::DuplicateCard()
{
    Card* const copy = NewCard();
    if (copy == nullptr)
        return nullptr;
    copy->Initialize();
    copy->SetRevealState(m_bRevealed);
    copy->m_ModifierList.SetCard(copy);
    UpdateCardStartingData();
    copy->m_EffectiveModifiers.SetCard(copy);
    if (m_pTriggerList != nullptr)
    {
        copy->m_pTriggerList = QUILL_NEW(CardTriggerList, *m_pTriggerList);
        if (copy->m_pTriggerList != nullptr)
            copy->m_pTriggerList->SetCard(copy);
    }
    copy->m_TargetInfos.Clear();
    CopyTargetInfoList(&m_TargetInfos, copy->m_TargetInfos, copy);
    if (m_pDamageableComponent != nullptr)
        copy->m_pDamageableComponent = m_pDamageableComponent->Clone(copy);
    for (U32 index = 0; index < m_PlayabilityConditions.Size(); ++index)
    {
        if (CardCondition* const condition = m_PlayabilityConditions[index]->Clone())
        {
            condition->SetCard(copy);
            copy->m_PlayabilityConditions.PushBack(condition);
        }
    }
    if (m_pOngoingCondition != nullptr)
    {
        copy->m_pOngoingCondition = m_pOngoingCondition->Clone();
        if (copy->m_pOngoingCondition != nullptr)
            copy->m_pOngoingCondition->SetCard(copy);
    }
    for (U32 index = 0; index < VariableCount; ++index)
    {
        if (m_pVariables[index] == nullptr)
            continue;
        copy->m_pVariables[index] = QUILL_NEW(EffectVariable, *m_pVariables[index]);
        if (copy->m_pVariables[index] != nullptr)
            copy->m_pVariables[index]->SetCard(copy);
    }
    return copy;
}

void Card::CopyTargetInfoList(const TargetInfoList* source, TargetInfoList& destination, Card* card)
{
    if (source == nullptr)
        return;
    destination = *source;
    destination.SetCard(card);
    destination.SetCardToAffect(card != nullptr && card->GetType() == Cards::Type_Creature ? card : nullptr);
}

Card* Card::GetCardFromUniqueID(U32 uniqueID)
{
    GameEntityManager* const entities = GameEntityManager::GetExisting();
    GameEntity* const entity = entities != nullptr ? entities->GetEntityFromUniqueID(uniqueID) : nullptr;
    Card* const card = dynamic_cast<Card*>(entity);
    if (card == nullptr)
        QUILL_ERROR(SourceFile, "No card has the unique id %u", uniqueID);
    return card;
}

void Card::SetTemplateCard(Card* templateCard)
{
    m_pTemplateCard = templateCard;
    if (templateCard == this)
        GameplayReport::Trace("Creating Card Template: %s.  GameEntityUniqueID: %u, TemplateID: %u, DatabaseID: %u",
                              m_DisplayName.CZar(), GetUniqueID(), m_GameplayID.GetValue(), m_DatabaseID.GetValue());
}

// [Identity]

const char* Card::GetTypeString() const
{
    return TypeHelper::GetCardTypeName(GetType());
}

const char* Card::GetFactionSchool() const
{
    if (const CardSpell* const spell = GetSpellCard())
        return TypeHelper::GetSchoolName(spell->GetSchool());
    return TypeHelper::GetFactionName(m_eFaction);
}

CardHero* Card::GetHeroCard()
{
    return GetType() == Cards::Type_Hero ? static_cast<CardHero*>(this) : nullptr;
}

const CardHero* Card::GetHeroCard() const
{
    return GetType() == Cards::Type_Hero ? static_cast<const CardHero*>(this) : nullptr;
}

CardUnit* Card::GetUnitCard()
{
    return GetType() == Cards::Type_Creature ? static_cast<CardUnit*>(this) : nullptr;
}

const CardUnit* Card::GetUnitCard() const
{
    return GetType() == Cards::Type_Creature ? static_cast<const CardUnit*>(this) : nullptr;
}

CardSpell* Card::GetSpellCard()
{
    return GetType() == Cards::Type_Spell ? static_cast<CardSpell*>(this) : nullptr;
}

const CardSpell* Card::GetSpellCard() const
{
    return GetType() == Cards::Type_Spell ? static_cast<const CardSpell*>(this) : nullptr;
}

CardFortune* Card::GetFortuneCard()
{
    return GetType() == Cards::Type_Fortune ? static_cast<CardFortune*>(this) : nullptr;
}

const CardFortune* Card::GetFortuneCard() const
{
    return GetType() == Cards::Type_Fortune ? static_cast<const CardFortune*>(this) : nullptr;
}

CardEvent* Card::GetEventCard()
{
    return GetType() == Cards::Type_Event ? static_cast<CardEvent*>(this) : nullptr;
}

const CardEvent* Card::GetEventCard() const
{
    return GetType() == Cards::Type_Event ? static_cast<const CardEvent*>(this) : nullptr;
}

CardBuilding* Card::GetBuildingCard()
{
    return GetType() == Cards::Type_Building ? static_cast<CardBuilding*>(this) : nullptr;
}

const CardBuilding* Card::GetBuildingCard() const
{
    return GetType() == Cards::Type_Building ? static_cast<const CardBuilding*>(this) : nullptr;
}

bool Card::operator<(const Card& other) const
{
    const S32 set = CardManager::GetSetFromDatabaseID(m_DatabaseID);
    const S32 otherSet = CardManager::GetSetFromDatabaseID(other.m_DatabaseID);
    if ((set == SeparateOrderSet || otherSet == SeparateOrderSet) && set != otherSet)
        return static_cast<U32>(set) < static_cast<U32>(otherSet);
    if (GetType() != other.GetType())
        return GetType() < other.GetType();
    if (m_Info.GetCost() != other.m_Info.GetCost())
        return m_Info.GetCost() < other.m_Info.GetCost();
    if (m_eFaction != other.m_eFaction)
        return m_eFaction < other.m_eFaction;
    if (m_GameplayID != other.m_GameplayID)
        return m_GameplayID < other.m_GameplayID;
    return GetUniqueID() < other.GetUniqueID();
}

// [Players and flags]

bool Card::GetPlayability(EPlayers player) const
{
    return IsKnowledgePlayer(player) && m_bPlayable[player];
}

// [Options]

void Card::SetLastOption(S32 option)
{
    if (option == m_iLastOption)
        return;
    m_iLastOption = option;
    NeedUpdate();
}

void Card::PushLastOption(S32 option) const
{
    if (m_iPushedLastOption != CLastOptionPop)
        GameplayReport::AssertFailed("m_iPushedLastOption==CLastOptionPop", SourceFile, __LINE__,
                                     "Call PushLastOption when a push already done");
    m_iPushedLastOption = m_iLastOption;
    m_iLastOption = option;
}

void Card::PopLastOption() const
{
    if (m_iPushedLastOption == CLastOptionPop)
        GameplayReport::AssertFailed("m_iPushedLastOption!=CLastOptionPop", SourceFile, __LINE__,
                                     "Call PopLastOption without a push");
    m_iLastOption = m_iPushedLastOption;
    m_iPushedLastOption = CLastOptionPop;
}

// [Zone and board]

void Card::SetCardHolder(CardHolder* cardHolder)
{
    if (cardHolder != nullptr && m_pCardHolder != nullptr)
        GameplayReport::AssertFailed("pCardHolder==0 || m_pCardHolder==0", SourceFile, __LINE__,
                                     "Trying to assign to a card holder without removing previous one.");
    if (cardHolder == m_pCardHolder)
        return;
    m_pCardHolder = cardHolder;
    const Quill* const controller = Quill::GetExisting();
    m_iLastCardHolderChange = controller != nullptr ? static_cast<S32>(controller->GetTurnCounter()) : 0;
}

Cards::Location Card::GetLocation() const
{
    return m_pCardHolder != nullptr ? m_pCardHolder->GetLocation() : Cards::Loc_None;
}

void Card::SetBattlegroundPosition(BattlegroundPosition* position)
{
    m_pPreviousBattlegroundPosition = m_pBattlegroundPosition;
    m_pBattlegroundPosition = position;
}

BattlegroundPosition* Card::GetBattlegroundPosition()
{
    return m_pParent != nullptr ? m_pParent->GetBattlegroundPosition() : m_pBattlegroundPosition;
}

const BattlegroundPosition* Card::GetBattlegroundPosition() const
{
    return m_pParent != nullptr ? m_pParent->GetBattlegroundPosition() : m_pBattlegroundPosition;
}

bool Card::IsGlobalCard() const
{
    return m_pCardHolder != nullptr && m_pCardHolder->IsBattleground() && GetType() != Cards::Type_Hero &&
           !IsAttached() && m_pBattlegroundPosition == nullptr;
}

// [Attachments]

void Card::Attach(Card* pChildCard)
{
    VIMBLE_ASSERT(pChildCard != this);
    VIMBLE_ASSERT(!pChildCard->IsAttached());
    VIMBLE_ASSERT(!pChildCard->m_pParent);
    m_Children.PushBack(pChildCard);
    pChildCard->m_pParent = this;
    pChildCard->m_pLastKnownParent = this;
    CallbackHandler()->OnMoveCardToBattleground(pChildCard);
    if (GameEntityManager* const entities = GameEntityManager::Instance())
        entities->OnAttachCard(this, pChildCard);
}

void Card::Detach(Card* pChildCard)
{
    VIMBLE_ASSERT(pChildCard->IsAttached());
    VIMBLE_ASSERT(pChildCard->m_pParent == this);
    const bool bFound = m_Children.EraseValue(pChildCard);
    if (bFound)
        pChildCard->m_pParent = nullptr;
    VIMBLE_ASSERT(bFound);
    NeedUpdate();
}

void Card::CleanAttachments()
{
    while (!m_Children.IsEmpty())
        Detach(m_Children[0]);
}

// [Steps and triggers]

void Card::AddDynamicTriggerList(CardTriggerList* list)
{
    m_DynamicTriggerLists.PushBack(list);
}

void Card::ClearDynamicTriggerLists()
{
    DeleteTriggerLists(m_DynamicTriggerLists);
}

void Card::AddInjectedTriggerList(CardTriggerList* list)
{
    m_InjectedTriggerLists.PushBack(list);
}

void Card::SetVariable(U32 index, EffectVariable* variable)
{
    if (!VIMBLE_VERIFY(index < VariableCount))
        return;
    if (variable == m_pVariables[index])
        return;
    QUILL_DELETE(m_pVariables[index]);
    m_pVariables[index] = variable;
}

void Card::SetOngoingCondition(CardCondition* condition)
{
    if (condition == m_pOngoingCondition)
        return;
    QUILL_DELETE(m_pOngoingCondition);
    m_pOngoingCondition = condition;
}

void Card::AddPlayabilityCondition(CardCondition* condition)
{
    if (condition != nullptr)
        m_PlayabilityConditions.PushBack(condition);
}

void Card::ClearInput()
{
    m_TargetInfos.ClearInput();
    if (m_pTriggerList != nullptr)
        m_pTriggerList->ClearInput();
    if (CardUnit* const unit = GetUnitCard())
        unit->GetDeployTargetInfoList().SetCardToAffect(this);
    else if (CardBuilding* const building = GetBuildingCard())
        building->GetBuildTargetInfoList().SetCardToAffect(this);
}

void Card::OutOfPlay()
{
    SetLastOption(NoOption);
    const Quill* const controller = Quill::GetExisting();
    if (controller != nullptr && controller->IsRemovedEntity(this))
        return;
    ClearDynamicTriggerLists();
}

void Card::DeleteTriggerLists(Vector<CardTriggerList*>& lists)
{
    for (U32 index = 0; index < lists.Size(); ++index)
        QUILL_DELETE(lists[index]);
    lists.Clear();
}

// [Knowledge]

bool Card::IsKnown(EPlayers player) const
{
    return IsKnowledgePlayer(player) && m_bKnown[player];
}

void Card::SetInternalKnowledge(EPlayers player, bool known)
{
    if (player == Player_Both)
    {
        m_bKnown[Player_1] = m_bKnown[Player_2] = known;
        return;
    }
    if (IsKnowledgePlayer(player))
        m_bKnown[player] = known;
}

void Card::SetKnowledge(EPlayers player, bool known)
{
    // The reveal reports and messages join with the players' reveal commands.
    SetInternalKnowledge(player, known);
}

void Card::SetRevealState(bool revealed)
{
    const Quill* const controller = Quill::GetExisting();
    const bool serverSide = controller != nullptr && controller->IsServerSide();
    const bool revealEnabled = controller == nullptr || controller->GetRevealEnabled();
    if (!serverSide && !CallbackHandler()->DrawCardEnabled() && revealEnabled)
        m_bRevealed = revealed;
    m_bWaitingForUnreveal = false;
}

// [Values and modifiers]

S32 Card::GetMaxHP() const
{
    return m_pDamageableComponent != nullptr ? m_pDamageableComponent->GetMaxHP() : 0;
}

S32 Card::GetRemainingHP() const
{
    return m_pDamageableComponent != nullptr ? m_pDamageableComponent->GetRemainingHP() : 0;
}

S32 Card::GetDamage() const
{
    return GetMaxHP() - GetRemainingHP();
}

void Card::UpdateEffectiveModifiers()
{
    // No source outside the card lays modifiers on it yet: the effective
    // list stays the copy of the own list that PrePreTick made.
}

void Card::UpdateCardInfo()
{
    if (m_Info.GetModifiers() != m_EffectiveModifiers)
    {
        m_Info.GetModifiers() = m_EffectiveModifiers;
        NeedUpdate();
    }
    m_Info.m_iCost = m_iCost;
    m_Info.m_Levels = m_Levels;
}

void Card::UpdateCardStartingData()
{
    UpdateEffectiveModifiers();
    UpdateInjectedTriggers();
    UpdateAbilitiesModifier();
    RefreshVisualStatusEffects();
    UpdateCardInfo();
}

void Card::UpdateInjectedTriggers()
{
    // No ability or counter gives the card triggers yet.
}

void Card::UpdateAbilitiesModifier()
{
    // No ability modifiers yet.
}

void Card::RefreshVisualStatusEffects()
{
    // No visual statuses yet.
}

void Card::ClearModifiers()
{
    // The own list holds no modifiers yet.
}

void Card::CheckPlayability()
{
    // Playability is decided with the players' transactions.
}

void Card::CheckForUpdate()
{
    if (!m_bChanged)
        return;
    m_bChanged = false;
    CallbackHandler()->CardUpdated(this);
}

void Card::SanityCheck()
{
    // Every modifier names its effect card; there are no modifiers yet.
}

void Card::TryRemoveOngoing(Cards::Duration)
{
    // Ongoing durations end once cards can be planned for removal.
}

void Card::ProcessPendingRemoval(Cards::RemovalCondition)
{
    // Nothing is planned for removal yet.
}

// [Game step hooks]

void Card::SetPriorityStamp(U32 stamp)
{
    GameEntity::SetPriorityStamp(stamp);
    if (m_pTriggerList != nullptr)
        m_pTriggerList->SetPriorityStamp(stamp);
    for (U32 index = 0; index < m_DynamicTriggerLists.Size(); ++index)
        m_DynamicTriggerLists[index]->SetPriorityStamp(stamp);
}

void Card::SetActive(bool active)
{
    GameEntity::SetActive(active);
    m_ModifierList.SetActive(active);
    m_TargetInfos.SetActive(active);
    if (m_pDamageableComponent != nullptr)
        m_pDamageableComponent->SetActive(active);
}

void Card::PrePreTick()
{
    m_EffectiveModifiers = m_ModifierList;
}

void Card::PreTick()
{
    const Quill* const controller = Quill::GetExisting();
    if (controller != nullptr && controller->IsStarted())
    {
        UpdateEffectiveModifiers();
        UpdateInjectedTriggers();
        UpdateAbilitiesModifier();
    }
    SanityCheck();
}

void Card::Tick()
{
    RefreshVisualStatusEffects();
    // Both players know every card attached in play.
    for (U32 index = 0; index < m_Children.Size(); ++index)
    {
        Card* const child = m_Children[index];
        child->CheckPlayability();
        if (child->GetType() != Cards::Type_Event && child->GetType() != Cards::Type_Hero)
            child->SetKnowledge(Player_Both, true);
    }
    TryRemoveOngoing(Cards::Duration_EndedByConditionOrCounters);
    ProcessPendingRemoval(Cards::RemovalCondition_NextTick);
}

void Card::PostTick()
{
    if (GetLocation() != Cards::Loc_None)
        UpdateCardInfo();
}

void Card::OnPreTurnBegin()
{
    const Quill* const controller = Quill::GetExisting();
    const bool ownTurn = controller != nullptr && controller->GetCurrentPlayer() == m_eController;
    TryRemoveOngoing(ownTurn ? Cards::Duration_UntilYourNextTurn : Cards::Duration_UntilEnemyNextTurn);
}

void Card::OnTurnBegin(U32)
{
    m_bUsed = false;
    m_bDeployedThisTurn = false;
}

void Card::OnTurnEnd()
{
    TryRemoveOngoing(Cards::Duration_UntilEndOfTurn);
    TryRemoveOngoing(Cards::Duration_UntilPlaySpellThisTurn);
    TryRemoveOngoing(Cards::Duration_UntilDeployThisTurn);
    const Quill* const controller = Quill::GetExisting();
    const bool ownTurn = controller != nullptr && controller->GetCurrentPlayer() == m_eController;
    TryRemoveOngoing(ownTurn ? Cards::Duration_UntilYourEndOfTurn : Cards::Duration_UntilEnemyEndOfTurn);
    ProcessPendingRemoval(Cards::RemovalCondition_EndOfTurn);
}

void Card::OnPostDeploy(Card* deployed)
{
    CallbackHandler()->Effect(deployed, deployed, m_eController, Effect_UnitDeployed);
    TryRemoveOngoing(Cards::Duration_UntilDeployThisTurn);
}

void Card::OnPostPlay(Card* played, EPlayers player)
{
    const Quill* const controller = Quill::GetExisting();
    if (played != nullptr && played->GetType() == Cards::Type_Spell && controller != nullptr &&
        player == controller->GetCurrentPlayer())
        TryRemoveOngoing(Cards::Duration_UntilPlaySpellThisTurn);
}

// [Hooks of the card types]

void Card::ResetCard()
{
    if (m_pDamageableComponent != nullptr)
    {
        if (m_pTemplateCard != nullptr)
            m_pDamageableComponent->SetBaseMaxHP(m_pTemplateCard->GetMaxHP());
        m_pDamageableComponent->SetDamage(0);
    }
    m_eRemovalCondition = Cards::RemovalCondition_None;
    m_bUsed = false;
    m_bSelected = false;
    m_bPlayable[Player_1] = m_bPlayable[Player_2] = false;
    m_bSuicideParentArmed = false;
    ClearPersistentEffects();
    ClearInput();
}

void Card::ClearPersistentEffects()
{
    CleanAttachments();
    ClearModifiers();
}

void Card::CreateDamageableComponent()
{
    if (m_pDamageableComponent == nullptr)
        m_pDamageableComponent = QUILL_NEW(DamageableCardComponent, this);
}

// [Abilities and play effects]

bool Card::GetAbility(EAbility ability, bool skipStatic) const
{
    return m_EffectiveModifiers.HasAbility(ability, skipStatic);
}

bool Card::HasPlayEffect(CardModifier_PlayEffect::PlayEffect playEffect, const Card*, bool skipStatic) const
{
    return m_EffectiveModifiers.HasPlayEffect(playEffect, skipStatic);
}

bool Card::IsAlive() const
{
    if (GetLocation() != Cards::Loc_InPlay || m_eRemovalCondition == Cards::RemovalCondition_NextTick)
        return false;
    return m_pDamageableComponent == nullptr ||
           m_pDamageableComponent->GetDamage() < m_pDamageableComponent->GetMaxHP();
}
