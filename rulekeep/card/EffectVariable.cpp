#include "rulekeep/card/EffectVariable.h"

#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/typesdef/TargetInfo.h"

EffectVariable::EffectVariable()
    : m_type(VariableType_None)
    , m_pCard(nullptr)
    , m_pTargetInfo(nullptr)
{
}

EffectVariable::EffectVariable(const EffectVariable& other)
    : m_type(other.m_type)
    , m_pCard(other.m_pCard)
    , m_pTargetInfo(other.m_pTargetInfo != nullptr ? QUILL_NEW(TargetInfo, *other.m_pTargetInfo) : nullptr)
{
}

EffectVariable::~EffectVariable()
{
    QUILL_DELETE(m_pTargetInfo);
}

void EffectVariable::SetCard(Card* card)
{
    m_pCard = card;
    if (m_pTargetInfo != nullptr)
        m_pTargetInfo->SetCard(card);
}
