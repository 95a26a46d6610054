#include "rulekeep/card/CardHero.h"

#include "rulekeep/card/CardBuilding.h"
#include "rulekeep/card/CardEvent.h"
#include "rulekeep/card/CardFortune.h"
#include "rulekeep/card/CardSpell.h"
#include "rulekeep/card/CardUnit.h"
#include "rulekeep/card/cardscontainer/Hand.h"
#include "rulekeep/card/cardscontainer/Library.h"
#include "rulekeep/card/cardscontainer/battleground/Battleground.h"
#include "rulekeep/card/components/DamageableCardComponent.h"
#include "rulekeep/player/Player.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/random/RandomGenerator.h"
#include "rulekeep/typesdef/TargetInfo.h"

#include "support/DuelScope.h"
#include "support/ParsedXml.h"
#include "support/RecordingAssertHandler.h"
#include "support/TestClock.h"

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

namespace
{
// The computer player's per-turn choice of a hero of Player_1, the active
// player, with resources 5 and an empty hand and library.
class CardHeroChoiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RandomGenerator::Instance()->Init(11, 11);
        m_Duel.Controller().SetActivePlayer(Player_1, true);
        m_Duel.GetPlayer(Player_1).SetResources(5);
        m_Hero = m_Duel.Make<CardHero>("Hero", Player_1);
        m_Duel.Board().SetHero(Player_1, m_Hero);
    }

    // A card of Player_1's hand with its requirement of one level and its cost.
    template <class Kind> void InHand(S32 level, S32 requirement, S32 cost)
    {
        Kind* const card = m_Duel.Make<Kind>("Card", Player_1);
        card->GetRefLevels()[level] = requirement;
        card->SetCost(cost);
        m_Duel.GetPlayer(Player_1).GetHand().AddCard(card, false);
    }

    void SetLevels(S32 might, S32 magic, S32 destiny)
    {
        m_Hero->SetLevel(Resource_Might, might, false);
        m_Hero->SetLevel(Resource_Magic, magic, false);
        m_Hero->SetLevel(Resource_Destiny, destiny, false);
    }

    // The hero's choice step: three level options, then options 3 and 4,
    // each usable or not by its condition.
    TargetInfo& ChoiceStep(bool thirdUsable, bool fourthUsable)
    {
        const auto option = [](S32 value, bool usable)
        {
            return R"(<Target Zone="None"><Option Value=")" + std::to_string(value) +
                   R"("/><Condition Operator="EqualTo" ValueA="1" ValueB=")" + (usable ? "1" : "2") +
                   R"("/></Target>)";
        };
        TargetInfo& step = m_Duel.AddStep(*m_Hero, R"(<Target Zone="None"><Effect Type="ChoiceOption"/><Subgroup>)" +
                                                       option(0, true) + option(1, true) + option(2, true) +
                                                       option(3, thirdUsable) + option(4, fourthUsable) +
                                                       "</Subgroup></Target>");
        step.PostLoad();
        return step;
    }

    RulekeepTest::DuelScope m_Duel;
    CardHero* m_Hero = nullptr;
    TargetInfo m_NoChoice;
};
} // namespace

