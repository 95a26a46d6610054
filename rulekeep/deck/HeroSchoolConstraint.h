// HeroSchoolConstraint: the spells of a deck are of a school of its hero;
// other cards pass, unknown cards fail. A deck without hero takes everything.
#pragma once

#include "rulekeep/deck/DeckSchemeRule.h"
#include "rulekeep/dllsupport/QuillApi.h"

class QUILL_API HeroSchoolConstraint : public DeckSchemeRule
{
public:
    explicit HeroSchoolConstraint(Vimble::U32 id);

    bool CheckInsertion(const Deck* deck, bool& applies, GP_CARD_ID card) const override;
    bool CheckDeck(const Deck* deck, bool& perTemplateGiven, TemplateAnswers& perTemplate) const override;
};
