#include "rulekeep/card/CardUnit.h"

#include "rulekeep/memory/QuillMemory.h"

CardUnit::CardUnit(GP_CARD_ID gameplayID, const char* name)
    : Card(gameplayID, name)
{
    CreateDamageableComponent();
}

CardUnit::CardUnit(const CardUnit& other) = default;

CardUnit::~CardUnit() = default;

Card* CardUnit::NewCard() const
{
    return QUILL_NEW(CardUnit, *this);
}
