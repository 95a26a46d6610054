// CardHolder: one zone of a duel, an ordered pile of cards at one location
// that belongs to one player or to nobody (hand, library, graveyard, events,
// the board, the banished cards). Every zone is a GameEntity, active from its
// construction. For now it holds its location, its player and its switches;
// its cards (CardVector), their moving in and out and the choose-card mode
// join with the card lists. Rules thread only; the host reads zones through
// const pointers.
#pragma once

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

protected:
    // Set by the board only.
    bool m_bIsBattleground;
    bool m_bChooseCardModeAllowed;

private:
    Cards::Location m_Location;
    EPlayers m_ePlayer;
    bool m_bChooseCardMode;
    bool m_bActiveZone;
};
