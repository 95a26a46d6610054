#include "rulekeep/card/CardVector.h"

#include "rulekeep/card/Card.h"
#include "rulekeep/card/CardBuilding.h"
#include "rulekeep/card/CardEvent.h"
#include "rulekeep/card/CardFortune.h"
#include "rulekeep/card/CardHero.h"
#include "rulekeep/card/CardManager.h"
#include "rulekeep/card/CardSpell.h"
#include "rulekeep/card/CardUnit.h"
#include "rulekeep/dllsupport/QuillServerCallbackHandler.h"
#include "rulekeep/log/GameplayLogger.h"
#include "rulekeep/log/QuillException.h"
#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/random/MersenneTwisterRandom.h"
#include "rulekeep/random/RandomGenerator.h"

#include "support/RecordingAssertHandler.h"
#include "support/RecordingCallbackHandler.h"
#include "support/RecordingLog.h"
#include "support/RulesLibraryScope.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using RulekeepTest::RecordingCallbackHandler;
using RulekeepTest::RecordingLog;
using RulekeepTest::RulesLibraryScope;
using Vimble::S32;
using Vimble::U32;
using VimbleTest::RecordingAssertHandler;

namespace
{
Card* NewCardOfType(Cards::Type type, U32 gameplayID, const char* name)
{
    const GP_CARD_ID id(gameplayID);
    switch (type)
    {
    case Cards::Type_Hero:
        return QUILL_NEW(CardHero, id, name);
    case Cards::Type_Spell:
        return QUILL_NEW(CardSpell, id, name);
    case Cards::Type_Fortune:
        return QUILL_NEW(CardFortune, id, name);
    case Cards::Type_Event:
        return QUILL_NEW(CardEvent, id, name);
    case Cards::Type_Building:
        return QUILL_NEW(CardBuilding, id, name);
    default:
        return QUILL_NEW(CardUnit, id, name);
    }
}

struct CardDeleter
{
    void operator()(Card* card) const { QUILL_DELETE(card); }
};

class CardVectorTest : public ::testing::Test
{
protected:
    // Cards labelled 1..count, of the given type.
    std::vector<Card*> MakeCards(size_t count, Cards::Type type = Cards::Type_Creature)
    {
        std::vector<Card*> cards;
        for (size_t index = 0; index < count; ++index)
        {
            m_Owned.emplace_back(NewCardOfType(type, 1, "TestCard"));
            cards.push_back(m_Owned.back().get());
        }
        return cards;
    }

    static CardVector ListOf(const std::vector<Card*>& cards)
    {
        CardVector list;
        for (Card* card : cards)
            list.AddCard(card);
        return list;
    }

    // The place (from 1) of each listed card in cards.
    static std::vector<int> Labels(const CardVector& list, const std::vector<Card*>& cards)
    {
        std::vector<int> labels;
        for (CardVector::ConstIterator it = list.Begin(); it != list.End(); ++it)
        {
            int label = 0;
            for (size_t index = 0; index < cards.size(); ++index)
            {
                if (cards[index] == *it)
                    label = static_cast<int>(index) + 1;
            }
            labels.push_back(label);
        }
        return labels;
    }

