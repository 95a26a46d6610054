#include "rulekeep/typesdef/TargetInfo.h"

#include "rulekeep/card/Card.h"
#include "rulekeep/card/CardTriggerList.h"
#include "rulekeep/card/EffectVariable.h"
#include "rulekeep/card/cardscontainer/CardHolder.h"
#include "rulekeep/card/cardscontainer/battleground/Battleground.h"
#include "rulekeep/log/GameplayReport.h"
#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/player/Player.h"
#include "rulekeep/player/PlayerTransaction.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/typesdef/TargetInfoList.h"

using Vimble::S32;
using Vimble::U32;

const S32 TargetInfo::Target_All = 0x400FFFFF;
const S32 TargetInfo::Target_AllOther = 0x008FFFFF;
const S32 TargetInfo::Target_FromEffect = 0x090FFFFF;
const S32 TargetInfo::Target_FromTrigger = 0x100FFFFF;
const S32 TargetInfo::Target_Parent = 0x020FFFFF;
const S32 TargetInfo::Target_Occupant = 0x040FFFFF;
const S32 TargetInfo::Target_ParentHero = 0x010FFFFF;
const S32 TargetInfo::Target_Same = 0x080FFFFF;
const S32 TargetInfo::Target_Self = 0x200FFFFF;
const S32 TargetInfo::Target_Variable[8] = {0x004FFFF0, 0x004FFFF1, 0x004FFFF2, 0x004FFFF3,
                                            0x004FFFF4, 0x004FFFF5, 0x004FFFF6, 0x004FFFF7};
const S32 TargetInfo::Target_MaxValid = 256;

namespace
{
constexpr const char* SourceFile = "typesdef/targetinfo";
constexpr S32 LargestCount = 255;

// The index 0-7 of a variable amount code, or -1.
S32 VariableIndexOf(S32 amount)
{
    const S32 index = amount - TargetInfo::Target_Variable[0];
    return index >= 0 && index < static_cast<S32>(TargetInfo::VariableCount) ? index : -1;
}
} // namespace

// ---------------------------------------------------------------------------
// [Construction]
// ---------------------------------------------------------------------------

TargetInfo::TargetInfo()
    : TargetInfo(nullptr)
{
}

TargetInfo::TargetInfo(Card* card)
    : TargetInfo(card, nullptr)
{
}

TargetInfo::TargetInfo(Card* card, rapidxml::xml_node<char>* element)
    : m_effect(this, card)
    , m_condition(card, element)
    , m_pTriggerList(nullptr)
    , m_pSubTargets(nullptr)
    , m_pParentList(nullptr)
    , m_pVariable{}
    , m_option(NoOption)
    , m_bReady(false)
    , m_pCard(card)
    , m_pTransaction(nullptr)
{
    Initialize();
    m_condition.SetTargetInfo(this);
}

TargetInfo::TargetInfo(const TargetInfo& other)
    : TargetInfo()
{
    *this = other;
}

