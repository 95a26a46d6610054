// CardTypeMaxCountRule: a deck of at most N copies of one card type (the
// type as a mask); the entries of exactly that type share the deck's answer.
#pragma once

#include "rulekeep/deck/DeckSchemeRule.h"
#include "rulekeep/dllsupport/QuillApi.h"
#include "rulekeep/typesdef/RulesEnums.h"

class QUILL_API CardTypeMaxCountRule : public DeckSchemeRule
{
public:
    CardTypeMaxCountRule(Vimble::U32 id, Cards::Type type, Vimble::U32 n);

    bool CheckInsertion(const Deck* deck, bool& applies, GP_CARD_ID card) const override;
    bool CheckDeck(const Deck* deck, bool& perTemplateGiven, TemplateAnswers& perTemplate) const override;

private:
    Vimble::U32 m_N;
    Cards::Type m_Type;
};
