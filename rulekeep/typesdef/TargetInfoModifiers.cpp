// TargetInfo: the modifiers that a lasting step lays on the cards it acts on,
// gathered anew at each update into each card's effective list.
#include "rulekeep/typesdef/TargetInfo.h"

#include "rulekeep/card/Card.h"

void TargetInfo::InjectModifierListFromContext(CardModifierList& list, const Card* card, bool otherCard) const
{
    // The board lays a global step on the other cards itself.
    if (otherCard && IsGlobalTarget())
        return;
    if (m_pCard == nullptr || !CanExecuteOnCard(card, GetController()) || !CheckForOption(m_pCard->GetLastOption()))
        return;
    // The record only reads the card; its variables take it as it is.
    m_effect.ApplyModifiers(list, m_pCard, const_cast<Card*>(card));
}
