#include "rulekeep/card/cardmodifiers/CardModifier_PlayEffect.h"

#include "rulekeep/memory/QuillMemory.h"

CardModifier* CardModifier_PlayEffect::Duplicate() const
{
    return QUILL_NEW(CardModifier_PlayEffect, *this);
}

bool CardModifier_PlayEffect::IsEqual(const CardModifier* other) const
{
    if (!BaseIsEqual(other))
        return false;
    const CardModifier_PlayEffect* const kind = static_cast<const CardModifier_PlayEffect*>(other);
    return m_ePlayEffect == kind->m_ePlayEffect && m_pFilter.Get() == kind->m_pFilter.Get() && m_value == kind->m_value;
}
