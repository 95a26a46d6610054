// Deck loading, the starting hand, the mulligan and the server's reveals
// (player/PlayerDeck.cpp), on the built-in decks through the exported
// functions and on small cards of the tests' own.
#include "rulekeep/player/Player.h"

#include "rulekeep/card/CardHero.h"
#include "rulekeep/card/CardManager.h"
#include "rulekeep/card/CardUnit.h"
#include "rulekeep/card/cardscontainer/EventsCardHolder.h"
#include "rulekeep/card/cardscontainer/Hand.h"
#include "rulekeep/card/cardscontainer/Library.h"
#include "rulekeep/card/cardscontainer/battleground/Battleground.h"
#include "rulekeep/dllsupport/dllext/QuillDuel.h"
#include "rulekeep/dllsupport/dllext/QuillGame.h"
#include "rulekeep/dllsupport/dllext/QuillPlayer.h"
#include "rulekeep/network/DebugConfigCommand.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/random/RandomGenerator.h"
#include "rulekeep/rules/Rule.h"
#include "rulekeep/rules/RuleManager.h"

#include "support/BuiltInDuel.h"
#include "support/DuelScope.h"
#include "support/RecordingAssertHandler.h"
#include "support/TemplateCards.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using RulekeepTest::BuiltInDuel;
using RulekeepTest::DuelScope;
using Vimble::S32;
using Vimble::U32;
using VimbleTest::RecordingAssertHandler;

namespace
{
// The internal names of the cards of a zone, bottom first.
std::vector<std::string> Names(const CardHolder& zone)
{
    std::vector<std::string> names;
    const CardVector& cards = zone.GetAllCards();
    for (U32 index = 0; index < cards.Size(); ++index)
        names.emplace_back(cards[index]->GetName().CZar());
    return names;
}

std::vector<const Card*> CardsOf(const CardHolder& zone)
{
    std::vector<const Card*> cards;
    for (U32 index = 0; index < zone.GetAllCards().Size(); ++index)
        cards.push_back(zone.GetAllCards()[index]);
    return cards;
}
} // namespace

// [Loading] -----------------------------------------------------------------

TEST(PlayerDeckTest, ABuiltInDeckPlacesItsHeroEventsAndLibraryAndDrawsSixCards)
{
    BuiltInDuel duel("starter1.txt", "starter2.txt");
    ASSERT_TRUE(duel.LoadDecks());
    Quill& controller = duel.Duel().Controller();
    const struct Case
    {
        EPlayers side;
        const char* hero;
    } cases[] = {{Player_1, "Her_Qrn_001"}, {Player_2, "Her_Blm_001"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.hero);
        const Player& player = *controller.GetPlayer(c.side);
        const CardHero* const hero = controller.GetBattleground()->GetHeroCard(c.side);
        ASSERT_NE(hero, nullptr);
        EXPECT_STREQ(hero->GetName().CZar(), c.hero);
        EXPECT_TRUE(player.IsDeckValid());
        // 1 hero, 8 events and the rest: the hand holds six of the rest.
        const U32 deckSize = player.GetDeckList().Size();
        EXPECT_EQ(player.GetHand().GetCount(), 6u);
        EXPECT_EQ(player.GetLibrary().GetCount(), deckSize - 1 - 8 - 6);
        for (U32 index = 0; index < deckSize; ++index)
        {
            const Card* const card = player.GetDeckList()[index];
            EXPECT_EQ(card->GetOwner(), c.side);
            EXPECT_EQ(card->GetController(), c.side);
        }
        // The deck list is sorted by location when it is loaded (the hero in
        // play first, the library's cards last); Player_2 loaded last.
        for (U32 index = 1; c.side == Player_2 && index < deckSize; ++index)
            EXPECT_GE(player.GetDeckList()[index - 1]->GetLocation(), player.GetDeckList()[index]->GetLocation());
        EXPECT_FALSE(player.GetOffuscatedDeckDefinition().IsEmpty());
    }
    // Both sides' events make one event deck, laid out once both loaded: one
    // event is drawn from it.
    EventsCardHolder& events = *controller.GetEvents();
    EXPECT_EQ(events.GetCount() + events.GetEventsDeck().GetCount(), 16u);
    EXPECT_EQ(events.GetCount(), 1u);
    // Every deck card is a duel card of the registry.
    EXPECT_EQ(CardManager::GetExisting()->GetCardInstances().Size(),
              controller.GetPlayer(Player_1)->GetDeckList().Size() + controller.GetPlayer(Player_2)->GetDeckList().Size());
}

