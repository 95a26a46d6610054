#include "vimble/container/VimbleDefaultContainerInterface.h"

#include "support/ConsoleCapture.h"
#include "support/MemorySystemScope.h"
#include "support/RecordingAllocator.h"
#include "support/RecordingAssertHandler.h"
#include "support/RecordingMemoryHook.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace Vimble;
using VimbleTest::MemorySystemScope;
using VimbleTest::RecordingAllocator;
using VimbleTest::RecordingAssertHandler;
using VimbleTest::RecordingMemoryHook;

namespace
{
struct alignas(16) Wide
{
    U8 m_Bytes[48];
};
} // namespace

TEST(VimbleDefaultContainerInterfaceTest, AllocateAsksTheMemorySystemForTypedStorage)
{
    MemorySystemScope memory;
    VimbleDefaultContainerInterface containerInterface;
    EXPECT_EQ(containerInterface.GetAllocator(), memory.Default());
    RecordingMemoryHook hook;
    const int parent = 0;

    EXPECT_EQ(containerInterface.Allocate<Wide>(0, &parent, "Test::Tag"), nullptr);
    EXPECT_TRUE(hook.Calls().empty());

    Wide* const block = containerInterface.Allocate<Wide>(3, &parent, "Test::Tag");
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % 16, 0u);
    containerInterface.Free(block);
    ASSERT_EQ(hook.Calls().size(), 2u);
    const VimbleTest::HookCall& alloc = hook.Calls()[0];
    EXPECT_EQ(alloc.kind, VIMBLE_MEMOP_ALLOC);
    EXPECT_EQ(alloc.size, 3 * sizeof(Wide));
    EXPECT_EQ(alloc.alignment, 16u);
    EXPECT_EQ(alloc.allocator, memory.Default());
    EXPECT_EQ(alloc.parent, &parent);
    EXPECT_EQ(alloc.tag, "Test::Tag");
    EXPECT_EQ(alloc.objectType, "T");
    EXPECT_EQ(alloc.line, 59u);
    EXPECT_EQ(alloc.file, "framework/vimble/inc/vimble/container/VimbleDefaultContainerInterface.h");
    const VimbleTest::HookCall& free = hook.Calls()[1];
    EXPECT_EQ(free.kind, VIMBLE_MEMOP_FREE);
    EXPECT_EQ(free.pointer, block);
    EXPECT_EQ(free.allocator, memory.Default());
    EXPECT_EQ(free.line, 68u);

    containerInterface.Free<int>(nullptr);
    EXPECT_EQ(hook.Calls().size(), 2u);
}

TEST(VimbleDefaultContainerInterfaceTest, AnotherAllocatorMakesFreeFindEachBlocksOwner)
{
    MemorySystemScope memory;
    RecordingAllocator other;
    const std::uintptr_t run = reinterpret_cast<std::uintptr_t>(Vimble::MemSysPage::GetArenaBase()) + 0x20000000;
    ASSERT_TRUE(memory.Marker().MarkRun(reinterpret_cast<void*>(run), VIMBLE_HW_MEM_PAGE_SIZE, other));
    other.AnswerWith(reinterpret_cast<void*>(run + 64));

    VimbleDefaultContainerInterface containerInterface;
    int* const before = containerInterface.Allocate<int>(4, nullptr, nullptr);
    containerInterface.SetAllocator(memory.Default());
    EXPECT_TRUE(containerInterface.IsAllocatorUnchanged());
    containerInterface.SetAllocator(&other);
    EXPECT_FALSE(containerInterface.IsAllocatorUnchanged());
    int* const after = containerInterface.Allocate<int>(4, nullptr, nullptr);
    EXPECT_EQ(after, reinterpret_cast<int*>(run + 64));

    RecordingMemoryHook hook;
    containerInterface.Free(before);
    containerInterface.Free(after);
    ASSERT_EQ(hook.Calls().size(), 2u);
    EXPECT_EQ(hook.Calls()[0].allocator, memory.Default());
    EXPECT_EQ(hook.Calls()[0].line, 72u);
    EXPECT_EQ(hook.Calls()[1].allocator, &other);
    EXPECT_EQ(hook.Calls()[1].line, 72u);
    EXPECT_EQ(memory.Marker().ClearRun(reinterpret_cast<void*>(run), 0, other), VIMBLE_HW_MEM_PAGE_SIZE);
}

TEST(VimbleDefaultContainerInterfaceTest, AssertReportsCondWithTheMessageAndGoesOn)
{
    struct Case
    {
        const char* message;
        const char* expected;
    };
    const Case cases[] = {{nullptr, ""}, {"Allocation failed", "Allocation failed"}};
    for (const Case& c : cases)
    {
        RecordingAssertHandler asserts;
        const VimbleTest::ConsoleCapture console;
        VimbleDefaultContainerInterface::Assert(true, c.message);
        EXPECT_EQ(asserts.Count(), 0u);
        VimbleDefaultContainerInterface::Assert(false, c.message);
        ASSERT_EQ(asserts.Count(), 1u);
        EXPECT_EQ(asserts.Records()[0].condition, "cond");
        EXPECT_EQ(asserts.Records()[0].message, c.expected);
        EXPECT_EQ(asserts.Records()[0].file, "framework/vimble/inc/vimble/container/VimbleDefaultContainerInterface.h");
        EXPECT_EQ(asserts.Records()[0].line, 81u);
        // The default channel mask leaves the critical channel off: nothing is printed.
        EXPECT_TRUE(console.Lines().empty());
    }
}
