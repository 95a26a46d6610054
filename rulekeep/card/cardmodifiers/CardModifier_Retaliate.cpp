#include "rulekeep/card/cardmodifiers/CardModifier_Retaliate.h"

#include "rulekeep/memory/QuillMemory.h"

CardModifier* CardModifier_Retaliate::Duplicate() const
{
    return QUILL_NEW(CardModifier_Retaliate, *this);
}