TEST(PlayerDeckTest, ADeckThatCannotBeReadMakesItsSideLoseBeforeAnyCardIsMade)
{
    struct Case
    {
        const char* deck;
        const char* why;
    } const cases[] = {
        {"1,b01_Her_Qrn_001\n1,No_Such_Card", "an unknown card"},
        {"1,b01_Her_Qrn_001\n201,b01_Cre_Qrn_001", "a count above the rules' maximum"},
        {"1,b01_Her_Qrn_001\n200,b01_Cre_Qrn_001\n9,b01_Cre_Qrn_002", "more cards than any deck may hold"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        BuiltInDuel duel;
        Quill_Player_SetDeck(Player_2, c.deck);
        RecordingAssertHandler asserts;
        EXPECT_TRUE(Quill_LoadDecks(Player_1));
        EXPECT_FALSE(Quill_LoadDecks(Player_2));
        EXPECT_EQ(asserts.ConditionsAndMessages(), std::vector<std::string>{" / GameplayError: Deck is invalid\n"});
        EXPECT_EQ(duel.Duel().Controller().GetWinner(), Player_1);
        EXPECT_EQ(duel.Duel().GetPlayer(Player_2).GetDeckList().Size(), 0u);
        EXPECT_EQ(duel.Duel().Controller().GetBattleground()->GetHeroCard(Player_2), nullptr);
    }
}

TEST(PlayerDeckTest, ADeckThatBreaksTheDeckRulesCannotStartADuelWhileValidationIsOn)
{
    // A hero and four creatures read well but are far from a legal deck.
    const char* const small = "1,b01_Her_Qrn_001\n4,b01_Cre_Qrn_001";
    {
        BuiltInDuel duel;
        Quill_Player_SetDeck(Player_1, small);
        RecordingAssertHandler asserts;
        EXPECT_FALSE(duel.LoadDecks());
        EXPECT_EQ(asserts.ConditionsAndMessages(),
                  std::vector<std::string>{" / GameplayError: Deck of Player_1 is not valid\n"});
        EXPECT_FALSE(duel.Duel().GetPlayer(Player_1).IsDeckValid());
        EXPECT_EQ(duel.Duel().Controller().GetWinner(), Player_2);
        // A host that starts it all the same sees it end at once.
        Quill_StartGame();
        EXPECT_EQ(duel.Handler().Lines("HandleEndGame"), std::vector<std::string>{"HandleEndGame 1"});
        EXPECT_FALSE(Quill_Game_IsStarted());
    }
    {
        BuiltInDuel duel;
        Quill_Player_SetDeck(Player_1, small);
        // Either side's debug configuration may switch validation off.
        Quill_GetCurrentDebugConfig(false).SetDeckValidationEnabled(false);
        EXPECT_TRUE(duel.LoadDecks());
        EXPECT_TRUE(duel.Duel().GetPlayer(Player_1).IsDeckValid());
        EXPECT_EQ(duel.Duel().GetPlayer(Player_1).GetHand().GetCount(), 4u);
    }
}

TEST(PlayerDeckTest, AStartingHandRuleOfTheSideDealsItsListedCardsAndDrawsTheRestOnce)
{
    // Player_1's deck holds two of the rule's three cards (a fire spell and a
    // fortune); the rule's amount of 5 leaves 2 draws after its 3 cards.
    BuiltInDuel duel("starter5.txt", "starter1.txt");
    RuleManager::GetExisting()->GetRule("FirstLessonHand")->SetActive(true);
    ASSERT_TRUE(duel.LoadDecks());
    const Player& first = duel.Duel().GetPlayer(Player_1);
    const std::vector<std::string> hand = Names(first.GetHand());
    ASSERT_EQ(hand.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(hand.begin(), hand.begin() + 2),
              (std::vector<std::string>{"Spe_Fir_001", "For_Neu_001"}));
    EXPECT_EQ(duel.Duel().GetPlayer(Player_2).GetHand().GetCount(), 6u);
    // The rule dealt once: a redrawn hand is a plain one of six.
    Quill_Game_StartMulliganPhase();
    Quill_Player_Mulligan(Player_1, false, true);
    Quill_Player_Mulligan(Player_1, false, false);
    EXPECT_EQ(first.GetHand().GetCount(), 6u);
}

// [Mulligan] ----------------------------------------------------------------

TEST(PlayerDeckTest, TheMulliganTravelsAsCommandsAndRedrawsTheHandOnceFromTheSidesOwnStream)
{
    BuiltInDuel duel;
    ASSERT_TRUE(duel.LoadDecks());
    Quill_Game_StartMulliganPhase();
    Player& first = duel.Duel().GetPlayer(Player_1);
    Player& second = duel.Duel().GetPlayer(Player_2);
    const std::vector<const Card*> firstHand = CardsOf(first.GetHand());
    const std::vector<const Card*> secondHand = CardsOf(second.GetHand());
    const S32 mainDraws = RandomGenerator::GetRandIntCallCount();

    Quill_Player_Mulligan(Player_1, false, true);
    EXPECT_TRUE(first.IsMulliganStarted());
    EXPECT_FALSE(first.IsMulliganDone());
    EXPECT_EQ(CardsOf(first.GetHand()), firstHand);
    Quill_Player_Mulligan(Player_1, false, false);
    Quill_Player_Mulligan(Player_2, false, true);
    Quill_Player_Mulligan(Player_2, true, false);
    // Done: a second choice is not even sent.
    Quill_Player_Mulligan(Player_1, true, false);
    EXPECT_EQ(duel.Handler().Sent(), (std::vector<std::string>{"Mulligan 0 0 1 0\n", "Mulligan 0 0 0 0\n",
                                                               "Mulligan 1 0 1 0\n", "Mulligan 1 1 0 0\n"}));
    EXPECT_TRUE(first.IsMulliganDone());
    EXPECT_FALSE(first.GetMulliganResult());
    EXPECT_TRUE(second.GetMulliganResult());
    EXPECT_EQ(first.GetHand().GetCount(), 6u);
    EXPECT_NE(CardsOf(first.GetHand()), firstHand);
    EXPECT_EQ(CardsOf(second.GetHand()), secondHand);
    EXPECT_EQ(first.GetHand().GetCount() + first.GetLibrary().GetCount(), first.GetDeckList().Size() - 9);
    // The redraw shuffles with the side's mulligan stream, not the main one.
    EXPECT_EQ(RandomGenerator::GetRandIntCallCount(), mainDraws);
}

TEST(PlayerDeckTest, TheSameSeedDealsTheSameHandsAndAnotherSeedOthers)
{
    const auto hands = [](S32 seed)
    {
        BuiltInDuel duel("starter3.txt", "starter4.txt", seed);
        duel.LoadDecks();
        std::vector<std::string> names = Names(duel.Duel().GetPlayer(Player_1).GetHand());
        const std::vector<std::string> second = Names(duel.Duel().GetPlayer(Player_2).GetHand());
        names.insert(names.end(), second.begin(), second.end());
        return names;
    };
    EXPECT_EQ(hands(7), hands(7));
    EXPECT_NE(hands(7), hands(8));
}

// [Reveals] -----------------------------------------------------------------

namespace
{
using namespace RulekeepTest;

// A client's duel (owner and authority Player_1, reveals on) with the tests'
// template cards.
class RevealTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AddCardsOfEveryKind();
        Quill& controller = m_Duel.Controller();
        controller.SetOwnPlayerAndAuthority(Player_1, Player_1);
        controller.SetRevealEnabled(true);
        for (const EPlayers side : {Player_1, Player_2})
            controller.GetPlayer(side)->SetPlayer(side);
    }

    // A duel card of the template id, owned by Player_2.
    Card* Make(U32 id)
    {
        Card* const card = CardManager::GetExisting()->CreateCardInstance(DB_CARD_ID(id), true);
        m_Duel.Keep(card, Player_2);
        return card;
    }

    std::string Record(const Card* temporary, U32 databaseID, const Card* revealed)
    {
        return std::to_string(temporary->GetUniqueID()) + ";" + std::to_string(databaseID) + ";" +
               std::to_string(revealed->GetUniqueID()) + ";0";
    }

    DuelScope m_Duel;
};
} // namespace

