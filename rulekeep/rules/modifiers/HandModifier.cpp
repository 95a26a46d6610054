#include "rulekeep/rules/modifiers/HandModifier.h"

using Vimble::S32;

HandModifier::HandModifier(Rule* owner, XmlNode* node)
    : RuleModifier(owner, RuleModifierType_StartingHand)
    , m_iAmount(AmountNotGiven)
    , m_eHandPlayer(Player_1)
{
    if (!ReadSideName(node, "Player", m_eHandPlayer))
        return;
    ReadNumber(node, "Amount", m_iAmount);
    ReadCardList(node, m_iAmount, m_Cards);
}

S32 HandModifier::GetRemainingDraws() const
{
    const S32 listed = static_cast<S32>(m_Cards.Size());
    return m_iAmount > listed ? m_iAmount - listed : 0;
}

void HandModifier::Apply()
{
    if (!IsActive())
        return;
    Enable(false);
}
