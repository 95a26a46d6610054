// CardTypeExactCountRule: a deck of exactly N copies of one card type (the
// type as a mask). Never refuses an insertion and gives no answer per entry.
#pragma once

#include "rulekeep/deck/DeckSchemeRule.h"
#include "rulekeep/dllsupport/QuillApi.h"
#include "rulekeep/typesdef/RulesEnums.h"

class QUILL_API CardTypeExactCountRule : public DeckSchemeRule
{
public:
    CardTypeExactCountRule(Vimble::U32 id, Cards::Type type, Vimble::U32 n);

    bool CheckInsertion(const Deck* deck, bool& applies, GP_CARD_ID card) const override;
    bool CheckDeck(const Deck* deck, bool& perTemplateGiven, TemplateAnswers& perTemplate) const override;

private:
    Vimble::U32 m_N;
    Cards::Type m_Type;
};