TEST_F(RevealTest, RecordsThatAreNotFourFieldsOrNeedNoRevealChangeNothing)
{
    Quill& controller = m_Duel.Controller();
    Player& owner = m_Duel.GetPlayer(Player_1);
    struct Case
    {
        const char* text;
        bool reveal;
        bool spectator;
        S32 authority;
        bool result;
    } const cases[] = {
        {"12;40;12", true, false, Player_1, false},
        {"12;40;12;3;1", true, false, Player_1, false},
        {"12;40;12", false, false, Player_1, true},
        {"12;40;12", true, true, Player_1, true},
        // A local game learns nothing from an undisclosed card.
        {"12;0;12;3", true, false, Player_Both, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        controller.SetRevealEnabled(c.reveal);
        controller.SetSpectatorMode(c.spectator);
        controller.SetOwnPlayerAndAuthority(Player_1, c.authority);
        EXPECT_EQ(owner.OnReceiveReveal(c.text), c.result);
    }
}

TEST_F(RevealTest, ARevealedCardTakesItsTemplateAndThePlaceAndKnowledgeOfTheCardThatStoodForIt)
{
    Player& other = m_Duel.GetPlayer(Player_2);
    Card* const stand = Make(Creature_Neutral);
    Card* const filler = Make(Creature_Neutral);
    Card* const hidden = Make(Creature_Neutral);
    other.GetHand().AddCard(stand, false);
    other.GetLibrary().AddCard(filler, false);
    other.GetLibrary().AddCard(hidden, false);
    stand->SetKnowledge(Player_2, true);
    hidden->SetKnowledge(Player_Both, false);

    EXPECT_TRUE(m_Duel.GetPlayer(Player_1).OnReceiveReveal(Record(stand, Creature_Quorin, hidden).c_str()));
    EXPECT_EQ(hidden->GetTemplateCard(), CardManager::GetExisting()->GetTemplateCard(GP_CARD_ID(Creature_Quorin)));
    EXPECT_EQ(hidden->GetGameplayID().GetValue(), static_cast<U32>(Creature_Quorin));
    EXPECT_EQ(hidden->GetDatabaseID().GetValue(), static_cast<U32>(Creature_Quorin));
    EXPECT_TRUE(hidden->IsCardBeRevealed());
    EXPECT_EQ(m_Duel.Handler().Lines("CardRevealedByServerSide"),
              std::vector<std::string>{"CardRevealedByServerSide Cre_Neu 0"});
    EXPECT_EQ(CardsOf(other.GetHand()), std::vector<const Card*>{hidden});
    EXPECT_EQ(CardsOf(other.GetLibrary()), (std::vector<const Card*>{filler, stand}));
    EXPECT_TRUE(hidden->IsKnown(Player_2));
    EXPECT_FALSE(stand->IsKnown(Player_2));

    // The card that stood for itself keeps its place; a second reveal of the
    // same template changes nothing more.
    m_Duel.Handler().ClearJournal();
    EXPECT_TRUE(m_Duel.GetPlayer(Player_1).OnReceiveReveal(Record(hidden, Creature_Quorin, hidden).c_str()));
    EXPECT_TRUE(m_Duel.Handler().Lines("CardRevealedByServerSide").empty());
    EXPECT_EQ(CardsOf(other.GetHand()), std::vector<const Card*>{hidden});
}

TEST_F(RevealTest, ARecordNamingNoCardOrNoTemplateIsReportedAndDropped)
{
    Card* const card = Make(Creature_Neutral);
    m_Duel.GetPlayer(Player_2).GetHand().AddCard(card, false);
    struct Case
    {
        std::string text;
        const char* condition;
    } const cases[] = {
        {"999;0;998;0", "pRevealedCard != 0"},
        {Record(card, 9999, card), "pRevealedCardTemplate != 0 || iRevealedDBId.n == 0"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        RecordingAssertHandler asserts;
        EXPECT_TRUE(m_Duel.GetPlayer(Player_1).OnReceiveReveal(c.text.c_str()));
        EXPECT_EQ(asserts.Conditions(), std::vector<std::string>{c.condition});
    }
    EXPECT_EQ(card->GetGameplayID().GetValue(), static_cast<U32>(Creature_Neutral));
}
