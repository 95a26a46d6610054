// CardPlayInfo: one card a player played, in the player's card play history:
// its gameplay id, type, rarity and faction. A plain value kept by the player
// and copied into the match statistics at the end of a duel.
#pragma once

#include "rulekeep/typesdef/RulesEnums.h"
#include "vimble/core/Types.h"

struct CardPlayInfo
{
    CardPlayInfo() = default;
    CardPlayInfo(Vimble::U32 gameplayID, Cards::Type type, Cards::Rarity rarity, Cards::Faction faction)
        : m_GameplayID(gameplayID)
        , m_Type(type)
        , m_Rarity(rarity)
        , m_Faction(faction)
    {
    }

    Vimble::U32 m_GameplayID = 0;
    Cards::Type m_Type = Cards::Type_None;
    Cards::Rarity m_Rarity = Cards::Rarity_Common;
    Cards::Faction m_Faction = Cards::Faction_None;
};
