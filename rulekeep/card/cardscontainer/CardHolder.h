// CardHolder: one zone of a duel, an ordered pile of cards at one location
// that belongs to one player or to nobody (hand, library, graveyard, events,
// the board, the banished cards). Every zone is a GameEntity, active from its
// construction. For now it holds its location, its player, its switches and
// its cards (CardVector) with their moving in and out; shuffling, drawing
// and the choose-card mode join with the zones. Rules thread only; the host
// reads zones through const pointers.
#pragma once

#include "rulekeep/card/CardVector.h"
#include "rulekeep/dllsupport/QuillApi.h"
#include "rulekeep/entity/GameEntity.h"
#include "rulekeep/player/EPlayers.h"
#include "rulekeep/typesdef/RulesEnums.h"

class QUILL_API CardHolder : public GameEntity
{
public:
    // activeZone: the cards of the zone stay active game entities.
    CardHolder(Cards::Location location, bool activeZone);
    ~CardHolder() override;

    Cards::Location GetLocation() const { return m_Location; }
    EPlayers GetPlayer() const { return m_ePlayer; }
    void SetPlayer(EPlayers player) { m_ePlayer = player; }
    bool IsActiveZone() const { return m_bActiveZone; }
    bool IsBattleground() const { return m_bIsBattleground; }
    bool IsChooseCardMode() const { return m_bChooseCardMode; }

    // [Cards] Renumbers the client-side ids of the previous holder (hidden
    // decks on the server), gives the card to the zone's player, takes it from
    // its previous holder (within this one it only moves), puts it at the front
    // or the back, becomes its holder and gives it a new priority stamp; a zone
    // that keeps no card active deactivates it. Then the host's
    // OnChangeCardHolder (Graveyard for a card banished on leaving play).
    virtual void AddCard(Card* card, bool atFront);
    // True when the holder held the card: it is taken out and loses its holder.
    virtual bool RemoveCard(Card* card);
    CardVector& GetAllCards() { return m_cards; }
    const CardVector& GetAllCards() const { return m_cards; }
    const CardVector& GetCurrentCards() const { return m_cards; }

protected:
    // Set by the board only.
    bool m_bIsBattleground;
    bool m_bChooseCardModeAllowed;

private:
    CardVector m_cards;
    Cards::Location m_Location;
    EPlayers m_ePlayer;
    bool m_bChooseCardMode;
    bool m_bActiveZone;
};
