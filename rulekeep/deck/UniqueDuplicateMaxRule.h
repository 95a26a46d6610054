// UniqueDuplicateMaxRule: at most N copies of a unique card, counted over all
// the entries of its gameplay id; other cards are not limited, unknown cards
// fail.
#pragma once

#include "rulekeep/deck/DeckSchemeRule.h"
#include "rulekeep/dllsupport/QuillApi.h"

class QUILL_API UniqueDuplicateMaxRule : public DeckSchemeRule
{
public:
    UniqueDuplicateMaxRule(Vimble::U32 id, Vimble::U32 n);

    bool CheckInsertion(const Deck* deck, bool& applies, GP_CARD_ID card) const override;
    bool CheckDeck(const Deck* deck, bool& perTemplateGiven, TemplateAnswers& perTemplate) const override;

private:
    Vimble::U32 m_N;
};
