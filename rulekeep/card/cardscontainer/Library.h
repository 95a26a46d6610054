// Library: a player's draw pile, its top the last card. Cards in it are
// inactive; nobody knows them but the top card, which both players see while
// the player is under RevealLibraryTop. Owned by its Player. Rules thread only.
#pragma once

#include "rulekeep/card/cardscontainer/CardHolder.h"

class QUILL_API Library : public CardHolder
{
public:
    Library();
    ~Library() override;

    // The zone's tick; then, outside choose-card mode, every card is hidden
    // from both players but a top card under RevealLibraryTop.
    void Tick() override;
    // While cards are offered, each of them runs its own PostTick.
    void PostTick() override;
};
