#include "rulekeep/card/CardBuilding.h"

#include "rulekeep/memory/QuillMemory.h"

CardBuilding::CardBuilding(GP_CARD_ID gameplayID, const char* name)
    : Card(gameplayID, name)
{
}

CardBuilding::CardBuilding(const CardBuilding& other) = default;

CardBuilding::~CardBuilding() = default;

Card* CardBuilding::NewCard() const
{
    return QUILL_NEW(CardBuilding, *this);
}