TEST_F(CardHeroChoiceTest, TheHeroRaisesTheLevelItsHandNeeds)
{
    struct Case
    {
        const char* name;
        S32 might;
        S32 magic;
        S32 destiny;
        S32 unitCost;  // a unit that needs Might 3
        S32 spellCost; // a spell that needs Magic 3
        S32 fortuneNeed;
        S32 expected;
    } const cases[] = {
        {"Might and Magic short, the cheapest spell closer", 1, 1, 0, 5, 2, 0, Resource_Magic},
        {"Might and Magic short, the cheapest unit closer", 1, 1, 0, 2, 5, 0, Resource_Might},
        {"Might and Magic short, as close", 1, 1, 0, 3, 3, 0, Resource_Might},
        {"only Magic short", 3, 1, 0, 5, 5, 0, Resource_Magic},
        {"only Destiny short", 3, 3, 0, 5, 5, 2, Resource_Destiny},
        {"a need above the resources counts as the resources", 3, 3, 5, 5, 5, 9, -1},
        {"nothing short and no choice", 3, 3, 0, 5, 5, 0, -1},
    };
    for (const Case& c : cases)
    {
        Hand& hand = m_Duel.GetPlayer(Player_1).GetHand();
        while (!hand.GetAllCards().IsEmpty())
            hand.RemoveCard(hand.GetAllCards()[0]);
        SetLevels(c.might, c.magic, c.destiny);
        InHand<CardUnit>(Resource_Might, 3, c.unitCost);
        InHand<CardSpell>(Resource_Magic, 3, c.spellCost);
        InHand<CardFortune>(Resource_Destiny, c.fortuneNeed, 0);
        const S32 drawsBefore = RandomGenerator::GetRandIntCallCount();
        EXPECT_EQ(m_Hero->ChooseAIOption(m_NoChoice), c.expected) << c.name;
        EXPECT_EQ(RandomGenerator::GetRandIntCallCount(), drawsBefore) << c.name;
    }
}

TEST_F(CardHeroChoiceTest, WithNoLevelShortTheHeroTakesAnOtherOptionItsChoiceOffers)
{
    RandomGenerator::Stream reference(11);
    const S32 draw = reference.RandInt(0, 2);
    struct Case
    {
        const char* name;
        bool thirdUsable;
        bool fourthUsable;
        bool libraryEmpty;
        S32 expected;
        S32 draws;
    } const cases[] = {
        {"both: one draw of the main stream", true, true, false, draw == 0 ? 3 : 4, 1},
        {"the third only", true, false, false, 3, 0},
        {"the fourth only", false, true, false, 4, 0},
        {"the third needs a card in the library", true, true, true, 4, 0},
        {"neither", false, false, false, -1, 0},
    };
    Card* const libraryCard = m_Duel.Make<CardSpell>("Drawn", Player_1);
    m_Duel.GetPlayer(Player_1).GetLibrary().AddCard(libraryCard, false);
    for (const Case& c : cases)
    {
        if (c.libraryEmpty)
            m_Duel.GetPlayer(Player_1).GetLibrary().RemoveCard(libraryCard);
        TargetInfo& step = ChoiceStep(c.thirdUsable, c.fourthUsable);
        const S32 drawsBefore = RandomGenerator::GetRandIntCallCount();
        EXPECT_EQ(m_Hero->ChooseAIOption(step), c.expected) << c.name;
        EXPECT_EQ(RandomGenerator::GetRandIntCallCount(), drawsBefore + c.draws) << c.name;
        EXPECT_EQ(m_Hero->GetLastOption(), -1) << c.name;
    }
}

TEST_F(CardHeroChoiceTest, AReadyComputerPlayersHeroSendsItsChoiceOnce)
{
    RulekeepTest::TestClock clock;
    Player& player = m_Duel.GetPlayer(Player_1);
    player.SetPhase(5);
    InHand<CardSpell>(Resource_Magic, 3, 2); // Magic 1 is wanted
    TargetInfo& step = ChoiceStep(true, true);
    EXPECT_FALSE(m_Hero->ProcessAI(step)); // a human player's hero
    player.SetAi(true);
    player.OnPreTurnBegin(); // the computer player's timer starts
    EXPECT_FALSE(m_Hero->ProcessAI(step)); // not ready yet
    clock.Advance(Player::InitialAIDelay + 1);
    m_Duel.Handler().ClearJournal();
    EXPECT_TRUE(m_Hero->ProcessAI(step));
    EXPECT_TRUE(m_Hero->IsDirtyAI());
    EXPECT_EQ(m_Duel.Handler().Sent(),
              std::vector<std::string>{"GENERIC SClickInfo U0 B1 U0 P(null) P(null) I1 B0 U0 P(null) P(null) I-1\n"});
    clock.Advance(Player::InitialAIDelay + 1);
    EXPECT_FALSE(m_Hero->ProcessAI(step)); // decided already
}
