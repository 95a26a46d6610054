#include "rulekeep/deck/HeroFactionConstraint.h"

#include "rulekeep/card/Card.h"
#include "rulekeep/card/CardHero.h"

HeroFactionConstraint::HeroFactionConstraint(Vimble::U32 id)
    : DeckSchemeRule(id)
{
}

bool HeroFactionConstraint::CheckDeck(const Deck* deck, bool& perTemplateGiven, TemplateAnswers& perTemplate) const
{
    if (deck == nullptr)
        return false;
    perTemplate.Clear();
    perTemplateGiven = true;
    const CardHero* const hero = deck->GetHeroCardTemplate();
    return AnswerEachTemplate(
        *deck, perTemplate,
        [hero](GP_CARD_ID, const Card* templateCard)
        {
            if (hero == nullptr)
                return true;
            if (templateCard == nullptr)
                return false;
            if (templateCard->GetType() == Cards::Type_Hero || templateCard->GetType() == Cards::Type_Spell)
                return true;
            return hero->GetFaction() == Cards::Faction_Neutral || templateCard->GetFaction() == hero->GetFaction() ||
                   templateCard->GetFaction() == Cards::Faction_Neutral;
        });
}

bool HeroFactionConstraint::CheckInsertion(const Deck* deck, bool& applies, GP_CARD_ID card) const
{
    if (deck == nullptr)
        return false;
    applies = true;
    const Card* const templateCard = Deck::FindTemplateCard(card);
    if (templateCard == nullptr)
        return false;
    const CardHero* const hero = deck->GetHeroCardTemplate();
    if (hero == nullptr)
        return true;
    if (templateCard->GetType() == Cards::Type_Hero)
        return false;
    const Cards::Faction faction = templateCard->GetFaction();
    return faction == Cards::Faction_Neutral || faction == Cards::Faction_Factionless ||
           hero->GetFaction() == Cards::Faction_Neutral || faction == hero->GetFaction();
}
