#include "rulekeep/deck/CardTypeExactCountRule.h"

CardTypeExactCountRule::CardTypeExactCountRule(Vimble::U32 id, Cards::Type type, Vimble::U32 n)
    : DeckSchemeRule(id)
    , m_N(n)
    , m_Type(type)
{
}

bool CardTypeExactCountRule::CheckDeck(const Deck* deck, bool& perTemplateGiven, TemplateAnswers& perTemplate) const
{
    if (deck == nullptr)
        return false;
    perTemplate.Clear();
    perTemplateGiven = false;
    return deck->CountCards(m_Type) == m_N;
}

bool CardTypeExactCountRule::CheckInsertion(const Deck* deck, bool& applies, GP_CARD_ID card) const
{
    if (deck == nullptr)
        return false;
    applies = false;
    return AnswerInsertionOfType(card, m_Type, Vimble::U64{deck->CountCards(m_Type)} + 1 == m_N);
}
