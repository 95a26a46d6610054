// Hand: the cards a player holds. Cards stay active; a card that enters is
// shown to the host as added to the hand and becomes known to the hand's
// player, and on every tick the other player forgets the cards that are not
// being played or chosen. Owned by its Player. Rules thread only.
#pragma once

#include "rulekeep/card/cardscontainer/CardHolder.h"

class QUILL_API Hand : public CardHolder
{
public:
    Hand();
    ~Hand() override;

    // Effect 25 (CardAddedToHand), the zone's steps, then known to the
    // hand's player.
    void AddCard(Card* card, bool toBottom) override;
    // The zone's tick; then every card checks its playability, is known to
    // the hand's player and hidden from the other unless it is played,
    // offered or used as an input.
    void Tick() override;
};
