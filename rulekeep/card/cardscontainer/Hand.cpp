#include "rulekeep/card/cardscontainer/Hand.h"

#include "rulekeep/card/Card.h"
#include "rulekeep/player/Player.h"
#include "rulekeep/quill/Quill.h"

Hand::Hand()
    : CardHolder(Cards::Loc_Hand, true)
{
}

Hand::~Hand() = default;

void Hand::AddCard(Card* card, bool toBottom)
{
    if (card == nullptr)
    {
        CardHolder::AddCard(card, toBottom);
        return;
    }
    Quill::Instance()->OnEffect(Effect_CardAddedToHand, card, card, GetPlayer());
    CardHolder::AddCard(card, toBottom);
    card->SetKnowledge(GetPlayer(), true);
}

void Hand::Tick()
{
    CardHolder::Tick();
    Quill* const controller = Quill::GetExisting();
    const Card* const transactional = controller != nullptr ? controller->GetTransactionalCard() : nullptr;
    const CardVector& cards = GetAllCards();
    for (Vimble::U32 index = 0; index < cards.Size(); ++index)
    {
        Card* const card = cards[index];
        card->CheckPlayability();
        card->SetKnowledge(GetPlayer(), true);
        if (card != transactional && !IsChooseCardMode() && !card->IsUsedAsInputInTransaction())
            card->SetKnowledge(Player::GetOtherPlayer(GetPlayer()), false);
    }
}
