// EventsCardHolder: the event cards of a duel, shared by both players. The
// zone itself holds the current events, in play (at most two: the newer on
// top is the upcoming one, the older the one in force); an events deck holds
// those to come and a discard zone those replaced. An event is drawn at every
// turn beginning; when the deck runs dry the discarded events are shuffled
// back into it. Its player stays Player_Invalid, so events keep their
// controller. Owned by the controller. Rules thread only.
#pragma once

#include "rulekeep/card/cardscontainer/CardHolder.h"

class QUILL_API EventsCardHolder : public CardHolder
{
public:
    EventsCardHolder();
    // Frees no card (DeleteAllEvents does).
    ~EventsCardHolder() override;

    // Current events become known to both players, discarded ones too; the
    // deck's cards are hidden from both.
    void Tick() override;
    void OnGameStart() override {}
    // Draws an event at the beginning of every turn.
    void OnTurnBegin(Vimble::U32 timeStamp) override;
    // Gathers every event into the deck, shuffles it at once and draws one
    // event (two once the game or the mulligan runs). now and random are not
    // used.
    void Shuffle(bool now, RandomGenerator::Stream* random) override;
    // The next event from the deck becomes current (see the source); null
    // when there is none.
    Card* DrawCard(bool bringToTop, Vimble::U32 uniqueID) override;

    // The discarded and then the current events move into the deck; false,
    // moving nothing, when there is neither a current event nor a deck.
    bool GatherAllEvents();
    // The discarded events move into the deck, which shuffles at once.
    void RefillEventsDeck();
    // Every event back into the deck in order (current, deck, discarded,
    // bottom to top), then one drawn; no shuffle.
    void RestartEvents();
    // Frees the cards of the three zones.
    void DeleteAllEvents();

    CardHolder& GetEventsDeck() { return m_EventsDeck; }
    CardHolder& GetDiscartedEvents() { return m_DiscartedEvents; }

private:
    CardHolder m_EventsDeck;
    CardHolder m_DiscartedEvents;
};
