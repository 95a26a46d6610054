// CardSpell: a card played for its effect, of one school of magic, that may
// stay attached to a creature. For now it is the card with its type and
// school. Rules thread only.
#pragma once

#include "rulekeep/card/Card.h"
#include "rulekeep/dllsupport/QuillApi.h"

class QUILL_API CardSpell : public Card
{
public:
    CardSpell(GP_CARD_ID gameplayID, const char* name);
    // Copies the card's values (see Card's copy); used by NewCard.
    CardSpell(const CardSpell& other);
    ~CardSpell() override;

    Cards::Type GetType() const override { return Cards::Type_Spell; }
    Card* NewCard() const override;

    Cards::School GetSchool() const { return m_eSchool; }
    void SetSchool(Cards::School school) { m_eSchool = school; }

private:
    Cards::School m_eSchool;
};
