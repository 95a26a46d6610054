#include "rulekeep/deck/DeckSchemeRule.h"

#include "rulekeep/card/Card.h"

bool DeckSchemeRule::AnswerEachTemplateOfType(const Deck& deck, TemplateAnswers& perTemplate, Cards::Type type,
                                              bool deckAnswer)
{
    return AnswerEachTemplate(deck, perTemplate,
                              [type, deckAnswer](GP_CARD_ID, const Card* templateCard)
                              {
                                  if (templateCard == nullptr)
                                      return false;
                                  return templateCard->GetType() == type ? deckAnswer : true;
                              });
}

bool DeckSchemeRule::AnswerInsertionOfType(GP_CARD_ID card, Cards::Type type, bool countAnswer)
{
    const Card* const templateCard = Deck::FindTemplateCard(card);
    if (templateCard == nullptr)
        return false;
    return templateCard->GetType() == type ? countAnswer : true;
}
