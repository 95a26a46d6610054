#include "rulekeep/card/cardscontainer/CardHolder.h"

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
