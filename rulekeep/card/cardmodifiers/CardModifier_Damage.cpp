#include "rulekeep/card/cardmodifiers/CardModifier_Damage.h"

#include "rulekeep/memory/QuillMemory.h"

CardModifier* CardModifier_Damage::Duplicate() const
{
    return QUILL_NEW(CardModifier_Damage, *this);
}

bool CardModifier_Damage::IsEqual(const CardModifier* other) const
{
    if (!BaseIsEqual(other))
        return false;
    const CardModifier_Damage* const kind = static_cast<const CardModifier_Damage*>(other);
    return m_value == kind->m_value && m_includeFlags == kind->m_includeFlags &&
           m_excludeFlags == kind->m_excludeFlags && m_bReverse == kind->m_bReverse && m_iSide == kind->m_iSide;
}
