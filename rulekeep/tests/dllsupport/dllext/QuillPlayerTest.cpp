#include "rulekeep/dllsupport/dllext/QuillPlayer.h"

#include "rulekeep/deck/Deck.h"

#include "support/BuiltInDuel.h"

#include <gtest/gtest.h>

using RulekeepTest::BuiltInDuel;

// The host reads each side's loaded deck and asks the deck checks of it:
// starter1.txt holds 29 cards, at most 4 copies of each, of several sets;
// starter2.txt is another side's deck.
TEST(QuillPlayerTest, TheHostChecksEachSidesLoadedDeck)
{
    BuiltInDuel duel("starter1.txt", "starter2.txt");
    ASSERT_TRUE(duel.LoadDecks());

    EXPECT_NE(&Quill_Player_GetDeck(Player_1), &Quill_Player_GetDeck(Player_2));
    EXPECT_EQ(Quill_Player_GetDeck(Player_1).GetTemplateCount(), 29u);

    struct Case
    {
        Vimble::S32 m_Max;
        bool m_Valid;
    };
    const Case cases[] = {{4, true}, {3, false}, {0, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_Max);
        EXPECT_EQ(Quill_Player_ValidateDeckMaxCardTemplateCount(Player_1, c.m_Max), c.m_Valid);
        EXPECT_EQ(Quill_Player_ValidateDeckMaxGameplayCardTypeCount(Player_1, c.m_Max), c.m_Valid);
    }
    // The deck mixes the base set with others.
    EXPECT_FALSE(Quill_Player_ValidateDeckSet(Player_1, "b01"));
}
