#include "rulekeep/card/CardSpell.h"

#include "rulekeep/memory/QuillMemory.h"

CardSpell::CardSpell(GP_CARD_ID gameplayID, const char* name)
    : Card(gameplayID, name)
    , m_eSchool(Cards::School_None)
{
}

CardSpell::CardSpell(const CardSpell& other) = default;

CardSpell::~CardSpell() = default;

Card* CardSpell::NewCard() const
{
    return QUILL_NEW(CardSpell, *this);
}
