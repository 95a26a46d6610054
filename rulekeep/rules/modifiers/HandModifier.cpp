#include "rulekeep/rules/modifiers/HandModifier.h"

#include "rulekeep/card/cardscontainer/Hand.h"
#include "rulekeep/card/cardscontainer/Library.h"
#include "rulekeep/player/Player.h"
#include "rulekeep/quill/Quill.h"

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
    Quill* const controller = Quill::Instance();
    Player* const player = controller && IsSide(m_eHandPlayer) ? controller->GetPlayer(m_eHandPlayer) : nullptr;
    if (player)
    {
        for (Vimble::U32 index = 0; index < m_Cards.Size(); ++index)
        {
            Card* const card = player->GetLibrary().FindCard(m_Cards[index]);
            if (!card)
                continue;
            player->GetHand().AddCard(card, false);
            player->GetLibrary().RemoveCard(card);
        }
    }
    Enable(false);
}
