#include "rulekeep/card/CardTriggerList.h"

#include "rulekeep/card/CardTrigger.h"
#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/typesdef/TargetInfo.h"
#include "rulekeep/typesdef/TargetInfoList.h"

#include "support/RulesLibraryScope.h"

#include <gtest/gtest.h>

namespace
{
Card* const g_Card = reinterpret_cast<Card*>(0x1000);
Card* const g_OtherCard = reinterpret_cast<Card*>(0x2000);
} // namespace

TEST(CardTriggerListTest, ANewListListensInPlayWithoutAStamp)
{
    RulekeepTest::RulesLibraryScope rules;
    const CardTriggerList list(g_Card);
    EXPECT_EQ(list.GetCard(), g_Card);
    EXPECT_EQ(list.GetLocation(), Cards::Loc_InPlay);
    EXPECT_EQ(list.GetPriorityStamp(), CardTriggerList::NoPriorityStamp);
    EXPECT_FALSE(list.IsDynamic());
    EXPECT_TRUE(list.GetTriggers().IsEmpty());
}

TEST(CardTriggerListTest, ACopyHoldsFreshTriggersOfItsOwn)
{
    RulekeepTest::RulesLibraryScope rules;
    TargetInfoList steps;
    steps.PushBack(QUILL_NEW(TargetInfo, g_Card));
    CardTriggerList source(g_Card);
    source.AddTrigger(TriggerType_OnDamaged, steps, Targets::Side_Enemy, Damage::Combat, Damage::Magic, nullptr, true,
                      false);
    source.SetPriorityStamp(9);
    source.SetDynamic(true);
    source.SetLocation(Cards::Loc_Hand);

    CardTriggerList copy(source);
    EXPECT_EQ(copy.GetPriorityStamp(), 9u);
    EXPECT_TRUE(copy.IsDynamic());
    EXPECT_EQ(copy.GetLocation(), Cards::Loc_Hand);
    ASSERT_EQ(copy.GetTriggers().Size(), 1u);
    const CardTrigger* const trigger = copy.GetTriggers()[0];
    EXPECT_NE(trigger, source.GetTriggers()[0]);
    EXPECT_EQ(trigger->GetOwnerList(), &copy);
    EXPECT_EQ(trigger->GetType(), TriggerType_OnDamaged);
    EXPECT_EQ(trigger->GetIncludeFlags(), Damage::Combat);
    EXPECT_EQ(trigger->GetExcludeFlags(), Damage::Magic);
    EXPECT_NE(trigger->GetTargetInfos().GetIndex(0), steps.GetIndex(0));

    CardTriggerList other(g_OtherCard);
    other.AppendTriggers(source);
    ASSERT_EQ(other.GetTriggers().Size(), 1u);
    EXPECT_EQ(other.GetTriggers()[0]->GetOwnerList(), &other);
    EXPECT_EQ(other.GetTriggers()[0]->GetTargetInfos().GetIndex(0)->GetCard(), g_OtherCard);
}

TEST(CardTriggerListTest, TheSideOfATriggerComparesTwoPlayers)
{
    RulekeepTest::RulesLibraryScope rules;
    struct Case
    {
        Targets::Side side;
        EPlayers first;
        EPlayers second;
        bool valid;
    };
    const Case cases[] = {
        {Targets::Side_Any, Player_1, Player_2, true},       {Targets::Side_Friendly, Player_1, Player_1, true},
        {Targets::Side_Friendly, Player_1, Player_2, false}, {Targets::Side_Enemy, Player_1, Player_2, true},
        {Targets::Side_Enemy, Player_2, Player_2, false},
    };
    for (const Case& c : cases)
    {
        const CardTrigger trigger(nullptr, TriggerType_OnTurnBegin, TargetInfoList(), c.side, Damage::All, Damage::None,
                                  nullptr, false, false);
        EXPECT_EQ(trigger.IsSideValid(c.first, c.second), c.valid) << c.side << " " << c.first << " " << c.second;
    }
}
