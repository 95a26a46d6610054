#include "rulekeep/card/cardscontainer/Graveyard.h"

#include "rulekeep/card/Card.h"
#include "rulekeep/card/cardscontainer/Library.h"
#include "rulekeep/player/Player.h"
#include "rulekeep/quill/Quill.h"

Graveyard::Graveyard()
    : CardHolder(Cards::Loc_Graveyard, false)
{
}

Graveyard::~Graveyard() = default;

void Graveyard::AddCard(Card* card, bool toBottom)
{
    if (card == nullptr)
    {
        CardHolder::AddCard(card, toBottom);
        return;
    }
    Quill* const controller = Quill::Instance();
    if (card->HasPlayEffect(CardModifier_PlayEffect::BanishOnLeavePlay, nullptr, false) != nullptr)
    {
        controller->Banish(card);
        return;
    }
    Player* const player = controller->GetPlayer(GetPlayer());
    if (card->GetCardHolder() != this && player != nullptr)
        player->CardInGraveyard(card);
    if (card->GetAbility(Ability_ShuffleOnEnterGraveyard, false) && player != nullptr)
    {
        Library& library = player->GetLibrary();
        library.AddCard(card, false);
        library.Shuffle(false, nullptr);
        return;
    }
    CardHolder::AddCard(card, toBottom);
}

void Graveyard::Tick()
{
    CardHolder::Tick();
    if (!IsChooseCardMode())
        SetKnowledge(Player_Both, true);
}

void Graveyard::PostTick()
{
    CardHolder::PostTick();
    PostTickOfferedCards();
}
