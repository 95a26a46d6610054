#include "rulekeep/card/cardmodifiers/CardModifier_SubType.h"

#include "rulekeep/memory/QuillMemory.h"

CardModifier* CardModifier_SubType::Duplicate() const
{
    return QUILL_NEW(CardModifier_SubType, *this);
}
