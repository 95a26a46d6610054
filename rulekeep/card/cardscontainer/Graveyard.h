// Graveyard: the cards a player has lost or used. Cards in it are inactive
// and known to both players. A card banished on leaving play goes to the
// banish zone instead, and a card that shuffles on entering goes back into
// its player's library, which shuffles at its next tick. Owned by its Player.
// Rules thread only.
#pragma once

#include "rulekeep/card/cardscontainer/CardHolder.h"

class QUILL_API Graveyard : public CardHolder
{
public:
    Graveyard();
    ~Graveyard() override;

    // Banished, shuffled back into the library, or added by the zone's steps;
    // a card that was not here yet is noted by the player first.
    void AddCard(Card* card, bool toBottom) override;
    // The zone's tick; then, outside choose-card mode, every card is known
    // to both players.
    void Tick() override;
    // While cards are offered, each of them runs its own PostTick.
    void PostTick() override;
};
