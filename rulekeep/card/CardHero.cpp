#include "rulekeep/card/CardHero.h"

#include "rulekeep/memory/QuillMemory.h"

CardHero::CardHero(GP_CARD_ID gameplayID, const char* name)
    : Card(gameplayID, name)
{
    CreateDamageableComponent();
}

CardHero::CardHero(const CardHero& other) = default;

CardHero::~CardHero() = default;

Card* CardHero::NewCard() const
{
    return QUILL_NEW(CardHero, *this);
}
