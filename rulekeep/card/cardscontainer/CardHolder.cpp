#include "rulekeep/card/cardscontainer/CardHolder.h"

#include "rulekeep/card/Card.h"
#include "rulekeep/dllsupport/QuillCallbackHandler.h"
#include "rulekeep/log/GameplayReport.h"
#include "rulekeep/quill/Quill.h"

CardHolder::CardHolder(Cards::Location location, bool activeZone)
    : m_bIsBattleground(false)
    , m_bChooseCardModeAllowed(true)
    , m_Location(location)
    , m_ePlayer(Player_Invalid)
    , m_bChooseCardMode(false)
    , m_bActiveZone(activeZone)
{
    SetActive(true);
}

CardHolder::~CardHolder() = default;

void CardHolder::AddCard(Card* card, bool atFront)
{
    if (!card)
    {
        GameplayReport::AssertFailed("card", "card/cardscontainer/cardholder", __LINE__,
                                     "CardHolder::AddCard without a card");
        return;
    }
    CardHolder* const previous = card->GetCardHolder();
    if (previous)
        previous->m_cards.UpdateServerSideIDOnCardHolderChange(card);
    if (m_ePlayer != Player_Invalid)
        card->SetController(m_ePlayer);
    Quill* const controller = Quill::Instance();
    if (previous == this)
    {
        m_cards.RemoveCard(card);
        m_cards.AddCard(card, atFront);
    }
    else
    {
        if (previous)
            previous->RemoveCard(card);
        m_cards.AddCard(card, atFront);
        card->SetCardHolder(this);
        if (controller)
            card->SetPriorityStamp(controller->TakePriorityStamp());
        if (!m_bActiveZone)
            card->SetActive(false);
    }
    const bool banishOnLeavePlay = card->HasPlayEffect(CardModifier_PlayEffect::BanishOnLeavePlay, nullptr, false);
    (controller ? controller->GetCallbackHandler() : Quill::GetDefaultCallbackHandler())
        ->OnChangeCardHolder(card, banishOnLeavePlay ? Cards::Loc_Graveyard : GetLocation());
}

bool CardHolder::RemoveCard(Card* card)
{
    if (!card || !m_cards.Contains(card))
        return false;
    m_cards.RemoveCard(card);
    card->SetCardHolder(nullptr);
    return true;
}
