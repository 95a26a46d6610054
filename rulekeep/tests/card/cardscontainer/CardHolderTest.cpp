#include "rulekeep/card/cardscontainer/CardHolder.h"

#include "rulekeep/card/CardSpell.h"
#include "rulekeep/dllsupport/QuillServerCallbackHandler.h"
#include "rulekeep/entity/GameEntityManager.h"
#include "rulekeep/quill/Quill.h"

#include "support/RecordingCallbackHandler.h"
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

namespace
{
class CardHolderCardsTest : public ::testing::Test
{
protected:
    RulekeepTest::RulesLibraryScope m_Rules;
    RulekeepTest::RecordingCallbackHandler m_Handler;
};
} // namespace

TEST_F(CardHolderCardsTest, ACardMovesFromZoneToZone)
{
    Quill::Instance()->SetCallbackHandler(&m_Handler);
    CardHolder library(Cards::Loc_Library, false);
    CardHolder hand(Cards::Loc_Hand, true);
    hand.SetPlayer(Player_2);
    CardSpell first(GP_CARD_ID(1), "Spe_001");
    CardSpell second(GP_CARD_ID(2), "Spe_002");
    first.SetActive(true);
    library.AddCard(&first, false);
    library.AddCard(&second, true);
    EXPECT_FALSE(first.IsActive());
    EXPECT_EQ(first.GetCardHolder(), &library);
    EXPECT_EQ(library.GetAllCards()[0], &second);
    EXPECT_LT(first.GetPriorityStamp(), second.GetPriorityStamp());

    library.AddCard(&second, false); // within the zone it only moves
    EXPECT_EQ(library.GetAllCards()[1], &second);
    EXPECT_EQ(library.GetAllCards().Size(), 2u);

    hand.AddCard(&first, false);
    EXPECT_EQ(first.GetCardHolder(), &hand);
    EXPECT_EQ(first.GetLocation(), Cards::Loc_Hand);
    EXPECT_EQ(first.GetController(), Player_2);
    EXPECT_FALSE(library.GetAllCards().Contains(&first));
    EXPECT_TRUE(hand.RemoveCard(&first));
    EXPECT_FALSE(hand.RemoveCard(&first));
    EXPECT_EQ(first.GetCardHolder(), nullptr);
    Quill::Instance()->SetCallbackHandler(nullptr);
}

TEST_F(CardHolderCardsTest, TheServerRenumbersTheHiddenZoneThatACardLeaves)
{
    QuillServerCallbackHandler server;
    Quill::Instance()->SetServerCallbackHandler(&server);
    CardHolder library(Cards::Loc_Library, false);
    CardHolder hand(Cards::Loc_Hand, true);
    CardSpell a(GP_CARD_ID(1), "Spe_001");
    CardSpell b(GP_CARD_ID(2), "Spe_002");
    library.AddCard(&a, false);
    library.AddCard(&b, false);
    // The clients know the top card b by a's id, and a by b's.
    a.SetClientSideUniqueID(b.GetUniqueID());
    b.SetClientSideUniqueID(a.GetUniqueID());
    hand.AddCard(&b, false);
    // The card that stays takes the id that is left.
    EXPECT_EQ(a.GetClientSideUniqueID(), a.GetUniqueID());
    Quill::Instance()->SetServerCallbackHandler(nullptr);
}
