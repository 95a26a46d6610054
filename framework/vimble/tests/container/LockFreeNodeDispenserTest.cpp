#include "vimble/container/LockFreeNodeDispenser.h"

#include "support/MemorySystemScope.h"
#include "support/RecordingAllocator.h"
#include "support/RecordingAssertHandler.h"
#include "support/RecordingMemoryHook.h"

#include <gtest/gtest.h>

#include <latch>
#include <set>
#include <string>
#include <thread>
#include <vector>

using namespace Vimble;
using VimbleTest::MemorySystemScope;
using VimbleTest::RecordingAllocator;
using VimbleTest::RecordingAssertHandler;
using VimbleTest::RecordingMemoryHook;

namespace
{
using Dispenser = LockFreeNodeDispenser<U64>;
using Node = Dispenser::Node;

const std::vector<std::string> TooSmall{" / Pre-allocated dispenser setting too small"};
const std::vector<std::string> StillLinked{"IsUnlinked(node) / A node still linked can't be freed"};
} // namespace

TEST(LockFreeNodeDispenserTest, PreAllocatedNodesComeInArrayOrderUpToTheHardLimit)
{
    MemorySystemScope memory;
    Dispenser dispenser(3);
    EXPECT_TRUE(dispenser.IsPreAllocated());
    EXPECT_EQ(dispenser.GetFreeCount(), 3);

    Node* const first = dispenser.Alloc();
    Node* const second = dispenser.Alloc();
    Node* const third = dispenser.Alloc();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(third, first + 2);
    EXPECT_EQ(third->m_pNext, nullptr);
    EXPECT_EQ(dispenser.GetFreeCount(), 0);
    {
        RecordingAssertHandler recorder;
        EXPECT_EQ(dispenser.Alloc(), nullptr);
        EXPECT_EQ(recorder.ConditionsAndMessages(), TooSmall);
    }

    dispenser.Free(second);
    EXPECT_EQ(dispenser.Alloc(), second);
    for (Node* node : {first, second, third})
        dispenser.Free(node);
    EXPECT_EQ(dispenser.GetFreeCount(), 3);
}

TEST(LockFreeNodeDispenserTest, WithoutPreAllocationANodeIsMadeOnlyWhenNoneIsFree)
{
    MemorySystemScope memory;
    RecordingMemoryHook hook;
    {
        Dispenser dispenser;
        EXPECT_FALSE(dispenser.IsPreAllocated());
        EXPECT_TRUE(hook.Calls().empty());

        Node* const node = dispenser.Alloc();
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->m_pNext, nullptr);
        ASSERT_EQ(hook.Calls().size(), 1u);
        EXPECT_EQ(hook.Calls()[0].tag, "Vimble::Lockfree node dispenser");
        EXPECT_EQ(hook.Calls()[0].objectType, "LockFreeNode<T>");
        EXPECT_EQ(hook.Calls()[0].size, sizeof(Node));

        dispenser.Free(node);
        EXPECT_EQ(dispenser.GetFreeCount(), 1);
        EXPECT_EQ(dispenser.Alloc(), node);
        EXPECT_EQ(hook.Calls().size(), 1u);
        Node* const other = dispenser.Alloc();
        EXPECT_NE(other, node);
        EXPECT_EQ(hook.Calls().size(), 2u);
        dispenser.Free(node);
        dispenser.Free(other);
    }
    // The destruction gave both nodes back.
    ASSERT_EQ(hook.Calls().size(), 4u);
    EXPECT_EQ(hook.Calls()[2].slot, "Free");
    EXPECT_EQ(hook.Calls()[3].slot, "Free");
}

TEST(LockFreeNodeDispenserTest, AFailedNodeAllocationAnswersNull)
{
    MemorySystemScope memory;
    RecordingAllocator failing;
    Dispenser dispenser(0, &failing);
    EXPECT_EQ(dispenser.GetAllocator(), &failing);
    failing.FailNext(1);
    EXPECT_EQ(dispenser.Alloc(), nullptr);
    EXPECT_EQ(dispenser.GetFreeCount(), 0);
}

TEST(LockFreeNodeDispenserTest, TheDispenserOfATypeIsTheOnlyOne)
{
    MemorySystemScope memory;
    EXPECT_EQ(Dispenser::GetGlobal(), nullptr);
    {
        Dispenser first;
        EXPECT_EQ(Dispenser::GetGlobal(), &first);
        {
            RecordingAssertHandler recorder;
            Dispenser second;
            EXPECT_EQ(recorder.ConditionsAndMessages(),
                      (std::vector<std::string>{"global == 0 / Only one lock-free node dispenser may exist"}));
            EXPECT_EQ(Dispenser::GetGlobal(), &first);
        }
        EXPECT_EQ(Dispenser::GetGlobal(), &first);
    }
    EXPECT_EQ(Dispenser::GetGlobal(), nullptr);
}

