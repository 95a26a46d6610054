#include "rulekeep/card/CardFortune.h"

#include "rulekeep/memory/QuillMemory.h"

CardFortune::CardFortune(GP_CARD_ID gameplayID, const char* name)
    : Card(gameplayID, name)
{
}

CardFortune::CardFortune(const CardFortune& other) = default;

CardFortune::~CardFortune() = default;

Card* CardFortune::NewCard() const
{
    return QUILL_NEW(CardFortune, *this);
}
