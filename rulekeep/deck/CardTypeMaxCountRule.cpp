#include "rulekeep/deck/CardTypeMaxCountRule.h"

CardTypeMaxCountRule::CardTypeMaxCountRule(Vimble::U32 id, Cards::Type type, Vimble::U32 n)
    : DeckSchemeRule(id)
    , m_N(n)
    , m_Type(type)
{
}

bool CardTypeMaxCountRule::CheckDeck(const Deck* deck, bool& perTemplateGiven, TemplateAnswers& perTemplate) const
{
    if (deck == nullptr)
        return false;
    perTemplate.Clear();
    perTemplateGiven = true;
    const bool kept = deck->CountCards(m_Type) <= m_N;
    AnswerEachTemplateOfType(*deck, perTemplate, m_Type, kept);
    return kept;
}

bool CardTypeMaxCountRule::CheckInsertion(const Deck* deck, bool& applies, GP_CARD_ID card) const
{
    if (deck == nullptr)
        return false;
    applies = true;
    return AnswerInsertionOfType(card, m_Type, Vimble::U64{deck->CountCards(m_Type)} + 1 <= m_N);
}
