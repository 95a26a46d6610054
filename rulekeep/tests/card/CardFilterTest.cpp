#include "rulekeep/card/CardFilter.h"

#include "rulekeep/card/CardBuilding.h"
#include "rulekeep/card/CardEvent.h"
#include "rulekeep/card/CardFortune.h"
#include "rulekeep/card/CardHero.h"
#include "rulekeep/card/CardManager.h"
#include "rulekeep/card/CardSpell.h"
#include "rulekeep/card/CardUnit.h"
#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/typesdef/TargetInfo.h"

#include "support/DuelScope.h"
#include "support/ParsedXml.h"
#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using RulekeepTest::DuelScope;
using RulekeepTest::ParsedXml;
using Vimble::S32;
using VimbleTest::RecordingAssertHandler;

namespace
{
class CardFilterTest : public ::testing::Test
{
protected:
    template <class Kind> Kind* Make(EPlayers controller = Player_1, S32 cost = 0)
    {
        Kind* const card = m_Duel.Make<Kind>("Card", controller, 11);
        card->SetCost(cost);
        return card;
    }

    CardUnit* MakeUnit(Unit::Type type, EPlayers controller = Player_1)
    {
        CardUnit* const unit = Make<CardUnit>(controller);
        unit->SetUnitType(type);
        return unit;
    }

    // A filter read from one element.
    static void Read(CardFilter& filter, const std::string& xml)
    {
        ParsedXml parsed(xml);
        filter.InitFromXML(parsed.Root());
    }

