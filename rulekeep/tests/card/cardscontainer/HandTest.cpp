#include "rulekeep/card/cardscontainer/Hand.h"

#include "rulekeep/card/CardSpell.h"
#include "rulekeep/player/Player.h"

#include "support/DuelScope.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(HandTest, ACardAddedToAHandIsShownAndKnownToItsPlayerAndHiddenFromTheOther)
{
    RulekeepTest::DuelScope duel;
    Hand& hand = duel.GetPlayer(Player_2).GetHand();
    CardSpell* const card = duel.Make<CardSpell>("Spell", Player_2);
    card->SetInternalKnowledge(Player_Both, true);
    duel.Handler().ClearJournal();
    hand.AddCard(card, false);
    EXPECT_EQ(duel.Handler().Journal(),
              (std::vector<std::string>{"Effect Spell Spell 1 25", "OnChangeCardHolder Spell 2"}));
    EXPECT_EQ(card->GetController(), Player_2);
    EXPECT_TRUE(card->IsKnown(Player_2));
    hand.Tick();
    EXPECT_TRUE(card->IsKnown(Player_2));
    EXPECT_FALSE(card->IsKnown(Player_1));
}
