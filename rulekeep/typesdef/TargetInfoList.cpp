#include "rulekeep/typesdef/TargetInfoList.h"

#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/typesdef/TargetInfo.h"

using Vimble::S32;
using Vimble::U32;

TargetInfoList::TargetInfoList()
    : m_pTransaction(nullptr)
    , m_pTriggerTarget(nullptr)
    , m_pTriggerPosition(nullptr)
    , m_pEffectTarget(nullptr)
    , m_pEffectPosition(nullptr)
    , m_pCardToAffect(nullptr)
    , m_bIsSubTarget(false)
    , m_bExecutionStarted(false)
    , m_pOwnerTargetInfo(nullptr)
{
}

TargetInfoList::TargetInfoList(const TargetInfoList& other)
    : TargetInfoList()
{
    *this = other;
}

TransactionTargetInfoData TargetInfoList::GetTransactionTargetInfoData()
{
    TransactionTargetInfoData data;
    data.m_pTriggerTarget = m_pTriggerTarget;
    data.m_pTriggerPosition = m_pTriggerPosition;
    data.m_pEffectTarget = m_pEffectTarget;
    data.m_pEffectPosition = m_pEffectPosition;
    return data;
}

TargetInfoList& TargetInfoList::operator=(const TargetInfoList& other)
{
    if (this == &other)
        return *this;
    Clear();
    for (U32 index = 0; index < other.Size(); ++index)
    {
        if (TargetInfo* const copy = QUILL_NEW(TargetInfo, *other.GetIndex(index)))
            PushBack(copy);
    }
    m_pTransaction = other.m_pTransaction;
    m_triggerValue = other.m_triggerValue;
    m_pTriggerTarget = other.m_pTriggerTarget;
    m_pTriggerPosition = other.m_pTriggerPosition;
    m_pEffectTarget = other.m_pEffectTarget;
    m_pEffectPosition = other.m_pEffectPosition;
    m_pCardToAffect = other.m_pCardToAffect;
    m_bIsSubTarget = other.m_bIsSubTarget;
    m_bExecutionStarted = other.m_bExecutionStarted;
    m_pOwnerTargetInfo = other.m_pOwnerTargetInfo;
    return *this;
}

TargetInfoList::~TargetInfoList() = default;

void TargetInfoList::PushBack(TargetInfo* targetInfo)
{
    PushBackInternal(targetInfo);
    targetInfo->SetParentList(this);
}

void TargetInfoList::TakeAll(TargetInfoPtrList& other)
{
    Vector<TargetInfo*> steps = other.ReleaseAll();
    for (U32 index = 0; index < steps.Size(); ++index)
        PushBack(steps[index]);
}

void TargetInfoList::AddTemplateTargets(const TargetInfoList& other)
{
    for (U32 index = 0; index < other.Size(); ++index)
    {
        TargetInfo* const copy = QUILL_NEW(TargetInfo, *other.GetIndex(index));
        if (!copy)
            continue;
        if (copy->GetTargetShape() == Targets::Shape_Self && !copy->HasVariable())
            copy->GetEffects().Duration = Cards::Duration_Static;
        PushBack(copy);
    }
}

void TargetInfoList::SetActive(bool active)
{
    for (U32 index = 0; index < Size(); ++index)
        GetIndex(index)->SetActive(active);
}

void TargetInfoList::SetCard(Card* card)
{
    for (U32 index = 0; index < Size(); ++index)
        GetIndex(index)->SetCard(card);
}

void TargetInfoList::PostLoad()
{
    for (U32 index = 0; index < Size(); ++index)
        GetIndex(index)->PostLoad();
}

void TargetInfoList::SetPlayerTransaction(PlayerTransaction* transaction)
{
    m_pTransaction = transaction;
    m_bExecutionStarted = false;
    for (U32 index = 0; index < Size(); ++index)
        GetIndex(index)->SetPlayerTransaction(transaction);
}

void TargetInfoList::ClearInput()
{
    m_pCardToAffect = nullptr;
    for (U32 index = 0; index < Size(); ++index)
        GetIndex(index)->ClearInput();
}

