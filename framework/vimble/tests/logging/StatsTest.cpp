#include "vimble/logging/Stats.h"

#include "vimble/core/Time.h"
#include "vimble/logging/ProfileNamespace.h"
#include "vimble/logging/ProfilePoint.h"

#include "support/MemorySystemScope.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Vimble;
using namespace Vimble::EventProfiler;

namespace
{
// A root with namespace "A" holding namespace "B" holding the points "A::B::x" and "A::B::y".
class StatsTest : public testing::Test
{
protected:
    StatsTest()
    {
        m_pA = m_Root.GetChild(&m_NamespaceA, Stats::KIND_NAMESPACE, Allocator());
        m_pB = m_pA->GetChild(&m_NamespaceB, Stats::KIND_NAMESPACE, Allocator());
        m_pX = m_pB->GetChild(&m_PointX, Stats::KIND_POINT, Allocator());
        m_pY = m_pB->GetChild(&m_PointY, Stats::KIND_POINT, Allocator());
    }

    static MemInterface* Allocator() { return MemDefaultAllocator::GetInstance(); }

    static std::vector<std::string> Names(Stats::ChildIterator child, Stats::ChildIterator end)
    {
        std::vector<std::string> names;
        for (; child != end; ++child)
            names.push_back((*child)->GetName());
        return names;
    }

    VimbleTest::MemorySystemScope m_Memory;
    ProfileNamespace m_NamespaceA{1, "A", nullptr};
    ProfileNamespace m_NamespaceB{2, "B", &m_NamespaceA};
    ProfilePoint m_PointX{3, "A::B::x", "x", &m_NamespaceB};
    ProfilePoint m_PointY{4, "A::B::y", "y", &m_NamespaceB};
    Stats m_Root;
    Stats* m_pA;
    Stats* m_pB;
    Stats* m_pX;
    Stats* m_pY;
};

TEST_F(StatsTest, GetChildFindsOrMakesTheNodeThatCountsAnObject)
{
    EXPECT_EQ(m_pA->GetChild(&m_NamespaceA, Stats::KIND_NAMESPACE, Allocator()), m_pA);
    EXPECT_EQ(m_pB->GetChild(&m_PointX, Stats::KIND_POINT, Allocator()), m_pX);
    EXPECT_EQ(m_pB->GetChildCount(), 2u);
    EXPECT_EQ(m_pX->GetParent(), m_pB);
    EXPECT_EQ(m_pX->GetCallCount(), 1u);
    EXPECT_EQ(m_pB->GetCallCount(), 0u);
    EXPECT_STREQ(m_Root.GetName(), "ROOT");
    EXPECT_STREQ(m_pB->GetName(), "B");
    EXPECT_STREQ(m_pY->GetName(), "y");
    EXPECT_EQ(m_pB->FindChild("y"), m_pY);
    EXPECT_EQ(m_pB->FindChild("z"), nullptr);
}

TEST_F(StatsTest, DurationsAddUpInTheirNodeAndItsNamespacesBelowTheRoot)
{
    m_pX->AddDuration(100, 1);
    m_pX->AddDuration(50, 1);
    m_pY->AddDuration(30, 1);
    EXPECT_EQ(m_pX->GetFrameTotal(), 150u);
    EXPECT_EQ(m_pX->GetCallCount(), 2u);
    EXPECT_EQ(m_pY->GetCallCount(), 1u);
    EXPECT_EQ(m_pB->GetFrameTotal(), 180u);
    EXPECT_EQ(m_pA->GetFrameTotal(), 180u);
    EXPECT_EQ(m_pA->GetCallCount(), 0u);
    EXPECT_FALSE(m_Root.WasTouched(1));

    // A new run starts the totals and counts again.
    m_pX->AddDuration(7, 2);
    EXPECT_EQ(m_pX->GetFrameTotal(), 7u);
    EXPECT_EQ(m_pX->GetCallCount(), 1u);
    EXPECT_EQ(m_pA->GetFrameTotal(), 7u);
    EXPECT_FALSE(m_pY->WasTouched(2));
}

TEST_F(StatsTest, AveragesMoveATenthAndExtremesAreHeldThirtyRuns)
{
    // 10 MHz counter: 10000 ticks are 1000 microseconds.
    ASSERT_EQ(CounterToMicroseconds(10000), 1000u);
    U32 run = 1;
    m_pX->AddDuration(10000, run);
    m_Root.Stamp(run);
    m_Root.UpdateAverages(run);
    EXPECT_EQ(m_pX->GetAverageTime(), 100u);
    EXPECT_EQ(m_pX->GetMaximumTime(), 1000u);
    EXPECT_EQ(m_pX->GetMinimumTime(), 1000u);
    EXPECT_EQ(m_pX->GetAverageCount(), 0u);
    EXPECT_EQ(m_pX->GetMaximumCount(), 1u);
    EXPECT_EQ(m_pA->GetMaximumTime(), 1000u);
    EXPECT_EQ(m_pY->GetMaximumTime(), 0u); // not touched

    // Shorter runs: the average moves a tenth of the way each run; the
    // maximum stays for 30 runs, then the held value goes.
    for (run = 2; run <= 31; ++run)
    {
        SCOPED_TRACE(run);
        m_pX->AddDuration(5000, run);
        m_Root.Stamp(run);
        m_Root.UpdateAverages(run);
        if (run == 2)
        {
            EXPECT_EQ(m_pX->GetAverageTime(), 140u);
        }
        if (run == 3)
        {
            EXPECT_EQ(m_pX->GetAverageTime(), 176u);
        }
        EXPECT_EQ(m_pX->GetMinimumTime(), 500u);
        EXPECT_EQ(m_pX->GetMaximumTime(), run < 31 ? 1000u : 500u);
    }
}

TEST_F(StatsTest, AnUntouchedNodeKeepsItsSubtreeOutOfTheRun)
{
    m_pX->AddDuration(10000, 1);
    m_Root.Stamp(2);
    m_Root.UpdateAverages(2);
    EXPECT_EQ(m_pX->GetAverageTime(), 0u);
    EXPECT_EQ(m_pX->GetMinimumTime(), 0xFFFFFFFFu);
    EXPECT_EQ(m_pX->GetMinimumCount(), 0xFFFFu);
}

TEST_F(StatsTest, TheChildIteratorSortsTheTreeAndStandsOnTheFirstTouchedChild)
{
    Stats* const pZ = m_pB->GetChild(&m_NamespaceA, Stats::KIND_NAMESPACE, Allocator()); // named "A"
    m_pX->AddDuration(10, 4);
    m_pY->AddDuration(30, 4);
    pZ->AddDuration(20, 5);

    EXPECT_EQ(Names(m_pB->GetChildIterator(Stats::SORT_BY_NAME, 4), m_pB->GetChildEnd()),
              (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(Names(m_pB->GetChildIterator(Stats::SORT_BY_NAME, 5), m_pB->GetChildEnd()),
              (std::vector<std::string>{"A", "x", "y"}));
    EXPECT_EQ(Names(m_pB->GetChildIterator(Stats::SORT_BY_TIME, 4), m_pB->GetChildEnd()),
              (std::vector<std::string>{"y", "A", "x"}));
    EXPECT_EQ(Names(m_pB->GetChildIterator(Stats::SORT_BY_NAME, 9), m_pB->GetChildEnd()), std::vector<std::string>{});
}
} // namespace
