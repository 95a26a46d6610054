#include "rulekeep/card/cardmodifiers/CardModifier_Attack.h"

#include "rulekeep/memory/QuillMemory.h"

CardModifier* CardModifier_Attack::Duplicate() const
{
    return QUILL_NEW(CardModifier_Attack, *this);
}
