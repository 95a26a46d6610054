#include "rulekeep/deck/UniqueDuplicateMaxRule.h"

#include "rulekeep/card/Card.h"

UniqueDuplicateMaxRule::UniqueDuplicateMaxRule(Vimble::U32 id, Vimble::U32 n)
    : DeckSchemeRule(id)
    , m_N(n)
{
}

bool UniqueDuplicateMaxRule::CheckDeck(const Deck* deck, bool& perTemplateGiven, TemplateAnswers& perTemplate) const
{
    if (deck == nullptr)
        return false;
    perTemplate.Clear();
    perTemplateGiven = true;
    return AnswerEachTemplate(*deck, perTemplate,
                              [this, deck](GP_CARD_ID gameplayID, const Card* templateCard)
                              {
                                  if (templateCard == nullptr)
                                      return false;
                                  return !templateCard->IsUnique() || deck->GetTemplateRefCountById(gameplayID) <= m_N;
                              });
}

bool UniqueDuplicateMaxRule::CheckInsertion(const Deck* deck, bool& applies, GP_CARD_ID card) const
{
    if (deck == nullptr)
        return false;
    applies = true;
    const Card* const templateCard = Deck::FindTemplateCard(card);
    if (templateCard == nullptr)
        return false;
    return !templateCard->IsUnique() || Vimble::U64{deck->GetTemplateRefCountById(card)} + 1 <= m_N;
}
