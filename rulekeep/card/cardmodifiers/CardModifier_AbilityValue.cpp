#include "rulekeep/card/cardmodifiers/CardModifier_AbilityValue.h"

#include "rulekeep/memory/QuillMemory.h"

CardModifier* CardModifier_AbilityValue::Duplicate() const
{
    return QUILL_NEW(CardModifier_AbilityValue, *this);
}

bool CardModifier_AbilityValue::IsEqual(const CardModifier* other) const
{
    if (!BaseIsEqual(other))
        return false;
    const CardModifier_AbilityValue* const kind = static_cast<const CardModifier_AbilityValue*>(other);
    return m_eAbility == kind->m_eAbility && m_value == kind->m_value;
}
