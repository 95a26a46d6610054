#include "rulekeep/deck/HeroSchoolConstraint.h"

#include "rulekeep/card/Card.h"
#include "rulekeep/card/CardHero.h"
#include "rulekeep/card/CardSpell.h"

namespace
{
// A known card that is no spell, or a spell of one of the hero's schools.
bool KeepsSchool(const Card& card, const CardHero& hero)
{
    const CardSpell* const spell = card.GetSpellCard();
    return spell == nullptr || (spell->GetSchool() & hero.GetSchools()) != Cards::School_None;
}
} // namespace

HeroSchoolConstraint::HeroSchoolConstraint(Vimble::U32 id)
    : DeckSchemeRule(id)
{
}

bool HeroSchoolConstraint::CheckDeck(const Deck* deck, bool& perTemplateGiven, TemplateAnswers& perTemplate) const
{
    if (deck == nullptr)
        return false;
    perTemplate.Clear();
    perTemplateGiven = true;
    const CardHero* const hero = deck->GetHeroCardTemplate();
    return AnswerEachTemplate(*deck, perTemplate,
                              [hero](GP_CARD_ID, const Card* templateCard)
                              {
                                  if (hero == nullptr)
                                      return true;
                                  return templateCard != nullptr && KeepsSchool(*templateCard, *hero);
                              });
}

bool HeroSchoolConstraint::CheckInsertion(const Deck* deck, bool& applies, GP_CARD_ID card) const
{
    if (deck == nullptr)
        return false;
    applies = true;
    const Card* const templateCard = Deck::FindTemplateCard(card);
    if (templateCard == nullptr)
        return false;
    const CardHero* const hero = deck->GetHeroCardTemplate();
    return hero == nullptr || KeepsSchool(*templateCard, *hero);
}
