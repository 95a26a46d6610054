#include "rulekeep/card/CardFilter.h"

#include "rulekeep/card/Card.h"

bool CardFilter::IsCardValid(const Card* card, const Card* reference) const
{
    if (card == nullptr)
        return false;
    Targets::Side side = Targets::Side_Any;
    if (reference != nullptr)
        side = reference->GetController() == card->GetController() ? Targets::Side_Friendly : Targets::Side_Enemy;
    return IsCardValid(card, side);
}

bool CardFilter::IsCardValid(const Card* card, Targets::Side side) const
{
    if (card == nullptr)
        return false;
    if (m_side != Targets::Side_Any && side != m_side)
        return false;
    return (card->GetType() & m_cardType) != 0;
}
