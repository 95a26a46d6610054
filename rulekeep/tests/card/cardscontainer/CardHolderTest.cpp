#include "rulekeep/card/cardscontainer/CardHolder.h"

#include "rulekeep/entity/GameEntityManager.h"

#include "support/RulesLibraryScope.h"

#include <gtest/gtest.h>

TEST(CardHolderTest, AZoneHearsGameEventsFromItsConstruction)
{
    RulekeepTest::RulesLibraryScope rules;
    CardHolder banish(Cards::Loc_Banish, false);
    EXPECT_TRUE(banish.IsActive());
    EXPECT_TRUE(GameEntityManager::Instance()->IsRegisteredEntity(&banish));
    EXPECT_EQ(banish.GetPriority(), GameEntity::Priority_Default);
    EXPECT_EQ(banish.GetLocation(), Cards::Loc_Banish);
    EXPECT_EQ(banish.GetPlayer(), Player_Invalid);
    EXPECT_FALSE(banish.IsActiveZone());
    EXPECT_FALSE(banish.IsBattleground());
    EXPECT_FALSE(banish.IsChooseCardMode());
}
