// Test helper: small template cards of a test's own in the card registry,
// under a set list of the test's own (so that set prefixes name sets) whose
// documents hold no card. Needs the framework running (RulesLibraryScope).
#pragma once

#include "rulekeep/typesdef/Level.h"
#include "rulekeep/typesdef/RulesEnums.h"
#include "vimble/core/Types.h"

class Card;

namespace RulekeepTest
{
struct TemplateCard
{
    Cards::Type m_Type;
    Vimble::U32 m_ID;
    const char* m_Name;
    Cards::Faction m_Faction = Cards::Faction_Neutral;
    Cards::Rarity m_Rarity = Cards::Rarity_Common;
    bool m_Unique = false;
    // A spell's school, a hero's schools.
    Cards::School m_Schools = Cards::School_None;
    Cards::Level m_Levels = Cards::Level();
};

// Makes the table of data texts and initialises the card registry with the
// set list "npl", "b01", "s01" (sets -1, 0 and 1) and empty documents.
void StartCardRegistry();
// A template card registered under its id; null when the registry refuses it.
Card* AddTemplateCard(const TemplateCard& card);

// Ids of AddCardsOfEveryKind. Heroes: Neutral (Fire and Water schools) and
// Quorin (Fire). Creatures: Neutral (levels 1/0/0), Quorin (3/1/0, rare),
// Umbrack, Factionless, and a unique Neutral one. Spells: Fire (Neutral, epic,
// 0/4/0) and Water (Umbrack). A Neutral fortune (0/0/2, uncommon), Neutral and
// Quorin events (not playable), a Neutral building (rare).
enum TestCardID : Vimble::U32
{
    Hero_Neutral = 1,
    Hero_Quorin = 2,
    Creature_Neutral = 10,
    Creature_Quorin = 11,
    Creature_Umbrack = 12,
    Creature_Factionless = 13,
    Creature_Unique = 14,
    Spell_Fire = 20,
    Spell_Water = 21,
    Fortune_Neutral = 30,
    Event_Neutral = 40,
    Event_Quorin = 41,
    Building_Neutral = 50,
};
// StartCardRegistry, then the cards above, named "Her_Neu", "Her_Qor",
// "Cre_Neu", "Cre_Qor", "Cre_Umb", "Cre_Fac", "Cre_Uni", "Spe_Fir",
// "Spe_Wat", "For_Neu", "Evt_Neu", "Evt_Qor", "Bld_Neu".
void AddCardsOfEveryKind();
} // namespace RulekeepTest
