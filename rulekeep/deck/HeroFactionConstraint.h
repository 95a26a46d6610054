// HeroFactionConstraint: the cards of a deck belong to its hero's faction. A
// creature, fortune, event or building passes when the hero or the card is
// Neutral or both share the faction; heroes and spells pass. One more copy
// passes when it is not a second hero and it is Neutral or Factionless, or
// the hero is Neutral, or both share the faction. A deck without hero takes
// everything.
#pragma once

#include "rulekeep/deck/DeckSchemeRule.h"
#include "rulekeep/dllsupport/QuillApi.h"

class QUILL_API HeroFactionConstraint : public DeckSchemeRule
{
public:
    explicit HeroFactionConstraint(Vimble::U32 id);

    bool CheckInsertion(const Deck* deck, bool& applies, GP_CARD_ID card) const override;
    bool CheckDeck(const Deck* deck, bool& perTemplateGiven, TemplateAnswers& perTemplate) const override;
};
