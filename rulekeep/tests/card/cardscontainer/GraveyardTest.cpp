#include "rulekeep/card/cardscontainer/Graveyard.h"

#include "rulekeep/card/CardSpell.h"
#include "rulekeep/card/cardscontainer/Library.h"
#include "rulekeep/player/Player.h"
#include "rulekeep/quill/Quill.h"

#include "support/DuelScope.h"

#include <gtest/gtest.h>

TEST(GraveyardTest, ACardThatShufflesOnEnteringGoesBackIntoTheLibrary)
{
    RulekeepTest::DuelScope duel;
    Player& player = duel.GetPlayer(Player_1);
    CardSpell* const card = duel.Make<CardSpell>("Phoenix");
    card->GetEffectiveModifiers().AddAbilityModifier(Ability_ShuffleOnEnterGraveyard, Cards::Duration_Static, card,
                                                     false, Ability_Invalid, false, false);
    player.GetGraveyard().AddCard(card, false);
    EXPECT_EQ(card->GetCardHolder(), &player.GetLibrary());
    EXPECT_TRUE(player.GetLibrary().IsShufflePending());
    EXPECT_TRUE(player.GetCardsInGraveyardThisTurn().Contains(card));
}

TEST(GraveyardTest, ACardAddedAgainOnlyMovesAndIsNotedOnce)
{
    RulekeepTest::DuelScope duel;
    Player& player = duel.GetPlayer(Player_1);
    Graveyard& graveyard = player.GetGraveyard();
    CardSpell* const first = duel.Make<CardSpell>("First");
    CardSpell* const second = duel.Make<CardSpell>("Second");
    graveyard.AddCard(first, false);
    graveyard.AddCard(second, false);
    graveyard.AddCard(first, false);
    EXPECT_EQ(graveyard.GetTopCard(), first);
    EXPECT_EQ(player.GetCardsInGraveyardThisTurn().Size(), 2u);
    graveyard.Tick();
    EXPECT_TRUE(first->IsKnown(Player_2));

    // A card banished on leaving play goes to the banish zone instead.
    CardSpell* const fleeting = duel.Make<CardSpell>("Fleeting");
    fleeting->GetEffectiveModifiers().AddPlayEffectModifier(CardModifier_PlayEffect::BanishOnLeavePlay, IntOperator(),
                                                            Cards::Duration_Static, fleeting, nullptr, Ability_Invalid,
                                                            false, false);
    graveyard.AddCard(fleeting, false);
    EXPECT_EQ(fleeting->GetCardHolder(), duel.Controller().GetBanishCardHolder());
    EXPECT_EQ(player.GetCardsInGraveyardThisTurn().Size(), 2u);
}

TEST(GraveyardTest, APlayerPutsOnlyCardsNotThereYetIntoItsGraveyard)
{
    RulekeepTest::DuelScope duel;
    Player& player = duel.GetPlayer(Player_1);
    CardSpell* const card = duel.Make<CardSpell>("Spell");
    player.PutCardToGraveyard(card, false);
    player.PutCardToGraveyard(card, false);
    EXPECT_EQ(card->GetCardHolder(), &player.GetGraveyard());
    EXPECT_EQ(duel.Handler().Lines("CardPutIntoGraveyard"), std::vector<std::string>{"CardPutIntoGraveyard Spell"});
}
