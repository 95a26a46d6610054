#include "rulekeep/deck/CardMinCountRule.h"

CardMinCountRule::CardMinCountRule(Vimble::U32 id, Vimble::U32 n)
    : DeckSchemeRule(id)
    , m_N(n)
{
}

bool CardMinCountRule::CheckDeck(const Deck* deck, bool& perTemplateGiven, TemplateAnswers& perTemplate) const
{
    if (deck == nullptr)
        return false;
    perTemplate.Clear();
    perTemplateGiven = false;
    return deck->CountCards(Cards::Type_None) >= m_N;
}

bool CardMinCountRule::CheckInsertion(const Deck* deck, bool& applies, GP_CARD_ID /*card*/) const
{
    if (deck == nullptr)
        return false;
    applies = false;
    return Vimble::U64{deck->CountCards(Cards::Type_None)} + 1 >= m_N;
}
