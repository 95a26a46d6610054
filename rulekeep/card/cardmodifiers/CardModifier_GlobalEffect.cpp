#include "rulekeep/card/cardmodifiers/CardModifier_GlobalEffect.h"

#include "rulekeep/memory/QuillMemory.h"

CardModifier* CardModifier_GlobalEffect::Duplicate() const
{
    return QUILL_NEW(CardModifier_GlobalEffect, *this);
}

bool CardModifier_GlobalEffect::IsEqual(const CardModifier* other) const
{
    if (!BaseIsEqual(other))
        return false;
    const CardModifier_GlobalEffect* const kind = static_cast<const CardModifier_GlobalEffect*>(other);
    return m_eGlobalEffect == kind->m_eGlobalEffect && m_pFilter.Get() == kind->m_pFilter.Get() && m_value == kind->m_value &&
           m_iValueSource == kind->m_iValueSource;
}

IntOperator CardModifier_GlobalEffect::GetValue() const
{
    Vimble::S32 variableValue = 0;
    if (GetEffectVariableValue(m_iValueSource, "card/cardmodifiers/cardmodifier", variableValue))
        return IntOperator(variableValue);
    return m_value;
}
