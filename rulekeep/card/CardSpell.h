// CardSpell: a card played for its effect, of one school of magic, that may
// stay attached to a creature; its damage carries the flag of its school. A
// hero may use it when the hero's schools include its school. Rules thread
// only.
#pragma once

#include "rulekeep/card/Card.h"
#include "rulekeep/dllsupport/QuillApi.h"

class QUILL_API CardSpell : public Card
{
public:
    CardSpell(GP_CARD_ID gameplayID, const char* name);
    // The card's copy, then the school and its damage flag.
    CardSpell(const CardSpell& other);
    ~CardSpell() override;

    Cards::Type GetType() const override { return Cards::Type_Spell; }
    // Spell, Magic and the school's flag.
    Damage::Flags GetDamageFlags() override;
    Card* NewCard() const override;
    // The "School" attribute, then its damage flag.
    void ParseTypeSpecificCardInfo(rapidxml::xml_node<char>* node) override;
    // In the hand.
    bool SpecificCheckPlayability() const override;
    // The hero's schools include the spell's.
    bool LegalWithHero(const CardHero* hero) const override;

    Cards::School GetSchool() const { return m_school; }
    void SetSchool(Cards::School school) { m_school = school; }
    // The damage flag of the school; another value than one school is the
    // error "Undefined spell schools" and leaves the flag as it was.
    void UpdateSchoolDamageFlag();

private:
    Cards::School m_school;
    Damage::Flags m_schoolDamageFlag;
};
