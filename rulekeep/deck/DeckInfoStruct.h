// DeckInfoStruct: the summary of a deck that the host shows and files with a
// collection: hero, copies per card type and per rarity, and the highest
// level requirements. Filled by Deck::FillDeckInfoStruct; the caller owns it.
#pragma once

#include "rulekeep/dllsupport/QuillApi.h"
#include "vimble/core/Types.h"

struct QUILL_API DeckInfoStruct
{
    // The hero entry's Cards::Faction, 0 without a hero.
    Vimble::S32 m_Faction = 0;
    // The hero entry's gameplay id, -1 without a hero.
    Vimble::S32 m_HeroId = -1;
    // Copies per type; the hero counts in none.
    Vimble::S32 m_CreatureCount = 0;
    Vimble::S32 m_SpellCount = 0;
    Vimble::S32 m_FortuneCount = 0;
    Vimble::S32 m_EventCount = 0;
    Vimble::S32 m_BuildingCount = 0;
    // Every copy, the hero's included.
    Vimble::S32 m_CardCount = 0;
    // The highest level requirements of the cards other than the hero.
    Vimble::S32 m_MaxMightLevel = 0;
    Vimble::S32 m_MaxMagicLevel = 0;
    Vimble::S32 m_MaxDestinyLevel = 0;
    // Copies per rarity, Heroic down to Common (NotPlayable counts in none).
    Vimble::S32 m_HeroicCount = 0;
    Vimble::S32 m_EpicCount = 0;
    Vimble::S32 m_RareCount = 0;
    Vimble::S32 m_UncommonCount = 0;
    Vimble::S32 m_CommonCount = 0;
};
