#include "rulekeep/card/cardmodifiers/CardModifier_Cost.h"

#include "rulekeep/memory/QuillMemory.h"

CardModifier* CardModifier_Cost::Duplicate() const
{
    return QUILL_NEW(CardModifier_Cost, *this);
}