U32 TargetInfoList::IndexOf(const TargetInfo* targetInfo) const
{
    for (U32 index = 0; index < Size(); ++index)
    {
        if (GetIndex(index) == targetInfo)
            return index;
    }
    return Size();
}

TargetInfo* TargetInfoList::GetNextTargetInfo(const TargetInfo* targetInfo) const
{
    const U32 index = IndexOf(targetInfo);
    return index < Size() ? GetIndex(index + 1) : nullptr;
}

TargetInfo* TargetInfoList::GetPreviousTargetInfo(const TargetInfo* targetInfo) const
{
    const U32 index = IndexOf(targetInfo);
    return index < Size() && index > 0 ? GetIndex(index - 1) : nullptr;
}

TargetInfo* TargetInfoList::GetFirstVisibleTargetInfo() const
{
    for (U32 index = 0; index < Size(); ++index)
    {
        if (GetIndex(index)->GetZone() != Zones::Zone_Hand)
            return GetIndex(index);
    }
    return GetIndex(0);
}

Card* TargetInfoList::GetFirstTarget() const
{
    const TargetInfo* const first = GetIndex(0);
    return first && !first->GetCardInputs().IsEmpty() ? first->GetCardInputs()[0] : nullptr;
}

BattlegroundPosition* TargetInfoList::GetFirstBattlegroundTarget() const
{
    const TargetInfo* const first = GetIndex(0);
    return first && !first->GetBattlegroundPosInputs().IsEmpty() ? first->GetBattlegroundPosInputs()[0] : nullptr;
}

bool TargetInfoList::HaveInputDone() const
{
    for (U32 index = 0; index < Size(); ++index)
    {
        const TargetInfo* const step = GetIndex(index);
        if (step->GetCurrentNumberOfTarget() > 0 || step->GetCurrentOption() != TargetInfo::NoOption)
            return true;
    }
    return false;
}

bool TargetInfoList::HasSubTransaction() const
{
    for (U32 index = 0; index < Size(); ++index)
    {
        if (GetIndex(index)->HasSubTransaction())
            return true;
    }
    return false;
}

bool TargetInfoList::HasGlobalEffect() const
{
    for (U32 index = 0; index < Size(); ++index)
    {
        if (GetIndex(index)->HasGlobalEffect())
            return true;
    }
    return false;
}

bool TargetInfoList::SawHiddenInformation() const
{
    for (U32 index = 0; index < Size(); ++index)
    {
        const TargetInfo* const step = GetIndex(index);
        if (step->SawHiddenInformation())
            return true;
        if (step->HasSkipNextTargetValidation())
            return false;
    }
    return false;
}

bool TargetInfoList::IsValidInput(const Card* card) const
{
    for (U32 index = 0; index < Size(); ++index)
    {
        const TargetInfo* const step = GetIndex(index);
        if (step->IsValidInput(card, step->GetController()))
            return true;
    }
    return false;
}

bool TargetInfoList::IsValidInput(const BattlegroundPosition* position) const
{
    for (U32 index = 0; index < Size(); ++index)
    {
        if (GetIndex(index)->IsValidInput(position))
            return true;
    }
    return false;
}

bool TargetInfoList::IsValidInput(S32 option) const
{
    for (U32 index = 0; index < Size(); ++index)
    {
        if (GetIndex(index)->IsValidInput(option))
            return true;
    }
    return false;
}

bool TargetInfoList::HasPotentialValidInput(EPlayers player) const
{
    if (IsEmpty())
        return true;
    S32 previousOption = TargetInfo::NoOption;
    for (U32 index = 0; index < Size(); ++index)
    {
        const TargetInfo* const step = GetIndex(index);
        const S32 option = step->GetOptionValue();
        if (option == TargetInfo::NoOption)
            return step->HasPotentialValidInput(player, false);
        if (option != previousOption && step->HasPotentialValidInput(player, false))
            return true;
        previousOption = option;
    }
    return false;
}
