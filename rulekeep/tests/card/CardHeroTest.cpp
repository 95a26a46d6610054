#include "rulekeep/card/CardHero.h"

#include "rulekeep/card/CardBuilding.h"
#include "rulekeep/card/CardEvent.h"
#include "rulekeep/card/CardFortune.h"
#include "rulekeep/card/CardSpell.h"
#include "rulekeep/card/CardUnit.h"
#include "rulekeep/card/components/DamageableCardComponent.h"
#include "rulekeep/quill/Quill.h"

#include "support/DuelScope.h"
#include "support/ParsedXml.h"
#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Vimble::S32;

TEST(CardHeroTest, EachCardTypeSetsItsTypeFlagsAndDefaults)
{
    RulekeepTest::DuelScope duel;
    struct Case
    {
        Card* card;
        Cards::Type type;
        Damage::Flags flags;
        Cards::Location detach;
        Cards::Duration ongoing;
        bool hitPoints;
        Cards::Faction faction;
    } const cases[] = {
        {duel.Make<CardHero>("Hero"), Cards::Type_Hero, Damage::Hero, Cards::Loc_InPlay, Cards::Duration_Permanent,
         true, Cards::Faction_Neutral},
        {duel.Make<CardUnit>("Unit"), Cards::Type_Creature, Damage::Creature, Cards::Loc_Graveyard,
         Cards::Duration_Permanent, true, Cards::Faction_Neutral},
        {duel.Make<CardSpell>("Spell"), Cards::Type_Spell, Damage::Spell | Damage::Magic, Cards::Loc_Graveyard,
         Cards::Duration_Immediate, false, Cards::Faction_Factionless},
        {duel.Make<CardFortune>("Fortune"), Cards::Type_Fortune, Damage::Fortune, Cards::Loc_Graveyard,
         Cards::Duration_Immediate, false, Cards::Faction_Neutral},
        {duel.Make<CardEvent>("Event"), Cards::Type_Event, Damage::Event, Cards::Loc_InPlay, Cards::Duration_Immediate,
         false, Cards::Faction_Neutral},
        {duel.Make<CardBuilding>("Building"), Cards::Type_Building, Damage::Building, Cards::Loc_Graveyard,
         Cards::Duration_Permanent, false, Cards::Faction_Neutral},
    };
    for (const Case& c : cases)
    {
        const std::string name = c.card->GetName().CZar();
        EXPECT_EQ(c.card->GetType(), c.type) << name;
        EXPECT_EQ(c.card->GetDamageFlags(), c.flags) << name;
        EXPECT_EQ(c.card->GetDetachLocation(), c.detach) << name;
        EXPECT_EQ(c.card->GetOngoingDuration(), c.ongoing) << name;
        EXPECT_EQ(c.card->GetDamageableComponent() != nullptr, c.hitPoints) << name;
        EXPECT_EQ(c.card->GetFaction(), c.faction) << name;
        Card* const copy = c.card->NewCard();
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->GetType(), c.type);
        QUILL_DELETE(copy);
    }
    EXPECT_EQ(cases[4].card->GetOrientation(), 1);
}

TEST(CardHeroTest, AHeroReadsItsHitPointsAndSchools)
{
    RulekeepTest::DuelScope duel;
    CardHero* const hero = duel.Make<CardHero>("Hero");
    const RulekeepTest::ParsedXml withoutHP("<Card><School Name=\"Fire\"/><School Name=\"prime\"/></Card>");
    hero->ParseTypeSpecificCardInfo(withoutHP.Root());
    EXPECT_EQ(hero->GetDamageableComponent()->GetBaseMaxHP(), 20);
    EXPECT_EQ(hero->GetSchools(), Cards::School_Fire | Cards::School_Prime);
    const RulekeepTest::ParsedXml withHP("<Card HP=\"26\"/>");
    hero->ParseTypeSpecificCardInfo(withHP.Root());
    EXPECT_EQ(hero->GetDamageableComponent()->GetBaseMaxHP(), 26);
    EXPECT_EQ(hero->GetSchools(), Cards::School_None);
}

