#include "rulekeep/typesdef/TargetInfoList.h"

#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/typesdef/TargetInfo.h"

#include "support/RulesLibraryScope.h"

#include <gtest/gtest.h>

namespace
{
Card* const g_Card = reinterpret_cast<Card*>(0x1000);
Card* const g_OtherCard = reinterpret_cast<Card*>(0x2000);
} // namespace

TEST(TargetInfoListTest, ACopyOwnsCopiesOfTheStepsAndIsTheirList)
{
    RulekeepTest::RulesLibraryScope rules;
    TargetInfoList source;
    source.PushBack(QUILL_NEW(TargetInfo, g_Card));
    source.PushBack(QUILL_NEW(TargetInfo, g_Card));
    source.GetIndex(1)->SetReady();
    source.SetCardToAffect(g_Card);

    TargetInfoList copy(source);
    ASSERT_EQ(copy.Size(), 2u);
    for (Vimble::U32 index = 0; index < copy.Size(); ++index)
    {
        EXPECT_NE(copy.GetIndex(index), source.GetIndex(index));
        EXPECT_EQ(copy.GetIndex(index)->GetParentList(), &copy);
        EXPECT_EQ(copy.GetIndex(index)->GetCard(), g_Card);
    }
    EXPECT_TRUE(copy.GetIndex(1)->IsReady());
    EXPECT_EQ(copy.GetCardToAffect(), g_Card);
    EXPECT_EQ(copy.GetIndex(2), nullptr);

    copy.SetCard(g_OtherCard);
    copy.ClearInput();
    EXPECT_EQ(copy.GetIndex(0)->GetCard(), g_OtherCard);
    EXPECT_FALSE(copy.GetIndex(1)->IsReady());
    EXPECT_EQ(copy.GetCardToAffect(), nullptr);
    EXPECT_EQ(source.GetIndex(0)->GetCard(), g_Card);
    EXPECT_TRUE(source.GetIndex(1)->IsReady());

    copy = source; // the old steps are freed, new copies taken
    EXPECT_EQ(copy.GetIndex(0)->GetCard(), g_Card);
    EXPECT_EQ(copy.GetIndex(0)->GetParentList(), &copy);
}