    RulesLibraryScope m_Rules;
    std::vector<std::unique_ptr<Card, CardDeleter>> m_Owned;
};

// [Size and list operations]

TEST_F(CardVectorTest, SizeCountsTypesAndSkipsCardsInATransaction)
{
    const std::vector<Card*> units = MakeCards(2, Cards::Type_Creature);
    const std::vector<Card*> spells = MakeCards(1, Cards::Type_Spell);
    const std::vector<Card*> events = MakeCards(1, Cards::Type_Event);
    CardVector list = ListOf({units[0], spells[0], events[0], units[1]});
    units[1]->SetInTransaction(true);

    struct Case
    {
        Cards::Type mask;
        bool skip;
        U32 expected;
    } const cases[] = {
        {Cards::Type_None, false, 4},
        {Cards::Type_All, false, 4},
        {Cards::Type_Creature | Cards::Type_Spell, false, 3},
        {Cards::Type_Event, false, 1},
        {Cards::Type_Hero, false, 0},
        {Cards::Type_None, true, 3},
        {Cards::Type_Creature, true, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(list.Size(c.mask, c.skip), c.expected) << "mask " << c.mask << " skip " << c.skip;
}

TEST_F(CardVectorTest, InsertionsKeepTheStatedOrder)
{
    const std::vector<Card*> cards = MakeCards(6);
    CardVector list = ListOf({cards[0], cards[1]});
    list.AddCard(cards[2], true);
    EXPECT_EQ(Labels(list, cards), (std::vector<int>{3, 1, 2}));

    list.AddCardAtPosition(cards[3], 1);
    EXPECT_EQ(Labels(list, cards), (std::vector<int>{3, 4, 1, 2}));
    list.AddCardAtPosition(cards[4], 4);
    list.AddCardAtPosition(cards[5], -1);
    EXPECT_EQ(Labels(list, cards), (std::vector<int>{3, 4, 1, 2, 5, 6}));

    CardVector other = ListOf({cards[4], cards[5]});
    CardVector front = ListOf({cards[0]});
    front.AddCards(other);
    EXPECT_EQ(Labels(front, cards), (std::vector<int>{5, 6, 1}));
    front.AddCards(front);
    EXPECT_EQ(Labels(front, cards), (std::vector<int>{5, 6, 1, 5, 6, 1}));

    CardVector unique;
    unique.AddUniqueCard(cards[0]);
    unique.AddUniqueCard(cards[0]);
    unique.AddUniqueCard(cards[1]);
    EXPECT_EQ(Labels(unique, cards), (std::vector<int>{1, 2}));
    unique.RemoveCard(cards[0]);
    unique.RemoveCard(cards[5]);
    EXPECT_EQ(Labels(unique, cards), (std::vector<int>{2}));
    EXPECT_TRUE(unique.Contains(cards[1]));
    EXPECT_FALSE(unique.Contains(cards[0]));
}

TEST_F(CardVectorTest, AnEmptyListReportsItsEndsAndIndicesOutside)
{
    const std::vector<Card*> cards = MakeCards(1);
    CardVector list;
    RecordingAssertHandler recorder;
    EXPECT_EQ(list.Front(), nullptr);
    EXPECT_EQ(list.Back(), nullptr);
    list.AddCard(cards[0]);
    EXPECT_EQ(list[1], nullptr);
    EXPECT_EQ(recorder.Count(), 3u);
    EXPECT_EQ(recorder.Records()[0].message, "Container is empty");
    EXPECT_EQ(recorder.Records()[2].message, "Index out of bound");
    EXPECT_EQ(list.Front(), cards[0]);
    EXPECT_EQ(list[0], cards[0]);
}

TEST_F(CardVectorTest, SwapCardExchangesOrReplacesAndRefusesAnUnlistedCard)
{
    const std::vector<Card*> cards = MakeCards(4);
    CardVector list = ListOf({cards[0], cards[1], cards[2]});
    list.SwapCard(cards[0], cards[2]);
    EXPECT_EQ(Labels(list, cards), (std::vector<int>{3, 2, 1}));
    list.SwapCard(cards[1], cards[3]);
    EXPECT_EQ(Labels(list, cards), (std::vector<int>{3, 4, 1}));

    RecordingAssertHandler recorder;
    list.SwapCard(cards[1], cards[0]);
    EXPECT_EQ(Labels(list, cards), (std::vector<int>{3, 4, 1}));
    ASSERT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(recorder.Records()[0].condition, "itOldCard != m_cards.End()");
    EXPECT_EQ(recorder.Records()[0].message, "GameplayAssert: CardVector::SwapCard: Invalid oldCard\n");
}

TEST_F(CardVectorTest, SortByLocationPutsHigherIdsFirstWithinALocation)
{
    const std::vector<Card*> cards = MakeCards(3);
    CardVector list = ListOf({cards[0], cards[2], cards[1]});
    list.SortByLocation();
    // Cards without a zone share location 0: the higher unique id first.
    EXPECT_EQ(Labels(list, cards), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(list.GetPositionOfUniqueIdCard(cards[2]->GetUniqueID()), 0);
    EXPECT_EQ(list.GetPositionOfUniqueIdCard(0), -1);
}

TEST_F(CardVectorTest, ClearAndDeleteCardsDeletesEveryCard)
{
    CardVector list;
    for (int index = 0; index < 3; ++index)
        list.AddCard(NewCardOfType(Cards::Type_Spell, 1, "Deleted"));
    list.ClearAndDeleteCards(); // the leak check of the sanitizer build watches
    EXPECT_EQ(list.Size(), 0u);
}

// [Reorder and the moves to the top]

TEST_F(CardVectorTest, ReorderPutsTheNamedCardsFirst)
{
    const std::vector<Card*> cards = MakeCards(4);
    const auto id = [&cards](int label) { return std::to_string(cards[label - 1]->GetUniqueID()); };
    struct Case
    {
        std::string order;
        std::vector<int> expected;
    } const cases[] = {
        {id(4) + ",," + id(3), {4, 3, 2, 1}},
        {id(2), {2, 1, 3, 4}},
        {id(1) + "," + id(2) + "," + id(3) + "," + id(4), {1, 2, 3, 4}},
        {"," + id(4), {1, 2, 3, 4}},
        {id(3) + "x," + id(4), {3, 4, 1, 2}},
        {"", {1, 2, 3, 4}},
    };
    for (const Case& c : cases)
    {
        CardVector list = ListOf(cards);
        list.Reorder(c.order.c_str());
        EXPECT_EQ(Labels(list, cards), c.expected) << c.order;
    }
}

TEST_F(CardVectorTest, ReorderReportsUnknownIdsAndIdsPastTheList)
{
    const std::vector<Card*> cards = MakeCards(2);
    const std::string first = std::to_string(cards[0]->GetUniqueID());
    const std::string second = std::to_string(cards[1]->GetUniqueID());
    struct Case
    {
        std::string order;
        std::vector<int> expected;
        std::vector<std::string> conditions;
    } const cases[] = {
        {"99999," + second, {1, 2}, {"currentCardPosition != -1"}},
        {second + "," + first + "," + first, {2, 1}, {"k < m_cards.Size()"}},
        {std::string(40, '7'), {1, 2}, {"currentCardPosition != -1"}},
    };
    for (const Case& c : cases)
    {
        CardVector list = ListOf(cards);
        RecordingAssertHandler recorder;
        list.Reorder(c.order.c_str());
        EXPECT_EQ(Labels(list, cards), c.expected) << c.order;
        EXPECT_EQ(recorder.Conditions(), c.conditions) << c.order;
    }
}

TEST_F(CardVectorTest, TopMovesReportEachPlaceThatChanged)
{
    RecordingCallbackHandler handler;
    Quill::Instance()->SetCallbackHandler(&handler);
    const std::vector<Card*> cards = MakeCards(3);
    const Card* const a = cards[0];
    const Card* const b = cards[1];
    const Card* const c = cards[2];
    using Swaps = std::vector<std::pair<const Card*, const Card*>>;

    struct Case
    {
        bool ordered;
        int moved;
        std::vector<int> expected;
        Swaps reports;
    } const cases[] = {
        {true, 1, {2, 3, 1}, {{a, b}, {b, c}, {c, a}}},
        {false, 1, {3, 2, 1}, {{a, c}}},
        {true, 2, {1, 3, 2}, {{b, c}, {c, b}}},
        {true, 3, {1, 2, 3}, {}},
        {false, 3, {1, 2, 3}, {}},
    };
    for (const Case& test : cases)
    {
        CardVector list = ListOf(cards);
        const U32 id = cards[test.moved - 1]->GetUniqueID();
        if (test.ordered)
            list.PutSpecifyCardOnTheTopOrdered(id);
        else
            list.PutSpecifyCardOnTheTopDisordered(id);
        EXPECT_EQ(Labels(list, cards), test.expected);
        EXPECT_EQ(handler.Swaps(), test.reports);
        const_cast<Swaps&>(handler.Swaps()).clear();
    }

    CardVector empty;
    RecordingAssertHandler recorder;
    empty.PutSpecifyCardOnTheTopOrdered(1);
    empty.PutSpecifyCardOnTheTopDisordered(1);
    EXPECT_EQ(recorder.Conditions(), (std::vector<std::string>{"m_cards.Size() > 0", "m_cards.Size() > 0"}));
    EXPECT_EQ(recorder.Records()[0].message, "GameplayAssert: Empty card vector!\n");
    Quill::Instance()->SetCallbackHandler(nullptr);
}

// [Shuffle]

using Stream = RandomGenerator::Stream;

// The number of draws a shuffle made from stream: the reference seeded alike
// matches its next draw after exactly that many draws.
int DrawsMade(Stream& stream, S32 seed)
{
    const S32 next = stream.Next();
    Stream reference(seed);
    for (int draws = 0; draws < 1000; ++draws)
    {
        if (reference.Next() == next)
            return draws;
    }
    return -1;
}

TEST_F(CardVectorTest, AShuffleDrawsOncePerCardButTheFirst)
{
    for (size_t count : {0, 1, 2, 3, 10, 52})
    {
        const std::vector<Card*> cards = MakeCards(count);
        CardVector list = ListOf(cards);
        Stream stream(5);
        list.Shuffle(&stream);
        EXPECT_EQ(DrawsMade(stream, 5), count < 2 ? 0 : static_cast<int>(count) - 1) << count << " cards";
    }
}

TEST_F(CardVectorTest, EveryCardLeavesItsPlace)
{
    const std::vector<Card*> cards = MakeCards(10);
    for (S32 seed = 1; seed <= 50; ++seed)
    {
        CardVector list = ListOf(cards);
        Stream stream(seed);
        list.Shuffle(&stream);
        const std::vector<int> labels = Labels(list, cards);
        for (size_t place = 0; place < labels.size(); ++place)
            EXPECT_NE(labels[place], static_cast<int>(place) + 1) << "seed " << seed;
    }
    const std::vector<Card*> pair = MakeCards(2);
    for (S32 seed = 1; seed <= 20; ++seed)
    {
        CardVector list = ListOf(pair);
        Stream stream(seed);
        list.Shuffle(&stream);
        EXPECT_EQ(Labels(list, pair), (std::vector<int>{2, 1})) << "seed " << seed;
    }
}

TEST_F(CardVectorTest, ShuffleOrdersMatchTheIndependentModel)
{
    // From gen_shuffle_table.py beside this test.
    struct Case
    {
        S32 seed;
        size_t count;
        std::vector<int> expected;
    } const cases[] = {
        {5, 10, {7, 8, 2, 1, 6, 4, 10, 9, 5, 3}},
        {5, 2, {2, 1}},
        {5, 3, {2, 3, 1}},
        {1, 5, {3, 4, 2, 5, 1}},
        {42, 8, {8, 4, 5, 1, 7, 2, 6, 3}},
        {161803398, 6, {3, 4, 6, 1, 2, 5}},
        {-7, 10, {3, 8, 2, 6, 4, 1, 5, 10, 7, 9}},
    };
    for (const Case& c : cases)
    {
        const std::vector<Card*> cards = MakeCards(c.count);
        CardVector list = ListOf(cards);
        Stream stream(c.seed);
        list.Shuffle(&stream);
        EXPECT_EQ(Labels(list, cards), c.expected) << "seed " << c.seed;
    }
}

TEST_F(CardVectorTest, WithoutAGeneratorTheShuffleDrawsFromTheDuelsMainStream)
{
    RecordingLog log;
    GameplayLogger::Instance()->RegisterLogImplementation(&log);
    RandomGenerator::Instance()->Init(5, 7);
    const S32 callsBefore = RandomGenerator::GetRandIntCallCount();
    const std::vector<Card*> cards = MakeCards(10);
    CardVector list = ListOf(cards);
    list.Shuffle();
    EXPECT_EQ(Labels(list, cards), (std::vector<int>{7, 8, 2, 1, 6, 4, 10, 9, 5, 3}));
    EXPECT_EQ(RandomGenerator::GetRandIntCallCount() - callsBefore, 9);
}

class HiddenDeckTest : public CardVectorTest
{
protected:
    void SetUp() override { Quill::Instance()->SetServerCallbackHandler(&m_Server); }
    void TearDown() override { Quill::Instance()->SetServerCallbackHandler(nullptr); }

    QuillServerCallbackHandler m_Server;
};

TEST_F(HiddenDeckTest, TheClientIdsFollowTheMainStreamAndTheCardsTheSecondStream)
{
    RandomGenerator::Instance()->Init(5, 7);
    const std::vector<Card*> cards = MakeCards(10);
    CardVector list = ListOf(cards);
    Stream stream(5);
    list.Shuffle(&stream);

    // From gen_shuffle_table.py: the cards move by the second stream, the
    // client-side ids exactly as a plain shuffle with the main stream.
    EXPECT_EQ(Labels(list, cards), (std::vector<int>{10, 1, 9, 4, 3, 7, 8, 2, 5, 6}));
    const std::vector<int> clientOrder = {7, 8, 2, 1, 6, 4, 10, 9, 5, 3};
    for (U32 place = 0; place < list.Size(); ++place)
        EXPECT_EQ(list[place]->GetClientSideUniqueID(), cards[clientOrder[place] - 1]->GetUniqueID()) << place;

    // n - 1 draws of each stream.
    EXPECT_EQ(DrawsMade(stream, 5), 9);
    MersenneTwisterRandom reference;
    reference.Seed(7);
    for (int draw = 0; draw < 9; ++draw)
        reference.Next();
    EXPECT_EQ(RandomGenerator::Instance()->MtRandInt(INT32_MIN, INT32_MAX),
              static_cast<S32>(0x80000000u + reference.Next()));
}

TEST_F(CardVectorTest, ASpectatorWithRevealOnShufflesAsTheServer)
{
    RandomGenerator::Instance()->Init(5, 7);
    Quill::Instance()->SetSpectatorMode(true);
    const std::vector<Card*> cards = MakeCards(10);
    CardVector list = ListOf(cards);
    Stream stream(5);
    list.Shuffle(&stream);
    EXPECT_EQ(Labels(list, cards), (std::vector<int>{10, 1, 9, 4, 3, 7, 8, 2, 5, 6}));

    // With reveal off the shuffle is a plain one.
    Quill::Instance()->SetRevealEnabled(false);
    CardVector plain = ListOf(cards);
    Stream again(5);
    plain.Shuffle(&again);
    EXPECT_EQ(Labels(plain, cards), (std::vector<int>{7, 8, 2, 1, 6, 4, 10, 9, 5, 3}));
}

TEST_F(HiddenDeckTest, ReportsAClientIdWithoutAnEntityAndKeepsItsNumber)
{
    RandomGenerator::Instance()->Init(5, 7);
    const std::vector<Card*> cards = MakeCards(2);
    cards[1]->SetClientSideUniqueID(999999);
    CardVector list = ListOf(cards);
    Stream stream(5);
    RecordingAssertHandler recorder;
    list.Shuffle(&stream);
    EXPECT_EQ(recorder.Conditions(), (std::vector<std::string>{"entity != nullptr"}));
    // Two cards: both streams exchange (the second stream's draw in [0, 1]
    // with seed 7 is 1, so the cards stay).
    EXPECT_EQ(list[0]->GetClientSideUniqueID(), 999999u);
    EXPECT_EQ(list[1]->GetClientSideUniqueID(), cards[0]->GetUniqueID());
}

TEST_F(HiddenDeckTest, TheCardsThatStayKeepTheRemainingClientIds)
{
    const std::vector<Card*> cards = MakeCards(3);
    const Card* const a = cards[0];
    const Card* const b = cards[1];
    const Card* const c = cards[2];
    // The clients know a as c, b as a and c as b; c is leaving.
    cards[0]->SetClientSideUniqueID(c->GetUniqueID());
    cards[1]->SetClientSideUniqueID(a->GetUniqueID());
    cards[2]->SetClientSideUniqueID(b->GetUniqueID());
    CardVector list = ListOf(cards);
    RecordingLog log;
    GameplayLogger::Instance()->RegisterLogImplementation(&log);
    list.UpdateServerSideIDOnCardHolderChange(c);
    EXPECT_EQ(a->GetClientSideUniqueID(), a->GetUniqueID());
    EXPECT_EQ(b->GetClientSideUniqueID(), b->GetUniqueID());
    EXPECT_EQ(c->GetClientSideUniqueID(), b->GetUniqueID());
    ASSERT_EQ(log.Lines().size(), 6u);
    EXPECT_EQ(log.Lines()[0], "NetworkDetails: BEFORE: CardHolder::AddCard Client-Side CardID:0 " +
                                  std::to_string(c->GetUniqueID()) +
                                  ": , Server-Side CardID:" + std::to_string(a->GetUniqueID()) + "\n\n");
    EXPECT_EQ(log.Lines()[3].rfind("NetworkDetails: AFTER: CardHolder::AddCard Client-Side CardID:0 ", 0), 0u);
}

TEST_F(HiddenDeckTest, RenumberingOutOfStepReportsAndChangesNothing)
{
    const std::vector<Card*> cards = MakeCards(3);
    CardVector list = ListOf({cards[0], cards[1]});
    struct Case
    {
        const Card* added;
    } const cases[] = {
        {cards[2]}, // not in the list, no client id names it
        {cards[0]}, // listed, but also still known by its own id: no card is one short
    };
    cards[1]->SetClientSideUniqueID(cards[0]->GetUniqueID());
    for (const Case& test : cases)
    {
        RecordingAssertHandler recorder;
        list.UpdateServerSideIDOnCardHolderChange(test.added);
        EXPECT_EQ(recorder.Conditions(),
                  (std::vector<std::string>{"addedCount == 1 && clientList.Size() + 1 == m_cards.Size()"}));
        EXPECT_EQ(cards[0]->GetClientSideUniqueID(), cards[0]->GetUniqueID());
        EXPECT_EQ(cards[1]->GetClientSideUniqueID(), cards[0]->GetUniqueID());
    }
}

TEST_F(CardVectorTest, RenumberingHappensOnlyOnTheServerWithRevealOn)
{
    const std::vector<Card*> cards = MakeCards(2);
    cards[0]->SetClientSideUniqueID(cards[1]->GetUniqueID());
    CardVector list = ListOf(cards);
    list.UpdateServerSideIDOnCardHolderChange(cards[1]);
    EXPECT_EQ(cards[0]->GetClientSideUniqueID(), cards[1]->GetUniqueID());
}

TEST_F(CardVectorTest, ShuffleStatisticsLogEveryPassAndEverySlot)
{
    RecordingLog log;
    GameplayLogger::Instance()->RegisterLogImplementation(&log);
    CardVector::LogShuffleStatistics();
    // The test deck, a seed and a deck per pass, then the values and the
    // average of each of the 52 slots.
    ASSERT_EQ(log.Lines().size(), 1u + 2u * 1000u + 52u + 52u);
    EXPECT_EQ(log.Lines()[0].rfind("GameplayTrace: 1,1,1,1,2,2,2,2,3,", 0), 0u);
    EXPECT_EQ(log.Lines()[0].substr(log.Lines()[0].size() - 9), "D,D,D,D,\n");
    EXPECT_EQ(log.Lines()[1].rfind("GameplayTrace: Seed: ", 0), 0u);
    EXPECT_EQ(log.Lines()[2001].rfind("GameplayTrace: Slot [ 0]", 0), 0u);
    EXPECT_EQ(log.Lines()[2053].rfind("GameplayTrace: Slot [ 0] Average(", 0), 0u);
    EXPECT_NE(log.Lines()[2104].find(") :1:"), std::string::npos);
}

// [Obfuscated deck]

class ObfuscatedDeckTest : public CardVectorTest
{
protected:
    void SetUp() override
    {
        CardManager* const registry = CardManager::Instance();
        struct Template
        {
            Cards::Type type;
            U32 id;
            const char* name;
        } const templates[] = {
            {Cards::Type_Hero, 1, "Ardenne"},    {Cards::Type_Hero, 2, "Brakka"},
            {Cards::Type_Creature, 3, "Squire"}, {Cards::Type_Creature, 4, "Archer"},
            {Cards::Type_Spell, 5, "Firebolt"},  {Cards::Type_Fortune, 6, "Windfall"},
            {Cards::Type_Event, 7, "Nightfall"}, {Cards::Type_Building, 8, "Watchtower"},
        };
        for (const Template& t : templates)
            ASSERT_TRUE(registry->AddTemplateCard(NewCardOfType(t.type, t.id, t.name)));
    }
};

TEST_F(ObfuscatedDeckTest, GroupsTheLinesByTypeAndCountsThem)
{
    RecordingLog log;
    GameplayLogger::Instance()->RegisterLogImplementation(&log);
    struct Case
    {
        const char* definition;
        const char* expectedDefinition;
        const char* expectedObfuscated;
    } const cases[] = {
        {"Ardenne\r\n4,Squire\n2,Firebolt\r1,Watchtower\r\n3,Archer\r\nNightfall\r\n1,Windfall",
         "Ardenne\r\nNightfall\r\n4,Squire\r\n3,Archer\r\n2,Firebolt\r\n1,Windfall\r\n1,Watchtower\r\n",
         "Ardenne\r\n1,EventCard\r\n7,CreatureCard\r\n2,SpellCard\r\n1,FortuneCard\r\n1,BuildingCard"},
        // Comments, blank lines, zero counts and unknown names change nothing.
        {"; my deck\r\nArdenne  ; hero\r\n\r\n   \r\n0,Archer\r\n4,Squire ; front\r\n2,Nobody",
         "Ardenne\r\n4,Squire\r\n",
         "Ardenne\r\n0,EventCard\r\n4,CreatureCard\r\n0,SpellCard\r\n0,FortuneCard\r\n0,BuildingCard"},
        // A second hero line replaces the first.
        {"Ardenne\r\n1,Squire\r\nBrakka", "Brakka\r\n1,Squire\r\n",
         "Brakka\r\n0,EventCard\r\n1,CreatureCard\r\n0,SpellCard\r\n0,FortuneCard\r\n0,BuildingCard"},
        {"", "\r\n", "\r\n0,EventCard\r\n0,CreatureCard\r\n0,SpellCard\r\n0,FortuneCard\r\n0,BuildingCard"},
        // Counts saturate instead of wrapping.
        {"2147483647,Squire\r\n1,Squire", "\r\n2147483647,Squire\r\n1,Squire\r\n",
         "\r\n0,EventCard\r\n2147483647,CreatureCard\r\n0,SpellCard\r\n0,FortuneCard\r\n0,BuildingCard"},
    };
    for (const Case& c : cases)
    {
        Vimble::VimbleStringA definition(c.definition);
        Vimble::VimbleStringA obfuscated("left over");
        CardVector::GenerateObfuscatedDeckFromDefinition(definition, obfuscated);
        EXPECT_STREQ(definition.CZar(), c.expectedDefinition) << c.definition;
        EXPECT_STREQ(obfuscated.CZar(), c.expectedObfuscated) << c.definition;
    }
}
} // namespace