TargetInfo& TargetInfo::operator=(const TargetInfo& other)
{
    if (this == &other)
        return *this;
    m_eZone = other.m_eZone;
    m_bAttackTarget = other.m_bAttackTarget;
    m_bUseMoveRule = other.m_bUseMoveRule;
    m_bEvaluateLast = other.m_bEvaluateLast;
    m_bAutoTakeFirstInputs = other.m_bAutoTakeFirstInputs;
    m_bInputOnExec = other.m_bInputOnExec;
    m_bNeedActivation = other.m_bNeedActivation;
    m_bPersistent = other.m_bPersistent;
    m_bForceExecute = other.m_bForceExecute;
    m_bAdditionalCost = other.m_bAdditionalCost;
    m_bIgnoreWard = other.m_bIgnoreWard;
    m_eSide = other.m_eSide;
    m_eShape = other.m_eShape;
    m_iNumVisibleTargets = other.m_iNumVisibleTargets;
    m_iNumTargets = other.m_iNumTargets;
    m_iMinTargets = other.m_iMinTargets;
    m_bAdjacent = other.m_bAdjacent;
    m_ePositionState = other.m_ePositionState;
    m_eCardTypeFilter = other.m_eCardTypeFilter;
    m_bExcludeUnique = other.m_bExcludeUnique;
    m_bIncludeUnique = other.m_bIncludeUnique;
    m_bAllowDuplicate = other.m_bAllowDuplicate;
    m_bHasCancelable = other.m_bHasCancelable;
    m_bCancelable = other.m_bCancelable;
    m_bRandom = other.m_bRandom;
    m_bCantTargetSelf = other.m_bCantTargetSelf;
    m_bCantTargetParent = other.m_bCantTargetParent;
    m_bCantTargetPrevious = other.m_bCantTargetPrevious;
    m_bExceptFromTrigger = other.m_bExceptFromTrigger;
    m_bForcedInput = other.m_bForcedInput;
    m_bRevealToOther = other.m_bRevealToOther;
    m_bSkipSubTargetValidation = other.m_bSkipSubTargetValidation;
    m_bSkipNextTargetValidation = other.m_bSkipNextTargetValidation;
    m_eController = other.m_eController;
    m_eLineFilter = other.m_eLineFilter;
    m_iOptionValue = other.m_iOptionValue;
    m_pCardFilter = other.m_pCardFilter;

    m_effect = other.m_effect;
    m_effect.SetTargetInfo(this);
    m_condition = other.m_condition;
    m_condition.SetTargetInfo(this);
    m_optionText = other.m_optionText;
    m_cardList = other.m_cardList;
    m_posList = other.m_posList;
    m_option = other.m_option;
    m_bReady = other.m_bReady;
    m_pCard = other.m_pCard;
    m_pTransaction = other.m_pTransaction;
    m_bTransactionDirty = other.m_bTransactionDirty;
    m_bIsCardCount = other.m_bIsCardCount;
    m_bMustBeTargetable = other.m_bMustBeTargetable;
    m_eCardCountPlayer = other.m_eCardCountPlayer;

    // The copies are taken before the old objects go: the other step may be
    // one of them.
    EffectVariable* variables[VariableCount];
    for (U32 index = 0; index < VariableCount; ++index)
    {
        const EffectVariable* const source = other.m_pVariable[index];
        variables[index] = source ? QUILL_NEW(EffectVariable, *source) : nullptr;
    }
    CardTriggerList* const triggers =
        other.m_pTriggerList ? QUILL_NEW(CardTriggerList, *other.m_pTriggerList) : nullptr;
    TargetInfoList* const subTargets = other.m_pSubTargets ? QUILL_NEW(TargetInfoList, *other.m_pSubTargets) : nullptr;
    FreeOwned();
    for (U32 index = 0; index < VariableCount; ++index)
        m_pVariable[index] = variables[index];
    m_pTriggerList = triggers;
    m_pSubTargets = subTargets;
    if (m_pSubTargets)
        m_pSubTargets->SetOwnerTargetInfo(this);
    return *this;
}

TargetInfo::~TargetInfo()
{
    FreeOwned();
}

void TargetInfo::FreeOwned()
{
    for (EffectVariable*& variable : m_pVariable)
    {
        QUILL_DELETE(variable);
        variable = nullptr;
    }
    QUILL_DELETE(m_pTriggerList);
    m_pTriggerList = nullptr;
    QUILL_DELETE(m_pSubTargets);
    m_pSubTargets = nullptr;
}

void TargetInfo::Initialize()
{
    m_eZone = Zones::Zone_Unknown;
    m_bAttackTarget = false;
    m_bUseMoveRule = false;
    m_bEvaluateLast = false;
    m_bAutoTakeFirstInputs = false;
    m_bInputOnExec = false;
    m_bNeedActivation = false;
    m_bPersistent = false;
    m_bForceExecute = false;
    m_bAdditionalCost = false;
    m_bIgnoreWard = false;
    m_eSide = Targets::Side_Any;
    m_eShape = Targets::Shape_None;
    m_iNumVisibleTargets = Target_MaxValid;
    m_iNumTargets = 0;
    m_iMinTargets = 0x7FFFFFFF;
    m_bAdjacent = false;
    m_ePositionState = BattlegroundPosition::DontCare;
    m_eCardTypeFilter = Cards::Type_All;
    m_bExcludeUnique = false;
    m_bIncludeUnique = false;
    m_effect.Initialize();
    m_bAllowDuplicate = false;
    m_bHasCancelable = false;
    m_bCancelable = false;
    m_bRandom = false;
    m_bCantTargetSelf = false;
    m_bCantTargetParent = false;
    m_bCantTargetPrevious = false;
    m_bExceptFromTrigger = false;
    m_bForcedInput = false;
    m_bRevealToOther = false;
    m_bSkipSubTargetValidation = false;
    m_bSkipNextTargetValidation = false;
    m_eController = Targets::Side_Any;
    m_iOptionValue = NoOption;
    m_optionText = "";
    m_pCardFilter.Reset();
    m_eLineFilter = BattlegroundLine_Both;
    m_bTransactionDirty = true;
    m_bIsCardCount = false;
    m_bMustBeTargetable = false;
    m_eCardCountPlayer = Player_Invalid;
}

