#include "rulekeep/card/cardscontainer/Library.h"

#include "rulekeep/card/CardHero.h"
#include "rulekeep/card/CardSpell.h"
#include "rulekeep/card/cardscontainer/battleground/Battleground.h"
#include "rulekeep/player/Player.h"

#include "support/DuelScope.h"

#include <gtest/gtest.h>

TEST(LibraryTest, NobodyKnowsTheLibraryButATopCardThatItsPlayersHeroReveals)
{
    RulekeepTest::DuelScope duel;
    Library& library = duel.GetPlayer(Player_1).GetLibrary();
    CardSpell* const bottom = duel.Make<CardSpell>("Bottom");
    CardSpell* const top = duel.Make<CardSpell>("Top");
    library.AddCard(bottom, false);
    library.AddCard(top, false);
    EXPECT_FALSE(top->IsActive());
    bottom->SetInternalKnowledge(Player_Both, true);
    library.Tick();
    EXPECT_FALSE(bottom->IsKnown(Player_1));
    EXPECT_FALSE(top->IsKnown(Player_2));

    CardHero* const hero = duel.Make<CardHero>("Hero");
    duel.Board().SetHero(Player_1, hero);
    hero->GetEffectiveModifiers().AddGlobalEffectModifier(CardModifier_GlobalEffect::RevealLibraryTop,
                                                          Cards::Duration_Static, hero, nullptr, Ability_Invalid, 0,
                                                          IntOperator(), false, false);
    library.Tick();
    EXPECT_TRUE(top->IsKnown(Player_1));
    EXPECT_TRUE(top->IsKnown(Player_2));
    EXPECT_FALSE(bottom->IsKnown(Player_1));
}
