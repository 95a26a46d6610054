#include "rulekeep/card/cardmodifiers/CardModifier_Level.h"

#include "rulekeep/memory/QuillMemory.h"

CardModifier* CardModifier_Level::Duplicate() const
{
    return QUILL_NEW(CardModifier_Level, *this);
}
