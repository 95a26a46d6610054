#include "rulekeep/typesdef/TargetInfoList.h"

#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/typesdef/TargetInfo.h"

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

void TargetInfoList::ClearInput()
{
    m_pCardToAffect = nullptr;
    for (U32 index = 0; index < Size(); ++index)
        GetIndex(index)->ClearInput();
}
