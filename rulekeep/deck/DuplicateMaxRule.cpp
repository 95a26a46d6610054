#include "rulekeep/deck/DuplicateMaxRule.h"

DuplicateMaxRule::DuplicateMaxRule(Vimble::U32 id, Vimble::U32 n)
    : DeckSchemeRule(id)
    , m_N(n)
{
}

bool DuplicateMaxRule::CheckDeck(const Deck* deck, bool& perTemplateGiven, TemplateAnswers& perTemplate) const
{
    if (deck == nullptr)
        return false;
    perTemplate.Clear();
    perTemplateGiven = true;
    return AnswerEachTemplate(*deck, perTemplate,
                              [this, deck](GP_CARD_ID gameplayID, const Card*)
                              { return deck->GetTemplateRefCountById(gameplayID) <= m_N; });
}

bool DuplicateMaxRule::CheckInsertion(const Deck* deck, bool& applies, GP_CARD_ID card) const
{
    if (deck == nullptr)
        return false;
    applies = true;
    return Vimble::U64{deck->GetTemplateRefCountById(card)} + 1 <= m_N;
}