TEST(LockFreeNodeDispenserTest, ANodeStillLinkedIsRefused)
{
    MemorySystemScope memory;
    Dispenser dispenser(2);
    Node* const first = dispenser.Alloc();
    Node* const second = dispenser.Alloc();
    first->m_pNext = second;
    {
        RecordingAssertHandler recorder;
        dispenser.Free(first);
        EXPECT_EQ(recorder.ConditionsAndMessages(), StillLinked);
    }
    EXPECT_EQ(dispenser.GetFreeCount(), 0);
    first->m_pNext = nullptr;
    dispenser.Free(first);
    dispenser.Free(second);
    EXPECT_EQ(dispenser.GetFreeCount(), 2);
}

// A free node always links to another free node or to the end mark, so a
// second free of any of them is seen, the deepest one included.
TEST(LockFreeNodeDispenserTest, ANodeFreedTwiceIsRefused)
{
    struct Case
    {
        U32 preAllocated;
    };
    for (const Case c : {Case{0}, Case{2}})
    {
        SCOPED_TRACE(c.preAllocated);
        MemorySystemScope memory;
        Dispenser dispenser(c.preAllocated);
        Node* const deepest = dispenser.Alloc();
        Node* const top = dispenser.Alloc();
        dispenser.Free(deepest);
        dispenser.Free(top);
        {
            RecordingAssertHandler recorder;
            dispenser.Free(deepest);
            dispenser.Free(top);
            EXPECT_EQ(recorder.Count(), 2u);
            EXPECT_TRUE(recorder.Saw("IsUnlinked(node)"));
        }
        EXPECT_EQ(dispenser.GetFreeCount(), 2);
        EXPECT_EQ(dispenser.Alloc(), top);
        EXPECT_EQ(dispenser.Alloc(), deepest);
        dispenser.Free(top);
        dispenser.Free(deepest);
    }
}

TEST(LockFreeNodeDispenserTest, APreAllocatedDispenserRefusesANodeOfItsOwn)
{
    MemorySystemScope memory;
    Dispenser dispenser(1);
    Node foreign;
    {
        RecordingAssertHandler recorder;
        dispenser.Free(&foreign);
        EXPECT_EQ(recorder.ConditionsAndMessages(),
                  (std::vector<std::string>{"IsArrayNode(node) / The node doesn't come from this dispenser"}));
    }
    EXPECT_EQ(dispenser.GetFreeCount(), 1);
}

// Each thread takes up to three nodes at a time, marks them and checks its
// marks before giving them back: a node handed to two threads at once would
// show. In the end every node is free again.
TEST(LockFreeNodeDispenserTest, ThreadsTakeAndGiveBackNodesWithoutLosingOrSharingOne)
{
    MemorySystemScope memory;
    constexpr U32 ThreadCount = 8;
    constexpr U32 Rounds = 100000;
    constexpr U32 MostHeld = 3;
    Dispenser dispenser(ThreadCount * MostHeld);

    std::latch start(ThreadCount);
    std::vector<std::thread> threads;
    std::vector<U32> sharedNodes(ThreadCount, 0);
    for (U32 thread = 0; thread < ThreadCount; ++thread)
        threads.emplace_back(
            [&, thread]
            {
                start.arrive_and_wait();
                Node* held[MostHeld] = {};
                for (U32 round = 0; round < Rounds; ++round)
                {
                    const U64 mark = (U64{thread} << 32) | round;
                    U32 count = 0;
                    for (; count < 1 + round % MostHeld; ++count)
                    {
                        held[count] = dispenser.Alloc();
                        if (!held[count])
                            break; // reported: the nodes ran out
                        held[count]->m_Value = mark + count;
                    }
                    for (U32 index = 0; index < count; ++index)
                    {
                        sharedNodes[thread] += held[index]->m_Value != mark + index;
                        dispenser.Free(held[index]);
                    }
                }
            });
    for (std::thread& thread : threads)
        thread.join();

    EXPECT_EQ(sharedNodes, std::vector<U32>(ThreadCount, 0));
    EXPECT_EQ(dispenser.GetFreeCount(), static_cast<S32>(ThreadCount * MostHeld));
    std::set<Node*> nodes;
    for (U32 index = 0; index < ThreadCount * MostHeld; ++index)
        nodes.insert(dispenser.Alloc());
    EXPECT_EQ(nodes.size(), ThreadCount * MostHeld);
    EXPECT_EQ(nodes.count(nullptr), 0u);
    for (Node* node : nodes)
        dispenser.Free(node);
}