TargetInfo* TargetInfo::CreatePositionStep(Card* card, Targets::Side side,
                                           BattlegroundPosition::E_BattlegroundPositionState state,
                                           bool CardEffects::Effect::*kind)
{
    TargetInfo* const step = QUILL_NEW(TargetInfo, card);
    if (!step)
        return nullptr;
    step->m_eZone = Zones::Zone_BattlegroundPosition;
    step->m_eSide = side;
    step->m_iNumTargets = 1;
    step->m_ePositionState = state;
    step->m_effect.SetCard(card);
    step->m_effect.*kind = true;
    step->m_effect.Duration = Cards::Duration_Immediate;
    return step;
}

// ---------------------------------------------------------------------------
// [Description]
// ---------------------------------------------------------------------------

const EffectVariable* TargetInfo::GetVariable(U32 index) const
{
    return index < VariableCount ? m_pVariable[index] : nullptr;
}

void TargetInfo::SetVariable(U32 index, EffectVariable* variable)
{
    if (index >= VariableCount)
    {
        QUILL_ASSERT_MSG(index < VariableCount, SourceFile, "Variable index %u out of range", index);
        QUILL_DELETE(variable);
        return;
    }
    if (m_pVariable[index] != variable)
        QUILL_DELETE(m_pVariable[index]);
    m_pVariable[index] = variable;
}

bool TargetInfo::HasVariable() const
{
    for (const EffectVariable* variable : m_pVariable)
    {
        if (variable)
            return true;
    }
    return false;
}

void TargetInfo::SetSubTargets(TargetInfoList* subTargets)
{
    if (m_pSubTargets != subTargets)
        QUILL_DELETE(m_pSubTargets);
    m_pSubTargets = subTargets;
}

bool TargetInfo::HasPositionZone() const
{
    return m_eZone == Zones::Zone_BattlegroundPosition || m_eZone == Zones::Zone_BattlegroundColumn ||
           m_eZone == Zones::Zone_BattlegroundLine;
}

bool TargetInfo::IsGlobalTarget() const
{
    return m_iNumTargets == Target_All || m_iNumTargets == Target_AllOther || m_eZone == Zones::Zone_Hero ||
           m_eZone == Zones::Zone_BattlegroundColumn || m_eZone == Zones::Zone_BattlegroundLine;
}

bool TargetInfo::HasGlobalEffect() const
{
    return IsGlobalTarget() || (m_pSubTargets && m_pSubTargets->HasGlobalEffect());
}

bool TargetInfo::IsOngoing() const
{
    return m_effect.Duration != Cards::Duration_Immediate;
}

bool TargetInfo::IsCardAndPositionTransaction() const
{
    return m_effect.Deploy || m_effect.Clone || m_effect.Relocate;
}

bool TargetInfo::HasSubTransaction() const
{
    return m_pSubTargets != nullptr || m_effect.PlayFree || m_effect.Play;
}

// ---------------------------------------------------------------------------
// [Binding]
// ---------------------------------------------------------------------------

void TargetInfo::SetCard(Card* card)
{
    m_effect.SetCard(card);
    m_condition.SetCard(card);
    m_condition.SetTargetInfo(this);
    m_pCard = card;
    if (m_pTriggerList)
        m_pTriggerList->SetCard(card);
    if (m_pSubTargets)
        m_pSubTargets->SetCard(card);
    for (EffectVariable* variable : m_pVariable)
    {
        if (variable)
            variable->SetCard(card);
    }
}

void TargetInfo::SetActive(bool active)
{
    m_effect.Modifiers.SetActive(active);
    if (m_pSubTargets)
        m_pSubTargets->SetActive(active);
}

void TargetInfo::SetPlayerTransaction(PlayerTransaction* transaction)
{
    m_pTransaction = transaction;
    if (m_pSubTargets)
        m_pSubTargets->SetPlayerTransaction(transaction);
}

void TargetInfo::PostLoad()
{
    m_effect.ChoiceOption.Init(m_pSubTargets);
    if (m_pSubTargets)
        m_pSubTargets->PostLoad();
    if (m_effect.Duration == Cards::Duration_Static && m_pCard)
        m_effect.ApplyModifiers(m_pCard->GetModifierList(), m_pCard, m_pCard);
}

EPlayers TargetInfo::GetController() const
{
    if (m_bIsCardCount)
        return m_eCardCountPlayer;
    if (m_pTransaction)
        return m_pTransaction->GetController();
    return m_pCard ? m_pCard->GetController() : Player_Invalid;
}

EPlayers TargetInfo::GetPlayerFromTargetSide(Targets::Side side) const
{
    switch (side)
    {
    case Targets::Side_Any:
        return Player_Both;
    case Targets::Side_Friendly:
        return GetController();
    default:
        return Player::GetOtherPlayer(GetController());
    }
}

