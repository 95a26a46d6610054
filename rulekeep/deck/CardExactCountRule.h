// CardExactCountRule: a deck of exactly N copies in all, heroes and events
// included. Never refuses an insertion.
#pragma once

#include "rulekeep/deck/DeckSchemeRule.h"
#include "rulekeep/dllsupport/QuillApi.h"

class QUILL_API CardExactCountRule : public DeckSchemeRule
{
public:
    CardExactCountRule(Vimble::U32 id, Vimble::U32 n);

    bool CheckInsertion(const Deck* deck, bool& applies, GP_CARD_ID card) const override;
    bool CheckDeck(const Deck* deck, bool& perTemplateGiven, TemplateAnswers& perTemplate) const override;

private:
    Vimble::U32 m_N;
};
