#include "rulekeep/card/components/DamageableCardComponent.h"

#include "rulekeep/memory/QuillMemory.h"

#include "support/RulesLibraryScope.h"

#include <gtest/gtest.h>

namespace
{
Card* const g_Card = reinterpret_cast<Card*>(0x1000);
Card* const g_OtherCard = reinterpret_cast<Card*>(0x2000);
} // namespace

TEST(DamageableCardComponentTest, OnlyRisesOfTheDamageAddToTheTotalReceived)
{
    RulekeepTest::RulesLibraryScope rules;
    DamageableCardComponent component(g_Card);
    component.SetBaseMaxHP(5);
    struct Case
    {
        Vimble::S32 damage;
        Vimble::S32 remaining;
        Vimble::S32 total;
        bool alive;
    };
    const Case cases[] = {{2, 3, 2, true}, {1, 4, 2, true}, {5, 0, 6, false}, {0, 5, 6, true}};
    for (const Case& c : cases)
    {
        component.SetDamage(c.damage);
        EXPECT_EQ(component.GetRemainingHP(), c.remaining);
        EXPECT_EQ(component.GetTotalDamageReceived(), c.total);
        EXPECT_EQ(component.IsAlive(), c.alive);
    }
}

TEST(DamageableCardComponentTest, ACloneKeepsTheValuesForAnotherCard)
{
    RulekeepTest::RulesLibraryScope rules;
    DamageableCardComponent component(g_Card);
    component.SetBaseMaxHP(7);
    component.SetDamage(3);
    DamageableCardComponent* const clone = component.Clone(g_OtherCard);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetCard(), g_OtherCard);
    EXPECT_EQ(clone->GetMaxHP(), 7);
    EXPECT_EQ(clone->GetDamage(), 3);
    EXPECT_EQ(clone->GetTotalDamageReceived(), 3);
    EXPECT_TRUE(clone->IsUniqueUnitDamageSource());
    EXPECT_NE(clone->GetUniqueID(), component.GetUniqueID());
    QUILL_DELETE(clone);
}
