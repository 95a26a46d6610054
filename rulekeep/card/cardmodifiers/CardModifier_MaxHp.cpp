#include "rulekeep/card/cardmodifiers/CardModifier_MaxHp.h"

#include "rulekeep/memory/QuillMemory.h"

CardModifier* CardModifier_MaxHp::Duplicate() const
{
    return QUILL_NEW(CardModifier_MaxHp, *this);
}
