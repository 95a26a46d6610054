// DamageInfo: one hit on the enemy hero in a player's damage history: the
// amount and what the card that dealt it was. A plain value kept by the player
// and copied into the match statistics at the end of a duel.
#pragma once

#include "rulekeep/player/EPlayers.h"
#include "rulekeep/typesdef/RulesEnums.h"
#include "vimble/core/Types.h"

struct DamageInfo
{
    DamageInfo() = default;
    DamageInfo(Vimble::U32 amount, Vimble::U32 gameplayID, Cards::Type type, Cards::Rarity rarity,
               Cards::Faction faction, EPlayers owner, EPlayers controller)
        : m_Amount(amount)
        , m_GameplayID(gameplayID)
        , m_Type(type)
        , m_Rarity(rarity)
        , m_Faction(faction)
        , m_Owner(owner)
        , m_Controller(controller)
    {
    }

    Vimble::U32 m_Amount = 0;
    Vimble::U32 m_GameplayID = 0;
    Cards::Type m_Type = Cards::Type_None;
    Cards::Rarity m_Rarity = Cards::Rarity_Common;
    Cards::Faction m_Faction = Cards::Faction_None;
    EPlayers m_Owner = Player_Invalid;
    EPlayers m_Controller = Player_Invalid;
};
