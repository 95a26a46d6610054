#include "rulekeep/dllsupport/dllext/QuillGame.h"

#include "rulekeep/card/CardHero.h"
#include "rulekeep/card/cardscontainer/battleground/Battleground.h"

#include "support/DuelScope.h"

#include <gtest/gtest.h>

using RulekeepTest::DuelScope;

// The board's answers stay safe defaults where a side has no hero or no
// library cards.
TEST(QuillGameTest, ASideWithoutHeroOrCardsGetsTheDefaults)
{
    DuelScope duel;
    duel.StartDuel();
    for (const EPlayers player : {Player_1, Player_2})
    {
        EXPECT_EQ(Quill_Game_GetHeroCard(player), nullptr);
        EXPECT_EQ(Quill_Game_GetPlayerFaction(player), Cards::Faction_None);
        EXPECT_TRUE(Quill_Game_GetPlayerHero_UniqueUnitDamageSource(player));
        for (const Vimble::U32 index : {0u, 3u})
            EXPECT_EQ(Quill_Library_GetTopCard(player, index), nullptr) << player << " " << index;
    }

    // A hero read without hit points has no damage component.
    CardHero* const hero = duel.Make<CardHero>("Her_Test", Player_2);
    hero->SetFaction(Cards::Faction_Neutral);
    duel.Board().SetHero(Player_2, hero);
    EXPECT_EQ(Quill_Game_GetHeroCard(Player_2), hero);
    EXPECT_EQ(Quill_Game_GetPlayerFaction(Player_2), Cards::Faction_Neutral);
    EXPECT_TRUE(Quill_Game_GetPlayerHero_UniqueUnitDamageSource(Player_2));
    duel.Board().SetHero(Player_2, nullptr);
}
