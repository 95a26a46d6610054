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
#include "rulekeep/card/CardTrigger.h"
#include "rulekeep/card/CardTriggerList.h"
#include "rulekeep/card/CardUnit.h"
#include "rulekeep/card/EffectVariable.h"
#include "rulekeep/card/cardscontainer/CardHolder.h"
#include "rulekeep/card/cardscontainer/battleground/Battleground.h"
#include "rulekeep/card/components/DamageableCardComponent.h"
#include "rulekeep/dllsupport/QuillCallbackHandler.h"
#include "rulekeep/dllsupport/QuillServerCallbackHandler.h"
#include "rulekeep/entity/GameEntityManager.h"
#include "rulekeep/log/GameplayReport.h"
#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/player/Player.h"
#include "rulekeep/player/PlayerTransaction.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/random/RandomGenerator.h"
#include "rulekeep/typesdef/TargetInfo.h"
#include "rulekeep/typesdef/TargetInfoList.h"
#include "rulekeep/typesdef/TypeHelper.h"
#include "vimble/core/Assert.h"
#include "vimble/math/Scalar.h"
#include "vimble/string/Zar.h"

using Vimble::S32;
using Vimble::U32;

namespace
{
constexpr const char* SourceFile = "card/card";
constexpr S32 NoTurnCounters = -1;
constexpr S32 NeverChangedHolder = -1;
// Cards of this set are ordered apart from the others.
constexpr S32 SeparateOrderSet = 5;

bool IsKnowledgePlayer(EPlayers player)
{
    return player == Player_1 || player == Player_2;
}

bool SameAbilities(const Vector<CardModifier_Ability>& first, const Vector<CardModifier_Ability>& second)
{
    if (first.Size() != second.Size())
        return false;
    for (U32 index = 0; index < first.Size(); ++index)
    {
        if (!first[index].IsEqual(&second[index]))
            return false;
    }
    return true;
}

bool SameStatuses(const Vector<Cards::VSEStruct>& first, const Vector<Cards::VSEStruct>& second)
{
    if (first.Size() != second.Size())
        return false;
    for (U32 index = 0; index < first.Size(); ++index)
    {
        if (!(first[index] == second[index]))
            return false;
    }
    return true;
}

// The phase in which absorbed-damage durations end at once.
constexpr S32 EndOfTurnPhase = 7;
// "RevealToOther" and four numbers.
constexpr U32 RevealTextSize = 128;
// "[/<option>]".
constexpr U32 DescriptionMarkerSize = 24;
// The card whose play tells a player it survived Armageddon.
constexpr U32 ArmageddonCardID = 183;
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
    // The board must not hand an event to a list of a card that is gone.
    if (Battleground* const board = Quill::GetCurrentExistingBattleground())
        board->RemoveTriggerListsOfCard(this);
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
    Quill* const controller = Quill::GetExisting();
    const bool serverSide = controller != nullptr && controller->IsServerSide();
    const bool revealEnabled = controller == nullptr || controller->GetRevealEnabled();
    m_bRevealed = serverSide || Quill::GetCurrentCallbackHandler()->DrawCardEnabled() || !revealEnabled;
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
    Quill* const controller = Quill::GetExisting();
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

bool Card::IsOccupantOfBuidling(const Card* building) const
{
    const BattlegroundPosition* const position = GetBattlegroundPosition();
    return building != nullptr && position != nullptr && position->GetCard(Cards::Type_Building) == building;
}

// [Attachments]

void Card::Attach(Card* pChildCard)
{
    if (!VIMBLE_VERIFY(pChildCard != nullptr))
        return;
    VIMBLE_ASSERT(pChildCard != this);
    VIMBLE_ASSERT(!pChildCard->IsAttached());
    VIMBLE_ASSERT(!pChildCard->m_pParent);
    const Cards::Type childType = pChildCard->GetType();
    if (GetLocation() == Cards::Loc_InPlay && (childType == Cards::Type_Spell || childType == Cards::Type_Fortune))
    {
        if (Battleground* const board = Quill::GetCurrentBattleground())
            board->AddCard(pChildCard, false);
    }
    m_Children.PushBack(pChildCard);
    pChildCard->m_pParent = this;
    pChildCard->m_pLastKnownParent = this;
    Quill::GetCurrentCallbackHandler()->OnMoveCardToBattleground(pChildCard);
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
    {
        Card* const child = m_Children[0];
        Detach(child);
        // A child that was not ours (reported) leaves the list all the same.
        m_Children.EraseValue(child);
        child->PutToDetachTarget();
    }
}

void Card::PutToDetachTarget()
{
    Quill::GetCurrentCallbackHandler()->CardPutToDetachTarget(this);
    Quill* const controller = Quill::Instance();
    switch (m_eDetachLocation)
    {
    case Cards::Loc_Graveyard:
        PutToGraveyard();
        return;
    case Cards::Loc_Banish:
        controller->Banish(this);
        return;
    case Cards::Loc_InPlay:
        return;
    default:
        if (Player* const owner = Quill::GetCurrentPlayerOf(m_eOwner))
        {
            if (CardHolder* const zone = owner->GetCardHolder(m_eDetachLocation))
                zone->AddCard(this, false);
        }
        return;
    }
}

void Card::PutToGraveyard()
{
    SetLastOption(NoOption);
    if (Player* const owner = Quill::GetCurrentPlayerOf(m_eOwner))
        owner->PutCardToGraveyard(this, false);
}

void Card::AdjacentMovement(bool fromLastKnownParent, Targets::Side side)
{
    if (GetType() != Cards::Type_Spell)
    {
        GameplayReport::AssertFailed("false", SourceFile, __LINE__,
                                     "AdjacentMovement not supported for this card type");
        return;
    }
    Card* const reference = fromLastKnownParent ? m_pLastKnownParent : m_pParent;
    const BattlegroundPosition* const position =
        reference == nullptr ? nullptr
                             : (fromLastKnownParent ? reference->GetLastAliveBattlegroundPosition()
                                                    : reference->GetBattlegroundPosition());
    Battleground* const board = Quill::GetCurrentBattleground();
    if (position == nullptr || board == nullptr)
        return;
    Battleground::PositionSet adjacent;
    board->QueryAdjacentBattlegroundPositions(position, adjacent);
    Vector<Card*> candidates;
    for (Battleground::PositionSet::Iterator it = adjacent.Begin(); it != adjacent.End(); ++it)
    {
        const BattlegroundPosition* const cell = *it;
        if ((side == Targets::Side_Friendly && !cell->IsSameSide(position)) ||
            (side == Targets::Side_Enemy && cell->IsSameSide(position)))
            continue;
        Card* const creature = (*it)->GetCard(Cards::Type_Creature);
        if (creature != nullptr && creature->HasPlayEffect(CardModifier_PlayEffect::Ward, this, false) == nullptr)
            candidates.PushBack(creature);
    }
    if (candidates.IsEmpty())
        return;
    Card* const chosen =
        candidates[static_cast<U32>(RandomGenerator::Instance()->RandInt(0, static_cast<S32>(candidates.Size())))];
    if (m_pParent != nullptr)
        m_pParent->Detach(this);
    chosen->Attach(this);
}

Card* Card::FindAttachedCard(const Card* card) const
{
    for (Card* const child : m_Children)
    {
        if (card != nullptr && child->GetGameplayID() == card->GetGameplayID())
            return child;
    }
    return nullptr;
}

// [Steps and triggers]

void Card::AddDynamicTriggerList(CardTriggerList* list)
{
    m_DynamicTriggerLists.PushBack(list);
}

void Card::ClearDynamicTriggerLists()
{
    ReleaseTriggerLists(m_DynamicTriggerLists);
}

void Card::ClearInjectedTriggerLists()
{
    ReleaseTriggerLists(m_InjectedTriggerLists);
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
    Quill* const controller = Quill::GetExisting();
    if (controller != nullptr && controller->IsRemovedEntity(this))
        return;
    if (Battleground* const board = Quill::GetCurrentBattleground())
        board->RemoveTriggerListsOfCard(this);
    ClearDynamicTriggerLists();
}

void Card::DeleteTriggerLists(Vector<CardTriggerList*>& lists)
{
    for (U32 index = 0; index < lists.Size(); ++index)
        QUILL_DELETE(lists[index]);
    lists.Clear();
}

void Card::ReleaseTriggerLists(Vector<CardTriggerList*>& lists)
{
    Battleground* const board = Quill::GetCurrentExistingBattleground();
    for (CardTriggerList* const list : lists)
    {
        list->Clear();
        if (board != nullptr)
            board->RetireTriggerList(list);
        else
            QUILL_DELETE(list);
    }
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
    Quill* const controller = Quill::GetExisting();
    const EPlayers local = controller != nullptr ? controller->GetOwnerPlayer() : Player_Invalid;
    const EPlayers other = static_cast<EPlayers>((static_cast<S32>(local) + 1) % Player_Count);
    const bool knewFirst = IsKnown(Player_1);
    const bool knewSecond = IsKnown(Player_2);
    const bool localKnew = IsKnown(local);
    const bool otherKnew = IsKnown(other);
    SetInternalKnowledge(player, known);
    const bool localLearns = IsKnown(local) && !localKnew;
    const bool otherLearns = IsKnown(other) && !otherKnew;
    if (localLearns || otherLearns)
    {
        if (controller != nullptr)
            controller->SetStateChanged();
        if (!m_bRevealed && IsKnown(local))
            GameplayReport::Warning("NetworkTrace: Player: %d is now waiting for Server-Side reveal for CardID: %d",
                                    static_cast<S32>(local), static_cast<S32>(GetUniqueID()));
        const EPlayers who = localLearns && otherLearns ? Player_Both : (localLearns ? local : other);
        Quill::GetCurrentCallbackHandler()->CardRevealed(this, who);
    }
    const bool firstLearns = IsKnown(Player_1) && !knewFirst;
    const bool secondLearns = IsKnown(Player_2) && !knewSecond;
    if (controller == nullptr || !controller->GetRevealEnabled() || !controller->IsServerSide() ||
        !(firstLearns || secondLearns))
        return;
    SendReveal(firstLearns, secondLearns, m_DatabaseID.GetValue());
    if (firstLearns != secondLearns && GetClientSideUniqueID() != GetUniqueID())
        SendReveal(!firstLearns, !secondLearns, 0);
    // The card the clients know by this card's unique id now goes by this
    // card's client-side id, and this card by its own id.
    CardManager* const cards = CardManager::GetExisting();
    if (cards == nullptr)
        return;
    CardVector& instances = cards->GetCardInstances();
    for (CardVector::Iterator it = instances.Begin(); it != instances.End(); ++it)
    {
        if ((*it)->GetClientSideUniqueID() != GetUniqueID())
            continue;
        (*it)->SetClientSideUniqueID(GetClientSideUniqueID());
        SetClientSideUniqueID(GetUniqueID());
        break;
    }
}

void Card::SendReveal(bool toFirst, bool toSecond, U32 databaseID) const
{
    Quill* const controller = Quill::GetExisting();
    // A card that no zone holds is named with holder id 0.
    const U32 holderID = m_pCardHolder != nullptr ? m_pCardHolder->GetUniqueID() : 0;
    char text[RevealTextSize];
    Vimble::Zar::FormatBuffer(text, RevealTextSize, "RevealToOther %d %d %d %d\n",
                              static_cast<S32>(GetClientSideUniqueID()), static_cast<S32>(databaseID),
                              static_cast<S32>(GetUniqueID()), static_cast<S32>(holderID));
    controller->GetServerCallbackHandler()->OnRevealGameInfo(toFirst, toSecond, text, controller->GetShuffleIndex());
}

void Card::SetRevealState(bool revealed)
{
    Quill* const controller = Quill::GetExisting();
    const bool serverSide = controller != nullptr && controller->IsServerSide();
    const bool revealEnabled = controller == nullptr || controller->GetRevealEnabled();
    if (!serverSide && !Quill::GetCurrentCallbackHandler()->DrawCardEnabled() && revealEnabled)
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

void Card::AddCostModifier(S32 value, Cards::Duration duration, Card* effectCard, EAbility ownerAbility,
                           bool persistUntilDuration, bool evaluateLast)
{
    m_ModifierList.AddCostModifier(IntOperator(value), duration, effectCard, ownerAbility, persistUntilDuration,
                                   evaluateLast);
    NeedUpdate();
}

void Card::AddAttackModifier(IntOperator value, Cards::Duration duration, Card* effectCard, EAbility ownerAbility,
                             bool persistUntilDuration, bool evaluateLast)
{
    m_ModifierList.AddAttackModifier(value, duration, effectCard, ownerAbility, persistUntilDuration, evaluateLast);
    NeedUpdate();
}

void Card::AddRetaliateModifier(IntOperator value, Cards::Duration duration, Card* effectCard, EAbility ownerAbility,
                                bool persistUntilDuration, bool evaluateLast)
{
    m_ModifierList.AddRetaliateModifier(value, duration, effectCard, ownerAbility, persistUntilDuration, evaluateLast);
    NeedUpdate();
}

void Card::AddCounter(CardModifier_Counter::CounterType type, S32 amount, EAbility ownerAbility)
{
    m_ModifierList.AddCounter(type, amount, ownerAbility);
    NeedUpdate();
}

void Card::RemoveCounter(CardModifier_Counter::CounterType type, S32 amount)
{
    m_ModifierList.RemoveCounter(type, amount);
}

bool Card::GetAbility(EAbility ability, bool skipStatic) const
{
    return m_EffectiveModifiers.HasAbility(ability, skipStatic);
}

bool Card::HasStaticAbilityModifier(EAbility ability) const
{
    return m_EffectiveModifiers.HasStaticAbilityModifier(ability);
}

S32 Card::GetIntAbilityValue(EAbility ability) const
{
    return m_EffectiveModifiers.GetIntAbilityValue(ability);
}

const CardModifier_PlayEffect* Card::HasPlayEffect(CardModifier_PlayEffect::PlayEffect playEffect, const Card* relative,
                                                   bool skipStatic) const
{
    return m_EffectiveModifiers.HasPlayEffect(playEffect, relative, skipStatic);
}

bool Card::HasGlobalEffect(CardModifier_GlobalEffect::GlobalEffect globalEffect, const Card* card) const
{
    return m_EffectiveModifiers.HasGlobalEffect(globalEffect, card);
}

S32 Card::GetCost(EPlayers player) const
{
    S32 cost = m_EffectiveModifiers.GetCost(m_iCost);
    ApplyGlobalCostModifier(cost, player == Player_Invalid ? m_eController : player);
    return cost > 0 ? cost : 0;
}

void Card::ApplyGlobalCostModifier(S32& cost, EPlayers player) const
{
    if (m_eController == Player_Invalid)
        return;
    const Battleground* const board = Quill::GetCurrentBattleground();
    // A player without a hero (outside a duel) imposes no cost change.
    const CardHero* const hero = board != nullptr && IsKnowledgePlayer(player) ? board->GetHeroCard(player) : nullptr;
    if (hero == nullptr)
        return;
    Vector<const CardModifier*> effects;
    hero->GetEffectiveModifiers().GetGlobalEffects(CardModifier_GlobalEffect::ModifyCost, this, effects);
    for (const CardModifier* const modifier : effects)
    {
        const CardModifier_GlobalEffect* const pMod = modifier->GetModifier_GlobalEffect();
        if (pMod == nullptr)
        {
            GameplayReport::AssertFailed("pMod", SourceFile, __LINE__, "Invalid Global Effect");
            continue;
        }
        pMod->GetValue().Apply(cost);
    }
}

bool Card::HasStatus(Cards::Status status) const
{
    if ((status & Cards::Status_AttackedThisTurn) != 0)
    {
        const CardUnit* const unit = GetUnitCard();
        if (unit != nullptr && !unit->HasAttackedThisTurn())
            return false;
    }
    Quill* const controller = Quill::GetExisting();
    const S32 turn = controller != nullptr ? static_cast<S32>(controller->GetTurnCounter()) : 0;
    const auto inHolderSince = [this](S32 sinceTurn)
    { return m_pCardHolder != nullptr && m_pCardHolder->GetCardsSinceTurn(sinceTurn).Contains(this); };
    if ((status & Cards::Status_InHolderSinceYourLastTurn) != 0 && !inHolderSince(turn - 1))
        return false;
    if ((status & Cards::Status_InHolderThisTurn) != 0 && !inHolderSince(turn))
        return false;
    const bool friendlyOnly = (status & Cards::Status_NoFriendlyAdjacent) != 0;
    if ((status & (Cards::Status_NoAdjacent | Cards::Status_NoFriendlyAdjacent)) != 0 &&
        m_pBattlegroundPosition != nullptr && !IsAttached())
    {
        Battleground* const board = Quill::GetCurrentBattleground();
        Battleground::PositionSet adjacent;
        if (board != nullptr)
            board->QueryAdjacentBattlegroundPositions(m_pBattlegroundPosition, adjacent);
        for (Battleground::PositionSet::Iterator it = adjacent.Begin(); it != adjacent.End(); ++it)
        {
            const Card* const creature = (*it)->GetCard(Cards::Type_Creature);
            if (creature != nullptr && (!friendlyOnly || creature->GetController() == m_eController))
                return false;
        }
    }
    return true;
}

namespace
{
// Replaces every marker in text by replacement (or removes it); false when
// there was none.
bool ReplaceMarkers(Vimble::VimbleStringA& text, const char* marker, const char* replacement)
{
    bool found = false;
    const U32 markerLength = Vimble::Zar::StringLength(marker);
    const U32 replacementLength = Vimble::Zar::StringLength(replacement);
    for (U32 at = text.Find(marker, 0); at != Vimble::VimbleStringA::NPos;
         at = text.Find(marker, at + replacementLength))
    {
        found = true;
        text = text.SubString(0, at) + replacement + text.SubString(at + markerLength, text.Length());
    }
    return found;
}

// Without blanks at both ends, every run of blanks made one.
Vimble::VimbleStringA Tidy(const Vimble::VimbleStringA& text)
{
    Vimble::VimbleStringA result = text;
    while (ReplaceMarkers(result, "  ", " "))
    {
    }
    U32 first = 0;
    U32 end = result.Length();
    while (first < end && result.CZar()[first] == ' ')
        ++first;
    while (end > first && result.CZar()[end - 1] == ' ')
        --end;
    return result.SubString(first, end);
}
} // namespace

const char* Card::GetDescription()
{
    Vimble::VimbleStringA text = m_Description;
    for (S32 option = 0;; ++option)
    {
        char opening[DescriptionMarkerSize];
        char closing[DescriptionMarkerSize];
        Vimble::Zar::FormatBuffer(opening, DescriptionMarkerSize, "[%i]", option);
        Vimble::Zar::FormatBuffer(closing, DescriptionMarkerSize, "[/%i]", option);
        const bool focused = option == m_iLastOption;
        if (!ReplaceMarkers(text, opening, focused ? "[FOCUS]" : ""))
            break;
        ReplaceMarkers(text, closing, focused ? "[/FOCUS]" : "");
    }
    if (text != m_FormattedDescription)
        m_FormattedDescription = Tidy(text);
    return m_FormattedDescription.CZar();
}

void Card::UpdateCardInfo()
{
    if (m_Info.GetModifiers() != m_EffectiveModifiers)
    {
        m_Info.GetModifiers() = m_EffectiveModifiers;
        NeedUpdate();
    }
    if (!SameAbilities(m_Info.m_Abilities, m_Abilities))
    {
        m_Info.m_Abilities = m_Abilities;
        NeedUpdate();
    }
    if (!SameStatuses(m_Info.m_VisualStatus, m_VisualStatus))
    {
        m_Info.m_VisualStatus = m_VisualStatus;
        NeedUpdate();
    }
    Quill* const controller = Quill::GetExisting();
    const CardHolder* const choosing = controller != nullptr ? controller->GetChooseCardModeHolder() : nullptr;
    const bool onOffer = choosing != nullptr && choosing == m_pCardHolder && choosing->GetCurrentCards().Contains(this);
    const S32 cost = ShownCost(onOffer);
    if (cost != m_Info.m_iCost)
    {
        m_Info.m_iCost = cost;
        NeedUpdate();
    }
    if (GetLocation() == Cards::Loc_InPlay)
        m_pLastAliveBattlegroundPosition = GetBattlegroundPosition();
    m_Info.m_Levels = m_Levels;
}

S32 Card::ShownCost(bool onOffer) const
{
    // A card offered to the step of the active player's transaction that
    // plays it shows what that play costs.
    Quill* const controller = Quill::GetExisting();
    const EPlayers current = controller != nullptr ? controller->GetCurrentPlayer() : Player_Invalid;
    const Player* const player = onOffer ? Quill::GetCurrentPlayerOf(current) : nullptr;
    const PlayerTransaction* const transaction =
        player != nullptr && player->HasCurrentTransaction() ? player->GetCurrentTransaction() : nullptr;
    const TargetInfo* const step = transaction != nullptr ? transaction->GetCurrentTargetInfo() : nullptr;
    if (step != nullptr && step->GetEffects().PlayFree && step->IsValidInput(this, transaction->GetController()))
        return 0;
    if (step != nullptr && step->GetEffects().Play)
        return GetCost(current);
    return onOffer || GetLocation() == Cards::Loc_Hand ? GetCost(Player_Invalid) : m_iCost;
}

void Card::UpdateCardStartingData()
{
    UpdateEffectiveModifiers();
    UpdateInjectedTriggers();
    UpdateAbilitiesModifier();
    RefreshVisualStatusEffects();
    UpdateCardInfo();
}

void Card::UpdateAbilitiesModifier()
{
    m_Abilities.Clear();
    for (const CardModifier* const modifier : m_ModifierList.GetModifiers())
    {
        const CardModifier_Ability* const ability = modifier->GetModifier_Ability();
        if (ability != nullptr && modifier->GetDuration() == Cards::Duration_Static)
            m_Abilities.PushBack(*ability);
    }
}

namespace
{
// The visual statuses that an ability given by a non-static modifier shows,
// in their order; withValue: the record carries the ability's value.
struct AbilityStatus
{
    EAbility m_eAbility;
    S32 m_iCode;
    bool m_bWithValue;
};
} // namespace

void Card::RefreshVisualStatusEffects()
{
    m_VisualStatus.Clear();
    if (GetLocation() != Cards::Loc_InPlay)
        return;
    const auto ability = [this](EAbility shown, S32 code, bool withValue)
    {
        if (GetAbility(shown, true))
            m_VisualStatus.PushBack(Cards::VSEStruct{code, withValue ? GetIntAbilityValue(shown) : 0});
    };
    const auto playEffect = [this](CardModifier_PlayEffect::PlayEffect shown, S32 code)
    {
        if (HasPlayEffect(shown, nullptr, true) != nullptr)
            m_VisualStatus.PushBack(Cards::VSEStruct{code, 0});
    };
    ability(Ability_Anchored, 10, false);
    ability(Ability_AreaBlast, 36, true);
    ability(Ability_AttackAnywhere, 0, false);
    ability(Ability_CannotAttack, 1, false);
    playEffect(CardModifier_PlayEffect::CannotPutCounter, 11);
    ability(Ability_CannotMove, 2, false);
    playEffect(CardModifier_PlayEffect::CannotTarget, 9);
    static const AbilityStatus Abilities[] = {
        {Ability_Charge, 12, false},   {Ability_Fear, 37, true},         {Ability_Berserk, 14, false},
        {Ability_Heal, 24, false},     {Ability_Honor, 25, false},       {Ability_Infect, 3, false},
        {Ability_LifeDrain, 4, false}, {Ability_MagicResist, 16, false}, {Ability_MagicShield, 26, false},
        {Ability_Mending, 27, false},
    };
    for (const AbilityStatus& row : Abilities)
        ability(row.m_eAbility, row.m_iCode, row.m_bWithValue);
    if (m_ModifierList.HasDamageModifier(true))
        m_VisualStatus.PushBack(Cards::VSEStruct{5, 0});
    static const AbilityStatus MoreAbilities[] = {
        {Ability_Phased, 28, false},      {Ability_PreemptiveStrike, 17, false}, {Ability_QuickAttack, 15, false},
        {Ability_Regenerate, 6, false},   {Ability_Retribution, 7, false},       {Ability_Shockwave, 38, true},
        {Ability_SpellShield, 39, false}, {Ability_SweepAttack, 18, false},      {Ability_Swift, 19, false},
        {Ability_Towering, 20, false},    {Ability_AirWard, 29, false},          {Ability_DarkWard, 8, false},
        {Ability_EarthWard, 30, false},   {Ability_FireWard, 31, false},         {Ability_FortuneWard, 13, false},
        {Ability_LightWard, 32, false},   {Ability_PrimeWard, 33, false},        {Ability_WaterWard, 34, false},
    };
    for (const AbilityStatus& row : MoreAbilities)
        ability(row.m_eAbility, row.m_iCode, row.m_bWithValue);
    struct ReductionStatus
    {
        Damage::Flags m_eFlags;
        S32 m_iCode;
    };
    static const ReductionStatus Reductions[] = {
        {Damage::Combat | Damage::Flyer, 22},
        {Damage::Magic, 35},
        {Damage::Combat | Damage::Melee, 21},
        {Damage::Combat | Damage::Shooter, 23},
    };
    for (const ReductionStatus& row : Reductions)
    {
        const S32 reduction = m_EffectiveModifiers.GetDamageReduction(row.m_eFlags);
        if (reduction > 0)
            m_VisualStatus.PushBack(Cards::VSEStruct{row.m_iCode, reduction});
    }
}

void Card::ClearModifiers()
{
    m_ModifierList.Clear(false);
}

void Card::OnProcessDamageModifier(S32 before, S32 after)
{
    if (after >= before)
        return;
    if (m_eOngoingDuration == Cards::Duration_UntilDamagedAbsorbedAtEndOfTurn)
    {
        Quill* const controller = Quill::GetExisting();
        const Player* const current =
            controller != nullptr ? Quill::GetCurrentPlayerOf(controller->GetCurrentPlayer()) : nullptr;
        const bool endPhase = current != nullptr && current->GetPhase() == EndOfTurnPhase;
        PlanRemoval(endPhase ? Cards::RemovalCondition_NextTick : Cards::RemovalCondition_EndOfTurn, true);
    }
    else if (m_eOngoingDuration == Cards::Duration_UntilDamagedAbsorbed)
    {
        PlanRemoval(Cards::RemovalCondition_NextTick, true);
    }
}

void Card::CheckForUpdate()
{
    if (!m_bChanged)
        return;
    m_bChanged = false;
    Quill::GetCurrentCallbackHandler()->CardUpdated(this);
}

void Card::SanityCheck()
{
    for (const CardModifier* const cardModifier : m_EffectiveModifiers.GetModifiers())
    {
        if (cardModifier->GetEffectCard() == nullptr)
            GameplayReport::AssertFailed("cardModifier->GetEffectCard()", SourceFile, __LINE__,
                                         "No effect card set on a modifier. Modifier Type: %d",
                                         static_cast<S32>(cardModifier->GetType()));
    }
}

// [Damage]

S32 Card::ProcessedDamage(Card* target, S32 amount, Damage::Flags flags, Card* source)
{
    DamageableCardComponent* const component = target->GetDamageableComponent();
    if (component == nullptr)
        return 0;
    Damage damage(amount, flags, source);
    component->ModifyDamage(damage);
    return damage.GetAmount();
}

S32 Card::GetPotentialDamage(S32 amount, Card* target)
{
    if (target == nullptr)
        return 0;
    const S32 processed = ProcessedDamage(target, amount, GetDamageFlags() | Damage::Attack, this);
    const S32 remaining = target->GetRemainingHP();
    return processed < remaining ? processed : remaining;
}

S32 Card::GetLeftOverDamage(S32 amount, Card* target)
{
    if (target == nullptr)
        return 0;
    const S32 processed = ProcessedDamage(target, amount, GetDamageFlags() | Damage::Attack, this);
    return Vimble::SaturateToS32(static_cast<Vimble::f64>(processed) - target->GetRemainingHP());
}

S32 Card::GetPotentialRetaliate(CardUnit* defender)
{
    if (defender == nullptr)
        return 0;
    S32 amount =
        ProcessedDamage(this, defender->GetRetaliate(), defender->GetDamageFlags() | Damage::Retaliate, defender);
    const S32 fromTrigger = defender->GetFromTriggerDamage(this);
    if (fromTrigger > 0)
        amount = fromTrigger;
    const S32 remaining = GetRemainingHP();
    return amount < remaining ? amount : remaining;
}

S32 Card::GetFromTriggerDamage(Card* attacker)
{
    const CardUnit* const unit = attacker != nullptr ? attacker->GetUnitCard() : nullptr;
    if (unit == nullptr)
        return 0;
    // An attached card that strikes back at whatever set its trigger off.
    for (const Card* const child : m_Children)
    {
        const CardTriggerList* const triggers = child->GetTriggerList();
        if (triggers == nullptr)
            continue;
        for (const CardTrigger* const trigger : triggers->GetTriggers())
        {
            const TargetInfoList& steps = trigger->GetTargetInfos();
            for (U32 index = 0; index < steps.Size(); ++index)
            {
                const TargetInfo* const step = steps.GetIndex(index);
                if (step->GetNumberOfTarget() == TargetInfo::Target_FromTrigger && step->GetEffects().Damage)
                    return unit->GetAttack();
            }
        }
    }
    return 0;
}

void Card::OnPreDamage(Damage& damage, Card* damaged)
{
    const S32 amount = damage.GetAmount();
    if (GetLocation() != Cards::Loc_InPlay || !GetAbility(Ability_AbsorbHeroDamage, false) || damaged == nullptr ||
        damaged->GetType() != Cards::Type_Hero || damaged->GetController() != m_eController || amount <= 0)
        return;
    const S32 value = GetIntAbilityValue(Ability_AbsorbHeroDamage);
    const S32 absorbed = value != 0 && value < amount ? value : amount;
    Damage passedOn(absorbed, damage.GetFlags() | Damage::PassedOn, damage.GetSource());
    if (GetType() == Cards::Type_Creature)
    {
        if (m_pDamageableComponent != nullptr)
            m_pDamageableComponent->TakeDamage(passedOn);
    }
    else if (GetType() == Cards::Type_Spell && m_pParent != nullptr)
    {
        DamageableCardComponent* const parentComponent = m_pParent->GetDamageableComponent();
        if (parentComponent != nullptr &&
            m_pParent->HasPlayEffect(CardModifier_PlayEffect::Ward, this, false) == nullptr)
            parentComponent->TakeDamage(passedOn);
    }
    else
    {
        GameplayReport::AssertFailed("false", SourceFile, __LINE__,
                                     "AbsorbHeroDamage ability used on a unsupported type of card.");
        return;
    }
    damage.SetAmount(amount - absorbed);
}

void Card::OnPostDamage(Card* source, Damage& damage, Damage&, Card* damaged)
{
    if (damaged != this)
        return;
    if (damage.GetAmount() < 1 && damage.HasFlag(Damage::Retaliate) && GetAbility(Ability_ImmuneToRetaliate, false))
        return;
    Quill::GetCurrentCallbackHandler()->CardDamaged(source, &damage, this);
}

// [Removal]

void Card::PlanRemoval(Cards::RemovalCondition condition, bool armSuicideParent)
{
    if (condition == m_eRemovalCondition)
        return;
    if (Quill* const controller = Quill::GetExisting())
        controller->RequestUpdate();
    m_eRemovalCondition = condition;
    if (m_bSuicideParent)
        m_bSuicideParentArmed = armSuicideParent;
}

void Card::TryRemoveOngoing(Cards::Duration duration)
{
    if (GetLocation() != Cards::Loc_InPlay)
        return;
    bool ends = false;
    if (duration == Cards::Duration_EndedByConditionOrCounters)
    {
        ends = m_eOngoingDuration == Cards::Duration_FromCondition && !m_bInTransaction &&
               m_pOngoingCondition != nullptr && !m_pOngoingCondition->Evaluate(this, m_eController);
        ends = ends || (m_iOngoingTurns > 0 && m_ModifierList.GetCounter(CardModifier_Counter::Turn) == 0);
    }
    else
    {
        ends = duration == m_eOngoingDuration;
    }
    if (!ends)
        return;
    ClearDynamicTriggerLists();
    PlanRemoval(Cards::RemovalCondition_NextTick, true);
}

void Card::ProcessPendingRemoval(Cards::RemovalCondition condition)
{
    if (condition != m_eRemovalCondition || m_bRemovalInProgress)
        return;
    m_bRemovalInProgress = true;
    if (m_bChanged)
        UpdateCardInfo();
    if (m_pParent != nullptr)
    {
        if (m_bSuicideParent && m_bSuicideParentArmed)
            m_pParent->PlanRemoval(Cards::RemovalCondition_NextTick, false);
        m_pParent->Detach(this);
    }
    PutToDetachTarget();
    m_bRemovalInProgress = false;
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
    Quill* const controller = Quill::GetExisting();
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
    Quill* const controller = Quill::GetExisting();
    const bool ownTurn = controller != nullptr && controller->GetCurrentPlayer() == m_eController;
    TryRemoveOngoing(ownTurn ? Cards::Duration_UntilYourNextTurn : Cards::Duration_UntilEnemyNextTurn);
    const Player* const owner = Quill::GetCurrentPlayerOf(m_eOwner);
    if (owner != nullptr && owner->IsAI())
        m_bDirtyAI = false;
}

void Card::OnTurnBegin(U32)
{
    RemoveCounter(CardModifier_Counter::Turn, 1);
    m_bUsed = false;
    m_bDeployedThisTurn = false;
}

void Card::OnTurnEnd()
{
    TryRemoveOngoing(Cards::Duration_UntilEndOfTurn);
    TryRemoveOngoing(Cards::Duration_UntilPlaySpellThisTurn);
    TryRemoveOngoing(Cards::Duration_UntilDeployThisTurn);
    Quill* const controller = Quill::GetExisting();
    const bool ownTurn = controller != nullptr && controller->GetCurrentPlayer() == m_eController;
    TryRemoveOngoing(ownTurn ? Cards::Duration_UntilYourEndOfTurn : Cards::Duration_UntilEnemyEndOfTurn);
    ProcessPendingRemoval(Cards::RemovalCondition_EndOfTurn);
}

void Card::OnPostDeploy(Card* deployed)
{
    Quill::GetCurrentCallbackHandler()->Effect(deployed, deployed, m_eController, Effect_UnitDeployed);
    TryRemoveOngoing(Cards::Duration_UntilDeployThisTurn);
}

void Card::OnPostPlay(Card* played, EPlayers player)
{
    Quill* const controller = Quill::GetExisting();
    if (played != nullptr && played->GetType() == Cards::Type_Spell && controller != nullptr &&
        player == controller->GetCurrentPlayer())
        TryRemoveOngoing(Cards::Duration_UntilPlaySpellThisTurn);
    if (played != this)
        return;
    if (m_GameplayID == GP_CARD_ID(ArmageddonCardID) && IsKnowledgePlayer(player) && HasCreatureOf(player))
        Quill::GetCurrentPlayerOf(player)->SetSurvivedArmageddon(true);
    if (m_iOngoingTurns > 0)
        AddCounter(CardModifier_Counter::Turn, m_iOngoingTurns, Ability_Invalid);
}

bool Card::HasCreatureOf(EPlayers player)
{
    const Battleground* const board = Quill::GetCurrentBattleground();
    if (board == nullptr)
        return false;
    const CardVector& cards = board->GetAllCards();
    for (CardVector::ConstIterator it = cards.Begin(); it != cards.End(); ++it)
    {
        if ((*it)->GetType() == Cards::Type_Creature && (*it)->GetController() == player)
            return true;
    }
    return false;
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

bool Card::IsFactionLegalWith(const CardHero* hero) const
{
    return m_eFaction == Cards::Faction_Neutral || (hero != nullptr && m_eFaction == hero->GetFaction());
}

void Card::UpdateHitPointsInfo()
{
    const S32 remaining = GetRemainingHP();
    if (remaining != m_Info.GetRemainingHP())
    {
        m_Info.SetRemainingHP(remaining);
        NeedUpdate();
    }
    const S32 maximum = GetMaxHP();
    if (maximum != m_Info.GetMaxHP())
    {
        m_Info.SetMaxHP(maximum);
        NeedUpdate();
    }
}

void Card::CreateDamageableComponent()
{
    if (m_pDamageableComponent == nullptr)
        m_pDamageableComponent = QUILL_NEW(DamageableCardComponent, this);
}

// [Durations]

Cards::DurationType Card::GetDurationType() const
{
    switch (m_eOngoingDuration)
    {
    case Cards::Duration_None:
        return Cards::DurationType_Any;
    case Cards::Duration_Immediate:
    case Cards::Duration_Repeatable:
        return Cards::DurationType_Immediate;
    default:
        return Cards::DurationType_Ongoing;
    }
}

bool Card::IsEnchantUnit() const
{
    if (GetDurationType() != Cards::DurationType_Ongoing)
        return false;
    for (U32 index = 0; index < m_TargetInfos.Size(); ++index)
    {
        const TargetInfo* const step = m_TargetInfos.GetIndex(index);
        if (!step->IsGlobalTarget() && step->GetCardTypeFilter() == Cards::Type_Creature)
            return true;
    }
    return false;
}

bool Card::IsAlive() const
{
    if (GetLocation() != Cards::Loc_InPlay || m_eRemovalCondition == Cards::RemovalCondition_NextTick)
        return false;
    return m_pDamageableComponent == nullptr || m_pDamageableComponent->IsAlive();
}
