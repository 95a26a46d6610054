#include "rulekeep/rules/modifiers/CardHolderModifier.h"

#include "rulekeep/card/Card.h"
#include "rulekeep/card/CardManager.h"
#include "rulekeep/card/cardscontainer/EventsCardHolder.h"
#include "rulekeep/card/cardscontainer/battleground/Battleground.h"
#include "rulekeep/inputoutput/RapidXMLUtility.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/typesdef/TypeHelper.h"

CardHolderModifier::CardHolderModifier(Rule* owner, XmlNode* node)
    : RuleModifier(owner, RuleModifierType_CardHolder)
    , m_Zone(Zones::Zone_None)
{
    if (const char* const zone = RapidXMLUtility::GetAttribute(node, "Zone"))
        m_Zone = TypeHelper::GetZoneFromString(zone);
    ReadSideName(node, "Player", m_ePlayer);
    ReadCardList(node, -1, m_Cards);
}

void CardHolderModifier::Apply()
{
    if (!IsActive() || m_Cards.IsEmpty())
        return;
    Quill* const controller = Quill::Instance();
    CardManager* const cards = CardManager::Instance();
    if (!controller || !cards)
        return;
    if (m_Zone == Zones::Zone_Battleground)
    {
        Battleground* const board = controller->GetBattleground();
        for (Vimble::U32 index = 0; index < m_Cards.Size(); ++index)
        {
            Card* const card = cards->CreateCardInstance(m_Cards[index], true);
            if (!card)
                continue;
            card->SetController(m_ePlayer);
            card->SetOwner(m_ePlayer);
            board->AddCard(card, false);
        }
    }
    else if (m_Zone == Zones::Zone_Events)
    {
        // The deck draws from its end: the first listed card goes on last,
        // on top.
        EventsCardHolder* const events = controller->GetEvents();
        for (Vimble::U32 index = m_Cards.Size(); index > 0; --index)
        {
            Card* const card = cards->CreateCardInstance(m_Cards[index - 1], true);
            if (!card)
                continue;
            card->SetController(Player_1);
            card->SetOwner(m_ePlayer);
            events->GetEventsDeck().AddCard(card, false);
        }
        events->RestartEvents();
    }
    Enable(false);
}
