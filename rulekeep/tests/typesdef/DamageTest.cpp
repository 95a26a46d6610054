#include "rulekeep/typesdef/Damage.h"

#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Vimble::U32;

TEST(DamageTest, ABuiltDamageKeepsItsFieldsAndIsNotReversed)
{
    Card* const source = reinterpret_cast<Card*>(0x1000);
    Damage damage(4, Damage::Attack | Damage::Melee, source);
    EXPECT_EQ(damage.GetAmount(), 4);
    EXPECT_EQ(damage.GetFlags(), Damage::Attack | Damage::Melee);
    EXPECT_EQ(damage.GetSource(), source);
    EXPECT_FALSE(damage.IsReversed());
    damage.SetReversed(true);
    EXPECT_TRUE(damage.IsReversed());
}

TEST(DamageTest, ANegativeAmountIsStoredAsZero)
{
    struct Case
    {
        Vimble::S32 amount;
        Vimble::S32 stored;
    };
    const Case cases[] = {{-3, 0}, {0, 0}, {5, 5}, {2147483647, 2147483647}};
    for (const Case& c : cases)
    {
        Damage damage(1, Damage::None, nullptr);
        damage.SetAmount(c.amount);
        EXPECT_EQ(damage.GetAmount(), c.stored);
    }
}

TEST(DamageTest, HasFlagIsTrueWhenAnyBitIsSet)
{
    const Damage retaliation(1, Damage::Retaliate, nullptr);
    EXPECT_TRUE(retaliation.HasFlag(Damage::Combat));
    EXPECT_TRUE(retaliation.HasFlag(Damage::Retaliate));
    EXPECT_FALSE(retaliation.HasFlag(Damage::Attack));
    EXPECT_FALSE(retaliation.HasFlag(Damage::None));
}

TEST(DamageTest, FlagListsGiveTheirBits)
{
    struct Case
    {
        const char* list;
        U32 flags;
    };
    const Case cases[] = {
        {"Combat|Melee", 0x7},
        {"combat|melee", 0x7},
        {"COMBAT|MELEE", 0x7},
        {"All", 0xFFFFFF},
        {"All|Building", 0x1FFFFFF},
        {"None", 0},
        {nullptr, 0},
        {"", 0},
        {"|Fire", 0},
        {"Spell|Fire|", 0x21000},
        {"Creature|Fortune|Hero|Event|Splash|Explode|Mirror", 0x6DC0},
        {"Air|Earth|Fire|Water|Dark|Light|Prime", 0x3F8000},
        {"Flyer|Shooter|Magic", 0x38},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.list ? c.list : "null");
        EXPECT_EQ(static_cast<U32>(Damage::GetFlagsFromString(c.list)), c.flags);
    }
}

TEST(DamageTest, TheFirstUnknownWordEndsTheListAfterAnError)
{
    const std::string longWord(40, 'F');
    const std::string longList = "Fire|" + longWord + "|Water";
    struct Case
    {
        const char* list;
        U32 flags;
        std::string word;
    };
    const Case cases[] = {
        {"Earth|Bogus|Water", 0x10000, "Bogus"},
        {"Bogus", 0, "Bogus"},
        {"Earth| Water", 0x10000, " Water"},
        {longList.c_str(), 0x20000, longWord},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.list);
        VimbleTest::RecordingAssertHandler asserts;
        EXPECT_EQ(static_cast<U32>(Damage::GetFlagsFromString(c.list)), c.flags);
        EXPECT_EQ(asserts.ConditionsAndMessages(),
                  std::vector<std::string>{" / GameplayError: Unknown Damage Type : " + c.word + "\n"});
        ASSERT_EQ(asserts.Count(), 1u);
        EXPECT_EQ(asserts.Records()[0].file, "typesdef/damage");
    }
}

TEST(DamageTest, FlagsCombineAsBits)
{
    Damage::Flags flags = Damage::Attack;
    flags |= Damage::Flyer;
    EXPECT_EQ(static_cast<U32>(flags), 0x9u);
    flags &= ~Damage::Attack;
    EXPECT_EQ(flags, Damage::Flyer);
    EXPECT_EQ(Damage::Combat & Damage::Retaliate, Damage::Retaliate);
    EXPECT_EQ(static_cast<U32>(~Damage::None), 0xFFFFFFFFu);
}
