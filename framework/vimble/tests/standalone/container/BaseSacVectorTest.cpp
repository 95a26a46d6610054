#include "standalone/container/BaseSacVector.h"

#include "standalone/container/ContainerInterface.h"
#include "vimble/container/VimbleDefaultContainerInterface.h"

#include "support/CountedElement.h"
#include "support/MemorySystemScope.h"
#include "support/RecordingAllocator.h"
#include "support/RecordingAssertHandler.h"
#include "support/RecordingMemoryHook.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Vimble;
using VimbleTest::CountedElement;
using VimbleTest::LiveElements;
using VimbleTest::MemorySystemScope;
using VimbleTest::RecordingAllocator;
using VimbleTest::RecordingAssertHandler;
using VimbleTest::RecordingMemoryHook;

namespace
{
const int g_Items[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

// Object elements: counted instances holding a number.
struct ObjectElements
{
    using Vector = BaseSacVector<CountedElement, VimbleDefaultContainerInterface, TagMarker<1>, SacObjectElements>;
    static CountedElement Make(int value) { return CountedElement(value); }
    static int ValueOf(const CountedElement& element) { return element.Value(); }
};

// Raw elements: pointers into g_Items, so the number is the item pointed at.
struct RawElements
{
    using Vector = BaseSacVector<const int*, VimbleDefaultContainerInterface, TagMarker<1>, SacRawElements>;
    static const int* Make(int value) { return &g_Items[value]; }
    static int ValueOf(const int* element) { return element ? *element : -1; }
};

template <class Elements> typename Elements::Vector MakeVector(const std::vector<int>& values)
{
    typename Elements::Vector vector;
    for (int value : values)
        vector.PushBack(Elements::Make(value));
    return vector;
}

template <class Elements> std::vector<int> ContentsOf(const typename Elements::Vector& vector)
{
    std::vector<int> values;
    for (auto it = vector.Begin(); it != vector.End(); ++it)
        values.push_back(Elements::ValueOf(*it));
    return values;
}

template <class Elements> void CheckInsertCases()
{
    struct Case
    {
        const char* name;
        Vimble::U32 index;
        Vimble::U32 count;
        std::vector<int> expected;
        Vimble::U32 resultIndex; // 5 + count is End
    };
    const Case cases[] = {
        {"three in the middle", 2, 3, {0, 1, 9, 9, 9, 2, 3, 4}, 4},
        {"none in the middle answers End", 2, 0, {0, 1, 2, 3, 4}, 5},
        {"one at End appends", 5, 1, {0, 1, 2, 3, 4, 9}, 5},
        {"two at the front", 0, 2, {9, 9, 0, 1, 2, 3, 4}, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MemorySystemScope memory;
        auto vector = MakeVector<Elements>({0, 1, 2, 3, 4});
        const auto result = vector.Insert(vector.Begin() + c.index, c.count, Elements::Make(9));
        EXPECT_EQ(ContentsOf<Elements>(vector), c.expected);
        EXPECT_EQ(result - vector.Begin(), static_cast<std::ptrdiff_t>(c.resultIndex));
    }
}

template <class Elements> void CheckEraseCases()
{
    struct Case
    {
        const char* name;
        Vimble::U32 index;
        Vimble::U32 count;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"one in the middle", 1, 1, {0, 2, 3, 4}}, {"two at the front", 0, 2, {2, 3, 4}},
        {"the last one", 4, 1, {0, 1, 2, 3}},      {"a count past the end is clipped", 3, 10, {0, 1, 2}},
        {"nothing at End", 5, 1, {0, 1, 2, 3, 4}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MemorySystemScope memory;
        auto vector = MakeVector<Elements>({0, 1, 2, 3, 4});
        const Vimble::U32 capacity = vector.GetCapacity();
        const auto result = vector.Erase(vector.Begin() + c.index, c.count);
        EXPECT_EQ(ContentsOf<Elements>(vector), c.expected);
        EXPECT_EQ(result - vector.Begin(), static_cast<std::ptrdiff_t>(c.index));
        EXPECT_EQ(vector.GetCapacity(), capacity);
    }
}
} // namespace

TEST(BaseSacVectorTest, CapacityGrowsByHalfFromOneElementAtATime)
{
    MemorySystemScope memory;
    RecordingMemoryHook hook;
    ObjectElements::Vector vector("Test::Cards");
    std::vector<Vimble::U32> capacities;
    for (int value = 0; value < 94; ++value)
    {
        vector.PushBack(CountedElement(value));
        if (capacities.empty() || capacities.back() != vector.GetCapacity())
            capacities.push_back(vector.GetCapacity());
    }
    EXPECT_EQ(capacities, (std::vector<Vimble::U32>{1, 2, 3, 4, 6, 9, 13, 19, 28, 42, 63, 94}));

    std::vector<Vimble::U32> allocated;
    for (const VimbleTest::HookCall& call : hook.Calls())
    {
        if (call.slot != "Alloc")
            continue;
        allocated.push_back(call.size / static_cast<Vimble::U32>(sizeof(CountedElement)));
        EXPECT_EQ(call.kind, VIMBLE_MEMOP_ALLOC);
        EXPECT_EQ(call.tag, "Test::Cards");
        EXPECT_EQ(call.objectType, "T");
        EXPECT_EQ(call.line, 59u);
        EXPECT_EQ(call.file, "framework/vimble/inc/vimble/container/VimbleDefaultContainerInterface.h");
        EXPECT_EQ(call.parent, &vector);
    }
    EXPECT_EQ(allocated, capacities);
    for (int value = 0; value < 94; ++value)
        EXPECT_EQ(vector[static_cast<Vimble::U32>(value)].Value(), value);
}

TEST(BaseSacVectorTest, ReserveFollowsTheCapacityRuleUnlessExact)
{
    struct Case
    {
        Vimble::U32 request;
        bool exact;
        Vimble::U32 expected;
    };
    const Case cases[] = {{10, true, 10}, {10, false, 13}, {20, false, 20}, {5, false, 9}, {5, true, 9}};
    for (const Case& c : cases)
    {
        MemorySystemScope memory;
        ObjectElements::Vector vector;
        vector.Reserve(9, true);
        ASSERT_EQ(vector.GetCapacity(), 9u);
        vector.Reserve(c.request, c.exact);
        EXPECT_EQ(vector.GetCapacity(), c.expected) << c.request << (c.exact ? " exact" : "");
    }
}

TEST(BaseSacVectorTest, InsertOpensTheGapAndAnswersTheLastInsertedElement)
{
    const LiveElements live;
    CheckInsertCases<ObjectElements>();
    CheckInsertCases<RawElements>();
    EXPECT_EQ(live.Count(), 0);
}

TEST(BaseSacVectorTest, EraseClosesTheGapAndAnswersTheFollowingElement)
{
    const LiveElements live;
    CheckEraseCases<ObjectElements>();
    CheckEraseCases<RawElements>();
    EXPECT_EQ(live.Count(), 0);
}

TEST(BaseSacVectorTest, PositionsOutsideTheVectorAreReportedAndChangeNothing)
{
    MemorySystemScope memory;
    auto vector = MakeVector<ObjectElements>({0, 1, 2});
    vector.Reserve(8, true); // End() + 1 stays inside the block
    ObjectElements::Vector other = MakeVector<ObjectElements>({7});
    RecordingAssertHandler asserts;

    EXPECT_EQ(vector.Insert(other.Begin(), CountedElement(5)), vector.End());
    EXPECT_EQ(vector.Erase(vector.End() + 1, 1), vector.End());
    EXPECT_EQ(ContentsOf<ObjectElements>(vector), (std::vector<int>{0, 1, 2}));
    ASSERT_EQ(asserts.Count(), 2u);
    for (const VimbleTest::AssertRecord& record : asserts.Records())
    {
        EXPECT_EQ(record.condition, "cond");
        EXPECT_EQ(record.message, "Must be within the vector");
        EXPECT_EQ(record.line, 81u);
    }
}

TEST(BaseSacVectorTest, IndexOnAnEmptyVectorReportsEmptyThenOutOfBound)
{
    MemorySystemScope memory;
    ObjectElements::Vector vector;
    RecordingAssertHandler asserts;
    CountedElement& element = vector[0];
    EXPECT_EQ(element.Value(), 0);
    ASSERT_EQ(asserts.Count(), 2u);
    EXPECT_EQ(asserts.Records()[0].message, "Container is empty");
    EXPECT_EQ(asserts.Records()[1].message, "Index out of bound");

    asserts.Clear();
    vector.PushBack(CountedElement(4));
    vector[1] = CountedElement(8); // lands in the spare element
    EXPECT_EQ(vector[0].Value(), 4);
    EXPECT_EQ(vector.Size(), 1u);
    ASSERT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(asserts.Records()[0].message, "Index out of bound");
}

TEST(BaseSacVectorTest, ResizeReservesExactlyAndResizeToZeroGivesTheBlockBack)
{
    const LiveElements live;
    MemorySystemScope memory;
    {
        RecordingMemoryHook hook;
        ObjectElements::Vector never;
        never.Resize(0);
        EXPECT_TRUE(hook.Calls().empty());
    }

    auto objects = MakeVector<ObjectElements>({1, 2, 3});
    ASSERT_EQ(objects.GetCapacity(), 3u);
    objects.Resize(7);
    EXPECT_EQ(objects.GetCapacity(), 7u);
    EXPECT_EQ(ContentsOf<ObjectElements>(objects), (std::vector<int>{1, 2, 3, 0, 0, 0, 0}));
    objects.Resize(2);
    EXPECT_EQ(ContentsOf<ObjectElements>(objects), (std::vector<int>{1, 2}));
    EXPECT_EQ(objects.GetCapacity(), 7u);
    EXPECT_EQ(live.Count(), 2);
    objects.Resize(0);
    EXPECT_EQ(objects.GetCapacity(), 0u);
    EXPECT_EQ(objects.Begin(), nullptr);
    EXPECT_EQ(live.Count(), 0);

    auto pointers = MakeVector<RawElements>({1, 2});
    pointers.Resize(4);
    EXPECT_EQ(ContentsOf<RawElements>(pointers), (std::vector<int>{1, 2, -1, -1})); // zero-filled
    EXPECT_EQ(pointers.GetCapacity(), 4u);
    pointers.Resize(0);
    EXPECT_EQ(pointers.GetCapacity(), 0u);
}

TEST(BaseSacVectorTest, CopyHoldsTheVectorItemTagAndAssignmentTakesTheOthersCapacity)
{
    const LiveElements live;
    MemorySystemScope memory;
    ObjectElements::Vector source("Test::Source");
    source.Reserve(9, true);
    for (int value = 0; value < 5; ++value)
        source.PushBack(CountedElement(value));

    RecordingMemoryHook hook;
    ObjectElements::Vector copy(source);
    EXPECT_STREQ(copy.GetTag(), "Vimble::BaseSacVectorItem");
    ASSERT_EQ(hook.Calls().size(), 1u);
    EXPECT_EQ(hook.Calls()[0].tag, "Vimble::BaseSacVectorItem");

    ObjectElements::Vector target;
    target = source;
    EXPECT_EQ(target.GetCapacity(), 9u);
    EXPECT_EQ(target.Size(), 5u);
    EXPECT_EQ(ContentsOf<ObjectElements>(target), (std::vector<int>{0, 1, 2, 3, 4}));

    target = target;
    EXPECT_EQ(target.Size(), 5u);

    auto longer = MakeVector<ObjectElements>({5, 6, 7, 8, 9, 10, 11});
    target = longer; // the block of 9 holds the 7 elements: no new block
    EXPECT_EQ(target.GetCapacity(), 9u);
    EXPECT_EQ(ContentsOf<ObjectElements>(target), (std::vector<int>{5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(live.Count(), 5 + 5 + 7 + 7);
}

TEST(BaseSacVectorTest, InsertingItsOwnElementCopiesItBeforeTheBlockMoves)
{
    MemorySystemScope memory;
    auto full = MakeVector<ObjectElements>({0, 1, 2});
    ASSERT_EQ(full.Size(), full.GetCapacity());
    full.PushBack(full[0]); // the block is replaced while the value is read
    full.Insert(full.Begin(), 2, full[3]);
    EXPECT_EQ(ContentsOf<ObjectElements>(full), (std::vector<int>{0, 0, 0, 1, 2, 0}));

    auto spare = MakeVector<ObjectElements>({0, 1, 2, 3});
    spare.Reserve(10, true);
    spare.Insert(spare.Begin() + 1, 1, spare[2]); // the element moves inside the block
    EXPECT_EQ(ContentsOf<ObjectElements>(spare), (std::vector<int>{0, 2, 1, 2, 3}));
}

TEST(BaseSacVectorTest, AFailedAllocationIsReportedAndLeavesTheVectorUnchanged)
{
    const LiveElements live;
    MemorySystemScope memory;
    RecordingAllocator failing;
    auto vector = MakeVector<ObjectElements>({0, 1, 2});
    vector.GetInterface().SetAllocator(&failing);
    failing.FailNext(3);
    RecordingAssertHandler asserts;
    vector.PushBack(CountedElement(3));
    vector.Insert(vector.Begin(), 1, CountedElement(4));
    vector.Resize(10);
    EXPECT_EQ(ContentsOf<ObjectElements>(vector), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(vector.GetCapacity(), 3u);
    ASSERT_EQ(asserts.Count(), 3u);
    for (const VimbleTest::AssertRecord& record : asserts.Records())
        EXPECT_EQ(record.message, "Allocation failed");
    EXPECT_EQ(live.Count(), 3);
}

TEST(BaseSacVectorTest, ASizeBeyondThirtyTwoBitsFailsWithoutReachingTheAllocator)
{
    MemorySystemScope memory;
    auto vector = MakeVector<ObjectElements>({0, 1});
    RecordingMemoryHook hook;
    RecordingAssertHandler asserts;

    vector.Reserve(0xFFFFFFFFu);                                   // count x size overflows
    vector.Insert(vector.Begin(), 0xFFFFFFFFu, CountedElement(7)); // size + count overflows
    vector.Resize(0x20000000u);                                    // 512 MB of 8-byte elements
    EXPECT_EQ(ContentsOf<ObjectElements>(vector), (std::vector<int>{0, 1}));
    EXPECT_EQ(vector.GetCapacity(), 2u);
    EXPECT_TRUE(hook.Calls().empty());
    ASSERT_EQ(asserts.Count(), 3u);
    for (const VimbleTest::AssertRecord& record : asserts.Records())
        EXPECT_EQ(record.message, "Allocation failed");
}

TEST(BaseSacVectorTest, GrowAndShrinkReportAPositionBeyondTheSize)
{
    struct Case
    {
        const char* name;
        void (*run)();
        const char* expected;
    };
    const Case cases[] = {
        {"object Grow",
         []
         {
             ObjectElements::Vector vector;
             EXPECT_FALSE(vector.Grow(4, 1, false));
         },
         "Starting position of Grow() must be lower or equal to the container size"},
        {"raw Grow",
         []
         {
             RawElements::Vector vector;
             EXPECT_FALSE(vector.Grow(4, 1, false));
         },
         "Starting position of Grow must be lower or equal to the container size"},
        {"Shrink",
         []
         {
             ObjectElements::Vector vector;
             vector.Shrink(0, 1);
         },
         "Starting position for Shrink() must be lower or equal to the container size"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MemorySystemScope memory;
        RecordingAssertHandler asserts;
        c.run();
        ASSERT_EQ(asserts.Count(), 1u);
        EXPECT_EQ(asserts.Records()[0].message, c.expected);
    }
}

TEST(BaseSacVectorTest, PopBackKeepsTheBlockAndAnswersFalseWhenEmpty)
{
    const LiveElements live;
    MemorySystemScope memory;
    auto vector = MakeVector<ObjectElements>({0, 1});
    EXPECT_TRUE(vector.PopBack());
    EXPECT_TRUE(vector.PopBack());
    EXPECT_FALSE(vector.PopBack());
    EXPECT_EQ(vector.GetCapacity(), 2u);
    EXPECT_EQ(live.Count(), 0);
}

TEST(BaseSacVectorTest, ReverseIterationRunsFromTheLastElementToTheFirst)
{
    MemorySystemScope memory;
    const auto vector = MakeVector<ObjectElements>({0, 1, 2});
    std::vector<int> values;
    for (auto it = vector.RBegin(); it != vector.REnd(); ++it)
        values.push_back(it->Value());
    EXPECT_EQ(values, (std::vector<int>{2, 1, 0}));
    const ObjectElements::Vector empty;
    EXPECT_EQ(empty.RBegin(), empty.REnd());
}

TEST(BaseSacVectorTest, AVectorWithoutTagMarkerAllocatesUntagged)
{
    MemorySystemScope memory;
    RecordingMemoryHook hook;
    BaseSacVector<int, VimbleDefaultContainerInterface, TagMarker<0>> vector("Test::Dropped");
    vector.PushBack(1);
    EXPECT_EQ(vector.GetTag(), nullptr);
    ASSERT_EQ(hook.Calls().size(), 1u);
    EXPECT_EQ(hook.Calls()[0].tag, "(null)");
}

TEST(BaseSacVectorTest, TheStandaloneInterfaceServesStorageWithoutTheMemorySystem)
{
    BaseSacVector<CountedElement, ContainerInterface> vector;
    for (int value = 0; value < 20; ++value)
        vector.PushBack(CountedElement(value));
    vector.Erase(vector.Begin(), 10);
    EXPECT_EQ(vector.Size(), 10u);
    EXPECT_EQ(vector[0].Value(), 10);
    EXPECT_EQ(vector.GetCapacity(), 28u);
}
