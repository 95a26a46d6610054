#include "rulekeep/card/cardscontainer/Library.h"

#include "rulekeep/card/Card.h"
#include "rulekeep/card/cardscontainer/battleground/Battleground.h"
#include "rulekeep/quill/Quill.h"

Library::Library()
    : CardHolder(Cards::Loc_Library, false)
{
}

Library::~Library() = default;

void Library::Tick()
{
    CardHolder::Tick();
    if (IsChooseCardMode())
        return;
    const Battleground* const board = Quill::GetCurrentBattleground();
    const bool revealTop =
        board != nullptr &&
        board->PlayerHasGlobalEffectModifier(GetPlayer(), CardModifier_GlobalEffect::RevealLibraryTop, GetTopCard());
    const CardVector& cards = GetAllCards();
    for (Vimble::U32 index = 0; index < cards.Size(); ++index)
        cards[index]->SetKnowledge(Player_Both, revealTop && IsCardOnTop(cards[index]));
}

void Library::PostTick()
{
    CardHolder::PostTick();
    PostTickOfferedCards();
}
