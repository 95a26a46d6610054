#include "rulekeep/card/cardmodifiers/CardModifierList.h"

#include "rulekeep/card/CardSpell.h"

#include "support/RulesLibraryScope.h"

#include <gtest/gtest.h>

TEST(CardModifierListTest, ACopyIsANewEntityOfTheSameCard)
{
    RulekeepTest::RulesLibraryScope rules;
    CardSpell card(GP_CARD_ID(1), "Spe_001");
    CardModifierList list;
    list.SetCard(&card);
    list.SetExpireOnEvents(false);

    const CardModifierList copy(list);
    EXPECT_NE(copy.GetUniqueID(), list.GetUniqueID());
    EXPECT_EQ(copy.GetCard(), &card);
    EXPECT_EQ(copy.GetParent(), &card);
    EXPECT_FALSE(copy.GetExpireOnEvents());
    EXPECT_TRUE(copy == list);

    CardModifierList assigned;
    const Vimble::U32 id = assigned.GetUniqueID();
    EXPECT_TRUE(assigned != list);
    assigned = list;
    EXPECT_TRUE(assigned == list);
    EXPECT_EQ(assigned.GetUniqueID(), id);
    EXPECT_EQ(assigned.GetParent(), &card);
}
