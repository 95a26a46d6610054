#include "rulekeep/deck/CardTypeRangeCountRule.h"

CardTypeRangeCountRule::CardTypeRangeCountRule(Vimble::U32 id, Cards::Type type, Vimble::U32 min, Vimble::U32 max)
    : DeckSchemeRule(id)
    , m_Min(min)
    , m_Max(max)
    , m_Type(type)
{
}

bool CardTypeRangeCountRule::CheckDeck(const Deck* deck, bool& perTemplateGiven, TemplateAnswers& perTemplate) const
{
    if (deck == nullptr)
        return false;
    perTemplate.Clear();
    perTemplateGiven = true;
    const bool kept = IsWithin(deck->CountCards(m_Type), m_Min, m_Max);
    AnswerEachTemplateOfType(*deck, perTemplate, m_Type, kept);
    return kept;
}

bool CardTypeRangeCountRule::CheckInsertion(const Deck* deck, bool& applies, GP_CARD_ID card) const
{
    if (deck == nullptr)
        return false;
    applies = true;
    return AnswerInsertionOfType(card, m_Type, IsWithin(Vimble::U64{deck->CountCards(m_Type)} + 1, m_Min, m_Max));
}
