#include "rulekeep/card/EffectVariable.h"

#include "rulekeep/card/Card.h"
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

Vimble::S32 EffectVariable::GetValue(const TargetInfo*, const Card*, EPlayers) const
{
    if (m_pCard == nullptr)
        return 0;
    switch (m_type)
    {
    case VariableType_BaseCardCost:
        return m_pCard->GetUnmodifiedCost();
    case VariableType_CardCost:
        return m_pCard->GetCost(Player_Invalid);
    default:
        return 0;
    }
}
