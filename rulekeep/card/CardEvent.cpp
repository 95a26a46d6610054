#include "rulekeep/card/CardEvent.h"

#include "rulekeep/memory/QuillMemory.h"

CardEvent::CardEvent(GP_CARD_ID gameplayID, const char* name)
    : Card(gameplayID, name)
{
}

CardEvent::CardEvent(const CardEvent& other) = default;

CardEvent::~CardEvent() = default;

Card* CardEvent::NewCard() const
{
    return QUILL_NEW(CardEvent, *this);
}
