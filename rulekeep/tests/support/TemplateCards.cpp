#include "support/TemplateCards.h"

#include "rulekeep/card/Card.h"
#include "rulekeep/card/CardHero.h"
#include "rulekeep/card/CardManager.h"
#include "rulekeep/card/CardSpell.h"
#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/staticdata/StaticDataManager.h"

namespace RulekeepTest
{
void StartCardRegistry()
{
    if (StaticDataManager::GetInstance() == nullptr)
        StaticDataManager::CreateInstance();
    StaticDataManager* const table = StaticDataManager::GetInstance();
    table->RegisterDynamicData("cards_set.txt", "npl\nb01\ns01\n");
    for (const char* name : {"cards_npl.xml", "cards_b01.xml", "cards_s01.xml"})
        table->RegisterDynamicData(name, "<Cards/>");
    CardManager::Instance()->Init("");
}

Card* AddTemplateCard(const TemplateCard& spec)
{
    Card* const card = CardManager::NewCardOfType(spec.m_Type, GP_CARD_ID(spec.m_ID), spec.m_Name);
    if (card == nullptr)
        return nullptr;
    card->SetFaction(spec.m_Faction);
    card->SetRarity(spec.m_Rarity);
    card->SetUnique(spec.m_Unique);
    card->GetRefLevels() = spec.m_Levels;
    card->UpdateCardInfo();
    if (CardSpell* const spell = card->GetSpellCard())
        spell->SetSchool(spec.m_Schools);
    if (CardHero* const hero = card->GetHeroCard())
        hero->SetSchools(spec.m_Schools);
    if (!CardManager::Instance()->AddTemplateCard(card))
    {
        QUILL_DELETE(card);
        return nullptr;
    }
    return card;
}
void AddCardsOfEveryKind()
{
    using namespace Cards;
    StartCardRegistry();
    const TemplateCard cards[] = {
        {Type_Hero, Hero_Neutral, "Her_Neu", Faction_Neutral, Rarity_Heroic, false, School_Fire | School_Water},
        {Type_Hero, Hero_Quorin, "Her_Qor", Faction_Quorin, Rarity_Heroic, false, School_Fire},
        {Type_Creature, Creature_Neutral, "Cre_Neu", Faction_Neutral, Rarity_Common, false, School_None,
         Level(1, 0, 0)},
        {Type_Creature, Creature_Quorin, "Cre_Qor", Faction_Quorin, Rarity_Rare, false, School_None, Level(3, 1, 0)},
        {Type_Creature, Creature_Umbrack, "Cre_Umb", Faction_Umbrack, Rarity_Uncommon},
        {Type_Creature, Creature_Factionless, "Cre_Fac", Faction_Factionless, Rarity_Common},
        {Type_Creature, Creature_Unique, "Cre_Uni", Faction_Neutral, Rarity_Epic, true},
        {Type_Spell, Spell_Fire, "Spe_Fir", Faction_Neutral, Rarity_Epic, false, School_Fire, Level(0, 4, 0)},
        {Type_Spell, Spell_Water, "Spe_Wat", Faction_Umbrack, Rarity_Common, false, School_Water},
        {Type_Fortune, Fortune_Neutral, "For_Neu", Faction_Neutral, Rarity_Uncommon, false, School_None,
         Level(0, 0, 2)},
        {Type_Event, Event_Neutral, "Evt_Neu", Faction_Neutral, Rarity_NotPlayable},
        {Type_Event, Event_Quorin, "Evt_Qor", Faction_Quorin, Rarity_NotPlayable},
        {Type_Building, Building_Neutral, "Bld_Neu", Faction_Neutral, Rarity_Rare},
    };
    for (const TemplateCard& card : cards)
        AddTemplateCard(card);
}
} // namespace RulekeepTest