CardHolder* TargetInfo::GetCardHolder(EPlayers player) const
{
    if (m_eZone == Zones::Zone_Battleground)
        return Quill::GetCurrentBattleground();
    if (player != Player_1 && player != Player_2)
        return nullptr;
    Player* owner = nullptr;
    if (m_eSide == Targets::Side_Friendly)
        owner = Quill::GetCurrentPlayerOf(player);
    else if (m_eSide == Targets::Side_Enemy)
        owner = Quill::GetCurrentPlayerOf(Player::GetOtherPlayer(player));
    return owner ? owner->GetCardHolder(m_eZone) : nullptr;
}

// ---------------------------------------------------------------------------
// [Inputs]
// ---------------------------------------------------------------------------

void TargetInfo::AddInputList(const CardVector* cards)
{
    if (cards)
        m_cardList.AddCards(*cards);
}

void TargetInfo::AddInputList(const Vector<BattlegroundPosition*>& positions)
{
    for (U32 index = 0; index < positions.Size(); ++index)
        m_posList.PushBack(positions[index]);
}

bool TargetInfo::HasInput(const Card* card) const
{
    return m_cardList.Contains(card);
}

bool TargetInfo::HasInput(const BattlegroundPosition* position) const
{
    for (U32 index = 0; index < m_posList.Size(); ++index)
    {
        if (m_posList[index] == position)
            return true;
    }
    return false;
}

void TargetInfo::ClearInput()
{
    SetCardsSelected(false);
    m_cardList.Clear();
    m_posList.Clear();
    m_option = NoOption;
    m_bReady = false;
    if (m_pSubTargets)
        m_pSubTargets->ClearInput();
}

// ---------------------------------------------------------------------------
// [Amount]
// ---------------------------------------------------------------------------

S32 TargetInfo::EvaluateAmount(S32 amount, const char* message) const
{
    const S32 index = VariableIndexOf(amount);
    if (index < 0)
        return amount;
    const EffectVariable* variable = m_pVariable[index];
    if (!variable && m_pCard)
        variable = m_pCard->GetVariable(static_cast<U32>(index));
    if (!variable)
    {
        QUILL_ASSERT_MSG(false, SourceFile, "%s", message);
        return amount;
    }
    return variable->GetValue(this, nullptr, GetController());
}

S32 TargetInfo::GetNumberOfTarget() const
{
    return EvaluateAmount(m_iNumTargets, "Invalid variable for target info. (Amount)");
}

U32 TargetInfo::GetNumberOfVisibleTarget() const
{
    return static_cast<U32>(EvaluateAmount(m_iNumVisibleTargets, "Invalid variable for target info. (AmountVisible)"));
}

bool TargetInfo::HasNumberOfTarget() const
{
    const S32 count = GetNumberOfTarget();
    return count >= 1 && count <= LargestCount;
}

bool TargetInfo::HasNoTarget() const
{
    if (m_eZone != Zones::Zone_None)
        return false;
    return m_iNumTargets != Target_Same && m_iNumTargets != Target_FromTrigger && m_iNumTargets != Target_FromEffect &&
           m_iNumTargets != Target_Self;
}

bool TargetInfo::HasTargetToChoose() const
{
    if (m_eZone == Zones::Zone_Hero && m_eSide != Targets::Side_Any &&
        !(m_pTransaction && m_pTransaction->GetType() == PlayerTransaction::Transaction_Attack))
        return false;
    if (GetForceAutoInputGeneration())
        return false;
    return HasNumberOfTarget() || GetNumOptions() > 0 || m_effect.Look;
}

bool TargetInfo::MustSpecifyTarget() const
{
    if (m_pTransaction && m_pTransaction->MustConfirm())
        return true;
    return HasTargetToChoose();
}

bool TargetInfo::SawHiddenInformation() const
{
    if (m_pSubTargets && m_pSubTargets->SawHiddenInformation())
        return true;
    const CardHolder* const zone = GetCardHolder(GetController());
    if (!zone || !HasTargetToChoose())
        return false;
    const bool hidden =
        zone->GetLocation() == Cards::Loc_Library ||
        (zone->GetLocation() == Cards::Loc_Hand && zone->GetPlayer() != Quill::GetCurrentActivePlayer());
    return hidden && CheckForCondition(nullptr);
}

// ---------------------------------------------------------------------------
// [Options]
// ---------------------------------------------------------------------------

U32 TargetInfo::GetNumOptions() const
{
    return m_effect.ChoiceOption.GetNbOptions();
}

bool TargetInfo::HasChoiceEffect() const
{
    return m_effect.ChoiceOption.IsChoice() && GetNumOptions() > 0;
}

const char* TargetInfo::GetOptionDescription(S32 option) const
{
    return m_effect.ChoiceOption.GetOptionText(option, m_pSubTargets);
}