    DuelScope m_Duel;
    RecordingAssertHandler m_Asserts;
};

TEST_F(CardFilterTest, TheDefaultFilterAcceptsEveryCardButAUnitOfNoType)
{
    const CardFilter filter;
    std::vector<Card*> cards = {
        Make<CardHero>(),     Make<CardSpell>(Player_2, 9), Make<CardFortune>(),          Make<CardEvent>(),
        Make<CardBuilding>(), MakeUnit(Unit::Type_Magic),   Make<CardSpell>(Player_1, -3)};
    cards[1]->SetFaction(Cards::Faction_Fenwyr);
    for (const Card* card : cards)
    {
        EXPECT_TRUE(filter.IsCardValid(card, static_cast<const Card*>(nullptr))) << card->GetTypeString();
        EXPECT_TRUE(filter.IsCardValid(card, cards[0])) << card->GetTypeString();
    }
    EXPECT_FALSE(filter.IsCardValid(MakeUnit(Unit::Type_None), static_cast<const Card*>(nullptr)));
    EXPECT_FALSE(filter.IsCardValid(nullptr, Targets::Side_Any));
}

TEST_F(CardFilterTest, TheSideIsTheCardsRelativeToTheReference)
{
    Card* const own = Make<CardSpell>(Player_1);
    Card* const other = Make<CardSpell>(Player_2);
    struct Case
    {
        Targets::Side side;
        const Card* reference;
        bool expected;
    } const cases[] = {
        {Targets::Side_Any, nullptr, true},    {Targets::Side_Friendly, nullptr, false},
        {Targets::Side_Friendly, own, true},   {Targets::Side_Friendly, other, false},
        {Targets::Side_Enemy, other, true},    {Targets::Side_Enemy, own, false},
        {Targets::Side_Enemy, nullptr, false}, {Targets::Side_Context, own, false},
        {Targets::Side_Context, other, false}, {Targets::Side_Context, nullptr, false},
    };
    for (const Case& c : cases)
    {
        CardFilter filter;
        filter.SetSide(c.side);
        EXPECT_EQ(filter.IsCardValid(own, c.reference), c.expected) << c.side << " " << c.reference;
    }
}

TEST_F(CardFilterTest, EachRequirementRefusesWhatItMust)
{
    CardSpell* const fireSpell = Make<CardSpell>(Player_1, 2);
    fireSpell->SetSchool(Cards::School_Fire);
    CardSpell* const uniqueSpell = Make<CardSpell>(Player_1, 0);
    uniqueSpell->SetUnique(true);
    uniqueSpell->SetFaction(Cards::Faction_Quorin);
    uniqueSpell->SetOngoingDuration(Cards::Duration_Permanent);
    Card* const fortune = Make<CardFortune>(Player_1, 0);
    CardUnit* const shooter = MakeUnit(Unit::Type_Shooter);
    shooter->SetOngoingDuration(Cards::Duration_Permanent);
    CardUnit* const carrier = MakeUnit(Unit::Type_Melee);
    Card* const enchantment = Make<CardSpell>();
    carrier->Attach(enchantment);
    fortune->SetOngoingDuration(Cards::Duration_Repeatable);

    struct Case
    {
        const char* xml;
        const Card* card;
        bool expected;
    } const cases[] = {
        {R"(<CardFilter IncludeCardType="Unit|Spell"/>)", fireSpell, true},
        {R"(<CardFilter IncludeCardType="Unit|Spell"/>)", fortune, false},
        {R"(<CardFilter IncludeUnitType="Melee|Flyer"/>)", shooter, false},
        {R"(<CardFilter IncludeUnitType="Melee|Flyer"/>)", carrier, true},
        {R"(<CardFilter ExcludeUnitType="Shooter"/>)", shooter, false},
        {R"(<CardFilter IncludeUnitType="Melee"/>)", fireSpell, true}, // unit types test units only
        {R"(<CardFilter IncludeSchool="Fire"/>)", fireSpell, true},
        {R"(<CardFilter IncludeSchool="Water|Air"/>)", fireSpell, false},
        {R"(<CardFilter IncludeSchool="Fire"/>)", shooter, false},
        {R"(<CardFilter IncludeFaction="Quorin"/>)", uniqueSpell, true},
        {R"(<CardFilter IncludeFaction="Quorin"/>)", fireSpell, false},
        {R"(<CardFilter IncludeUnique="True"/>)", uniqueSpell, true},
        {R"(<CardFilter IncludeUnique="True"/>)", fireSpell, false},
        {R"(<CardFilter ExcludeUnique="True"/>)", uniqueSpell, false},
        {R"(<CardFilter ExcludeUnique="true"/>)", uniqueSpell, true},
        {R"(<CardFilter IncludeEnchanted="True"/>)", carrier, true},
        {R"(<CardFilter IncludeEnchanted="True"/>)", shooter, false},
        {R"(<CardFilter ExcludeEnchanted="True"/>)", carrier, false},
        {R"(<CardFilter IncludeOngoingType="Ongoing"/>)", uniqueSpell, true},
        {R"(<CardFilter IncludeOngoingType="Ongoing"/>)", fortune, false},
        {R"(<CardFilter IncludeOngoingType="Immediate"/>)", fortune, true},
        {R"(<CardFilter IncludeOngoingType="Immediate"/>)", fireSpell, true},
        {R"(<CardFilter IncludeOngoingType="Immediate"/>)", shooter, false},
        {R"(<CardFilter MinCost="0" MaxCost="0"/>)", uniqueSpell, true},
        {R"(<CardFilter MinCost="0" MaxCost="0"/>)", fireSpell, false},
        {R"(<CardFilter MinCost="2"/>)", fireSpell, true},
        {R"(<CardFilter MaxCost="1"/>)", fireSpell, false},
        {R"(<CardFilter IncludeCounter="Poison"/>)", fireSpell, true}, // counters test units only
        {R"(<CardFilter AttackHeroLastTurn="True"/>)", fortune, true},
        {R"(<CardFilter AttackHeroLastTurn="True"/>)", shooter, false},
    };
    for (const Case& c : cases)
    {
        CardFilter filter;
        Read(filter, c.xml);
        EXPECT_EQ(filter.IsCardValid(c.card, Targets::Side_Any), c.expected) << c.xml;
    }
    carrier->Detach(enchantment);
}

TEST_F(CardFilterTest, AnEnchantmentOfAUnitIsALastingCardThatTargetsUnits)
{
    CardSpell* const spell = Make<CardSpell>();
    TargetInfo* const step = QUILL_NEW(TargetInfo, spell);
    step->SetZone(Zones::Zone_Battleground);
    step->SetNumberOfTarget(1);
    step->SetCardTypeFilter(Cards::Type_Creature);
    spell->GetTargetInfoList().PushBack(step);
    CardFilter filter;
    Read(filter, R"(<CardFilter IncludeEnchantUnit="True"/>)");
    spell->SetOngoingDuration(Cards::Duration_Immediate);
    EXPECT_FALSE(filter.IsCardValid(spell, Targets::Side_Any));
    spell->SetOngoingDuration(Cards::Duration_UntilYourNextTurn);
    EXPECT_TRUE(filter.IsCardValid(spell, Targets::Side_Any));
    step->SetNumberOfTarget(TargetInfo::Target_All); // a global step enchants nothing
    EXPECT_FALSE(filter.IsCardValid(spell, Targets::Side_Any));
}

TEST_F(CardFilterTest, AnEmptyElementGivesTheDefaults)
{
    CardFilter filter;
    Read(filter, "<CardFilter/>");
    EXPECT_EQ(filter.GetCardType(), Cards::Type_All);
    EXPECT_EQ(filter.GetIncludeUnitType(), Unit::Type_Any);
    EXPECT_EQ(filter.GetExcludeUnitType(), Unit::Type_None);
    EXPECT_EQ(filter.GetIncludeAbilities().Size(), 0u);
    EXPECT_EQ(filter.GetExcludeAbilities().Size(), 0u);
    EXPECT_EQ(filter.GetIncludeStatus(), Cards::Status_None);
    EXPECT_EQ(filter.GetExcludeStatus(), Cards::Status_None);
    EXPECT_EQ(filter.GetGameplayID(), GP_CARD_ID());
    EXPECT_EQ(filter.GetCounterType(), 0);
    EXPECT_EQ(filter.GetFaction(), Cards::Faction_All);
    EXPECT_EQ(filter.GetSchool(), Cards::School_None);
    EXPECT_EQ(filter.GetSide(), Targets::Side_Any);
    EXPECT_EQ(filter.GetDurationType(), Cards::DurationType_Any);
    EXPECT_EQ(filter.GetMinCost(), CardFilter::NoMinCost);
    EXPECT_EQ(filter.GetMaxCost(), CardFilter::NoMaxCost);
    EXPECT_FALSE(filter.IsIncludeUnique() || filter.IsExcludeUnique() || filter.IsIncludeEnchanted() ||
                 filter.IsExcludeEnchanted() || filter.IsIncludeEnchantUnit() || filter.IsSameGPID() ||
                 filter.IsSameCardType() || filter.IsStaticOnly() || filter.IsLowestCost() ||
                 filter.IsAttackHeroLastTurn());
    EXPECT_EQ(m_Asserts.Count(), 0u);
}

TEST_F(CardFilterTest, StaticOnlyWithoutAbilitiesIsReported)
{
    CardFilter filter;
    Read(filter, R"(<CardFilter StaticOnly="True"/>)");
    EXPECT_TRUE(filter.IsStaticOnly());
    EXPECT_EQ(m_Asserts.ConditionsAndMessages(),
              std::vector<std::string>{"!m_bStaticOnly || m_abilityMustHaveFilter.Size() > 0 || "
                                       "m_abilityMustDontHaveFilter.Size() > 0 / GameplayAssert: StaticOnly must be "
                                       "used only in combination with ExcludeAbility or IncludeAbility.\n"});
}

TEST_F(CardFilterTest, ACardIdNamesATemplate)
{
    CardSpell* const bolt = QUILL_NEW(CardSpell, GP_CARD_ID(42), "Spe_Fir_042");
    ASSERT_TRUE(CardManager::Instance()->AddTemplateCard(bolt));
    CardFilter filter;
    Read(filter, R"(<CardFilter IncludeCardID="Spe_Fir_042"/>)");
    EXPECT_EQ(filter.GetGameplayID(), GP_CARD_ID(42));
    EXPECT_TRUE(filter.IsCardValid(bolt, Targets::Side_Any));
    EXPECT_FALSE(filter.IsCardValid(Make<CardSpell>(), Targets::Side_Any));
    EXPECT_EQ(m_Asserts.Count(), 0u);

    Read(filter, R"(<CardFilter IncludeCardID="Spe_Fir_999"/>)");
    EXPECT_EQ(filter.GetGameplayID(), GP_CARD_ID(0x3FFF));
    EXPECT_EQ(m_Asserts.ConditionsAndMessages(),
              std::vector<std::string>{"dbID!=CARD_ID_Invalid / GameplayAssert: Invalid card ID\n"});
}

TEST_F(CardFilterTest, SameIdAndSameTypeCompareWithThePreviousChoice)
{
    CardFilter filter;
    Card* const spell = Make<CardSpell>();
    EXPECT_TRUE(filter.CheckForSameGPID(spell, GP_CARD_ID(99)));
    EXPECT_TRUE(filter.CheckForSameCardType(spell, Cards::Type_Hero));
    Read(filter, R"(<CardFilter SameGPID="True" SameCardType="True"/>)");
    EXPECT_TRUE(filter.CheckForSameGPID(spell, GP_CARD_ID(11)));
    EXPECT_FALSE(filter.CheckForSameGPID(spell, GP_CARD_ID(99)));
    EXPECT_TRUE(filter.CheckForSameCardType(spell, Cards::Type_Spell));
    EXPECT_FALSE(filter.CheckForSameCardType(spell, Cards::Type_Hero));
}

TEST_F(CardFilterTest, AssignmentCopiesEveryFieldAndSharingCountsHolders)
{
    CardFilter source;
    Read(source, R"(<CardFilter IncludeCardType="Spell" Side="Enemy" MinCost="1" IncludeSchool="Dark"
                                 LowestCost="True"/>)");
    CardFilter copy;
    copy = source;
    EXPECT_EQ(copy.GetCardType(), Cards::Type_Spell);
    EXPECT_EQ(copy.GetSide(), Targets::Side_Enemy);
    EXPECT_EQ(copy.GetMinCost(), 1);
    EXPECT_EQ(copy.GetSchool(), Cards::School_Dark);
    EXPECT_TRUE(copy.IsLowestCost());

    Vimble::RefCountedPtr<CardFilter> shared(QUILL_NEW(CardFilter));
    {
        TargetInfo first;
        first.SetCardFilter(shared.Get());
        const TargetInfo second(first);
        EXPECT_EQ(shared->GetRefCount(), 3);
    }
    EXPECT_EQ(shared->GetRefCount(), 1);
}
} // namespace
