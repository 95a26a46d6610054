#include "rulekeep/card/cardmodifiers/CardModifier_Counter.h"

#include "rulekeep/memory/QuillMemory.h"
#include "vimble/math/Scalar.h"

using Vimble::S32;

CardModifier* CardModifier_Counter::Duplicate() const
{
    return QUILL_NEW(CardModifier_Counter, *this);
}

bool CardModifier_Counter::IsEqual(const CardModifier* other) const
{
    if (!BaseIsEqual(other))
        return false;
    const CardModifier_Counter* const kind = static_cast<const CardModifier_Counter*>(other);
    return m_eCounterType == kind->m_eCounterType && m_iCount == kind->m_iCount;
}

void CardModifier_Counter::AddCount(S32 count)
{
    m_iCount = Vimble::SaturateToS32(static_cast<Vimble::f64>(m_iCount) + count);
}

void CardModifier_Counter::RemoveCount(S32 count)
{
    const S32 rest = Vimble::SaturateToS32(static_cast<Vimble::f64>(m_iCount) - count);
    m_iCount = rest > 0 ? rest : 0;
}
