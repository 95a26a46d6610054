#include "rulekeep/deck/CardRangeCountRule.h"

CardRangeCountRule::CardRangeCountRule(Vimble::U32 id, Vimble::U32 min, Vimble::U32 max)
    : DeckSchemeRule(id)
    , m_Min(min)
    , m_Max(max)
{
}

bool CardRangeCountRule::CheckDeck(const Deck* deck, bool& perTemplateGiven, TemplateAnswers& perTemplate) const
{
    if (deck == nullptr)
        return false;
    perTemplate.Clear();
    perTemplateGiven = false;
    return IsWithin(deck->CountCards(CountedTypes), m_Min, m_Max);
}

bool CardRangeCountRule::CheckInsertion(const Deck* deck, bool& applies, GP_CARD_ID /*card*/) const
{
    if (deck == nullptr)
        return false;
    applies = false;
    return IsWithin(Vimble::U64{deck->CountCards(CountedTypes)} + 1, m_Min, m_Max);
}
