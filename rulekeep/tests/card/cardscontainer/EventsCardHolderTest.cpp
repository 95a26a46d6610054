// EventsCardHolder: the cycle of current, upcoming and discarded events.
#include "rulekeep/card/cardscontainer/EventsCardHolder.h"

#include "rulekeep/card/CardEvent.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/random/RandomGenerator.h"

#include "support/DuelScope.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class EventsCardHolderTest : public ::testing::Test
{
protected:
    EventsCardHolderTest()
        : m_Events(*m_Duel.Controller().GetEvents())
    {
        RandomGenerator::Instance()->Init(7, 7);
    }

    CardEvent* Event(const char* name) { return m_Duel.Make<CardEvent>(name); }

    static std::vector<std::string> Names(const CardHolder& zone)
    {
        std::vector<std::string> names;
        for (auto it = zone.GetAllCards().Begin(); it != zone.GetAllCards().End(); ++it)
            names.push_back((*it)->GetName().CZar());
        return names;
    }

    RulekeepTest::DuelScope m_Duel;
    EventsCardHolder& m_Events;
};
} // namespace

TEST_F(EventsCardHolderTest, WithoutAnEventToComeDrawingReturnsNothing)
{
    CardEvent* const current = Event("Current");
    m_Events.AddCard(current, false);
    EXPECT_EQ(m_Events.DrawCard(false, 0), nullptr);
    EXPECT_EQ(Names(m_Events), std::vector<std::string>{"Current"});
}

TEST_F(EventsCardHolderTest, AThirdEventDiscardsTheOldestWhichReturnsWhenTheDeckRunsDry)
{
    m_Events.AddCard(Event("Old"), false);
    m_Events.AddCard(Event("New"), false);
    m_Duel.Handler().ClearJournal();
    Card* const drawn = m_Events.DrawCard(false, 0);
    ASSERT_NE(drawn, nullptr);
    EXPECT_STREQ(drawn->GetName().CZar(), "Old");
    EXPECT_EQ(Names(m_Events), (std::vector<std::string>{"New", "Old"}));
    EXPECT_TRUE(m_Events.GetDiscartedEvents().GetAllCards().IsEmpty());
    EXPECT_EQ(m_Duel.Controller().GetShuffleIndex(), 1u);
    EXPECT_EQ(m_Duel.Handler().MovedToBoard().back()->GetName(), Vimble::VimbleStringA("New"));
}

TEST_F(EventsCardHolderTest, TheStartShuffleDrawsOneEventBeforeTheGameAndTwoOnceItRuns)
{
    struct Case
    {
        bool started;
        bool mulligan;
        size_t current;
    } const cases[] = {{false, false, 1}, {false, true, 2}, {true, false, 2}};
    for (const Case& c : cases)
    {
        m_Duel.Controller().SetStarted(c.started);
        m_Duel.Controller().SetInMulliganPhase(c.mulligan);
        for (const char* name : {"A", "B", "C", "D"})
            m_Events.GetEventsDeck().AddCard(Event(name), false);
        m_Events.Shuffle(false, nullptr);
        EXPECT_EQ(m_Events.GetCount(), c.current);
        EXPECT_EQ(m_Events.GetEventsDeck().GetCount() + m_Events.GetCount(), 4u);
        m_Events.RemoveAll();
        m_Events.GetEventsDeck().RemoveAll();
    }
}

TEST_F(EventsCardHolderTest, EventsOnlyAmongTheDiscardedOnesStayThere)
{
    m_Events.GetDiscartedEvents().AddCard(Event("Gone"), false);
    EXPECT_FALSE(m_Events.GatherAllEvents());
    m_Events.Shuffle(true, nullptr);
    EXPECT_EQ(m_Events.DrawCard(false, 0), nullptr);
    EXPECT_EQ(Names(m_Events.GetDiscartedEvents()), std::vector<std::string>{"Gone"});
    EXPECT_EQ(m_Duel.Controller().GetShuffleIndex(), 0u);
}

TEST_F(EventsCardHolderTest, RestartingGathersEveryEventInOrderAndDrawsOneWithoutShuffling)
{
    m_Events.AddCard(Event("Current"), false);
    m_Events.GetEventsDeck().AddCard(Event("Deck1"), false);
    m_Events.GetEventsDeck().AddCard(Event("Deck2"), false);
    m_Events.GetDiscartedEvents().AddCard(Event("Discarded"), false);
    m_Events.RestartEvents();
    EXPECT_EQ(Names(m_Events), std::vector<std::string>{"Discarded"});
    EXPECT_EQ(Names(m_Events.GetEventsDeck()), (std::vector<std::string>{"Current", "Deck1", "Deck2"}));
    EXPECT_EQ(m_Duel.Controller().GetShuffleIndex(), 0u);
}

TEST_F(EventsCardHolderTest, EveryTurnBeginningDrawsAnEventForBothPlayersToKnow)
{
    m_Events.GetEventsDeck().AddCard(Event("Next"), false);
    m_Events.OnTurnBegin(1);
    ASSERT_EQ(Names(m_Events), std::vector<std::string>{"Next"});
    Card* const current = m_Events.GetTopCard();
    EXPECT_EQ(current->GetLocation(), Cards::Loc_InPlay);
    m_Events.Tick();
    EXPECT_TRUE(current->IsKnown(Player_1));
    EXPECT_TRUE(current->IsKnown(Player_2));
    EXPECT_EQ(current->GetController(), Player_1);
}