TEST(CardHeroTest, LevelsStartFromTheCardAndEveryChangeReachesTheHost)
{
    RulekeepTest::DuelScope duel;
    CardHero* const hero = duel.Make<CardHero>("Hero", Player_2);
    hero->GetRefLevels() = Cards::Level(2, 1, 3);
    duel.Handler().ClearJournal();
    hero->OnGameStart();
    EXPECT_EQ(duel.Handler().Journal(),
              (std::vector<std::string>{"SetLevels 1 2 0 0", "SetLevels 1 2 1 0", "SetLevels 1 2 1 3"}));

    duel.Handler().ClearJournal();
    hero->ModifyLevel(Resource_Magic, IntOperator(2));
    hero->ModifyAdditionalLevel(Resource_Might, IntOperator(1));
    hero->ModifyLevel(Resource_Destiny, IntOperator(-7)); // never below 0
    EXPECT_EQ(duel.Handler().Journal(),
              (std::vector<std::string>{"SetLevels 1 2 3 3", "Effect - - 1 18", "SetLevels 1 3 3 3",
                                        "SetLevels 1 3 3 0", "Effect - - 1 19"}));

    // Level modifiers of the effective list change the current levels; the
    // host hears of it when the modifiers are rebuilt.
    hero->GetEffectiveModifiers().AddLevelModifier(IntOperator(2.0f, IntOperator::Multiply), Resource_Might,
                                                   Cards::Duration_Static, hero, Ability_Invalid, false, false);
    Cards::Level current;
    hero->GetCurrentLevels(current);
    EXPECT_EQ(current, Cards::Level(6, 3, 0));
    duel.Handler().ClearJournal();
    hero->UpdateEffectiveModifiers();
    hero->UpdateEffectiveModifiers();
    EXPECT_EQ(duel.Handler().Journal(), (std::vector<std::string>{"SetLevels 1 6 3 0"}));
}

TEST(CardHeroTest, ALevelAbove9999IsReportedAndKept)
{
    RulekeepTest::DuelScope duel;
    CardHero* const hero = duel.Make<CardHero>("Hero");
    VimbleTest::RecordingAssertHandler recorder;
    hero->ModifyLevel(Resource_Might, IntOperator(10000));
    EXPECT_EQ(hero->GetBaseLevels()[Resource_Might], 10000);
    hero->ModifyLevel(7, IntOperator(1));
    EXPECT_EQ(recorder.Conditions(), (std::vector<std::string>{"currentLevel<=9999", "t>=0 && t<LEV_MAX"}));
    EXPECT_EQ(hero->GetBaseLevels(), Cards::Level(10000, 0, 0));
}

TEST(CardHeroTest, WhichCardsMayBeInADeckWithAHero)
{
    RulekeepTest::DuelScope duel;
    CardHero* const hero = duel.Make<CardHero>("Hero");
    hero->SetFaction(Cards::Faction_Quorin);
    const RulekeepTest::ParsedXml schools("<Card><School Name=\"Water\"/></Card>");
    hero->ParseTypeSpecificCardInfo(schools.Root());
    struct Case
    {
        Card* card;
        Cards::Faction faction;
        Cards::School school;
        bool legal;
    } const cases[] = {
        {duel.Make<CardUnit>("NeutralUnit"), Cards::Faction_Neutral, Cards::School_None, true},
        {duel.Make<CardUnit>("OwnUnit"), Cards::Faction_Quorin, Cards::School_None, true},
        {duel.Make<CardUnit>("OtherUnit"), Cards::Faction_Umbrack, Cards::School_None, false},
        {duel.Make<CardFortune>("NeutralFortune"), Cards::Faction_Neutral, Cards::School_None, true},
        {duel.Make<CardBuilding>("OtherBuilding"), Cards::Faction_Skorra, Cards::School_None, false},
        {duel.Make<CardSpell>("WaterSpell"), Cards::Faction_Factionless, Cards::School_Water, true},
        {duel.Make<CardSpell>("FireSpell"), Cards::Faction_Factionless, Cards::School_Fire, false},
        {duel.Make<CardEvent>("Event"), Cards::Faction_Umbrack, Cards::School_None, true},
    };
    for (const Case& c : cases)
    {
        c.card->SetFaction(c.faction);
        if (CardSpell* const spell = c.card->GetSpellCard())
            spell->SetSchool(c.school);
        EXPECT_EQ(c.card->LegalWithHero(hero), c.legal) << c.card->GetName().CZar();
    }
}
