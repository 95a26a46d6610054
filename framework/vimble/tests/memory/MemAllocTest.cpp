#include "vimble/memory/MemAlloc.h"

#include "vimble/memory/MemAllocHelper.h"
#include "vimble/memory/MemOutOfMemory.h"

#include "support/MemorySystemScope.h"
#include "support/RecordingAllocator.h"
#include "support/RecordingAssertHandler.h"
#include "support/RecordingMemoryHook.h"

#include <gtest/gtest.h>

#include <cstring>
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
bool EndsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

std::vector<int> g_Events; // construction (+index) and destruction (-index) order

struct Tracked
{
    Tracked() : m_Index(ms_Next++) { g_Events.push_back(m_Index); }
    ~Tracked() { g_Events.push_back(-m_Index); }

    static int ms_Next;
    int m_Index;
};
int Tracked::ms_Next = 1;

struct Left
{
    virtual ~Left() = default;
    int m_Left = 1;
};
struct Right
{
    virtual ~Right() = default;
    int m_Right = 2;
};
struct Both : Left, Right
{
    explicit Both(bool* destroyed) : m_pDestroyed(destroyed) {}
    ~Both() override { *m_pDestroyed = true; }
    bool* m_pDestroyed;
};
} // namespace

TEST(MemAllocTest, AllocationCarriesItsParametersDownTheHooksToTheAllocator)
{
    struct Case
    {
        U32 alignment;
        const char* slot;
    };
    const Case cases[] = {{1, "Alloc"}, {8, "Alloc"}, {16, "AllocAligned"}, {4096, "AllocAligned"}};

    MemorySystemScope memory;
    RecordingAllocator allocator;
    RecordingMemoryHook hook;
    const int parent = 0;
    for (const Case& c : cases)
    {
        void* const block = MemAllocAligned(VIMBLE_MEMOP_NEW, 24, c.alignment, &allocator, &parent, "Test::Tag",
                                            "Test::Type", 42, "caller.cpp");
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(VIMBLE_PTR_TO_ADDR(block) % c.alignment, 0u);

        const VimbleTest::HookCall& call = hook.Calls().back();
        EXPECT_EQ(call.slot, c.slot) << c.alignment;
        EXPECT_EQ(call.kind, VIMBLE_MEMOP_NEW);
        EXPECT_EQ(call.size, 24u);
        EXPECT_EQ(call.alignment, call.slot == "Alloc" ? 0u : c.alignment);
        EXPECT_EQ(call.allocator, &allocator);
        EXPECT_EQ(call.parent, &parent);
        EXPECT_EQ(call.tag, "Test::Tag");
        EXPECT_EQ(call.objectType, "Test::Type");
        EXPECT_EQ(call.line, 42u);
        EXPECT_EQ(call.file, "caller.cpp");

        EXPECT_EQ(allocator.Calls().back().operation, c.slot);
        EXPECT_EQ(allocator.Calls().back().size, 24u);
        MemFreeWithAllocator(VIMBLE_MEMOP_DELETE, block, &allocator, 43, "caller.cpp");
        EXPECT_EQ(allocator.Calls().back().operation, "Free");
        EXPECT_EQ(allocator.Calls().back().pointer, block);
    }
}

TEST(MemAllocTest, NewAndDeleteMacrosNameTheTypeLineAndFile)
{
    MemorySystemScope memory;
    RecordingMemoryHook hook;
    bool destroyed = false;
    const U32 line = __LINE__ + 1;
    Both* const object = VIMBLE_NEW(MemDefaultAllocator::GetInstance(), "Test::Both", Both, &destroyed);
    ASSERT_NE(object, nullptr);
    ASSERT_EQ(hook.Calls().size(), 1u);
    EXPECT_EQ(hook.Calls()[0].kind, VIMBLE_MEMOP_NEW);
    EXPECT_EQ(hook.Calls()[0].size, sizeof(Both));
    EXPECT_EQ(hook.Calls()[0].tag, "Test::Both");
    EXPECT_EQ(hook.Calls()[0].objectType, "Both");
    EXPECT_EQ(hook.Calls()[0].line, line);
    EXPECT_TRUE(EndsWith(hook.Calls()[0].file, "MemAllocTest.cpp"));

    // Deleted through its second base: the whole block goes back.
    Right* const asRight = object;
    ASSERT_NE(static_cast<void*>(asRight), static_cast<void*>(object));
    VIMBLE_DELETE(asRight);
    EXPECT_TRUE(destroyed);
    ASSERT_EQ(hook.Calls().size(), 2u);
    EXPECT_EQ(hook.Calls()[1].slot, "Free");
    EXPECT_EQ(hook.Calls()[1].kind, VIMBLE_MEMOP_DELETE);
    EXPECT_EQ(hook.Calls()[1].pointer, static_cast<void*>(object));
    EXPECT_EQ(hook.Calls()[1].allocator, MemDefaultAllocator::GetInstance());
}

TEST(MemAllocTest, EmptyAndOversizedRequestsAnswerNullWithoutAnyCall)
{
    MemorySystemScope memory;
    RecordingAllocator allocator;
    RecordingMemoryHook hook;
    struct Case
    {
        const char* name;
        void* result;
    };
    const Case cases[] = {
        {"bytes, count 0", MemAllocBytes(VIMBLE_MEMOP_ALLOC, 0, &allocator, nullptr, "t", "U8", 1, "f", 16)},
        {"bytes, count + extra past 32 bits",
         MemAllocBytes(VIMBLE_MEMOP_ALLOC, 0xFFFFFFF0u, &allocator, nullptr, "t", "U8", 1, "f", 0x10)},
        {"typed, count 0", MemAllocTyped<U64>(VIMBLE_MEMOP_NEW_ARRAY, 0, &allocator, nullptr, "t", "U64", 1, "f")},
        {"typed, count x size past 32 bits",
         MemAllocTyped<U64>(VIMBLE_MEMOP_NEW_ARRAY, 0x20000000u, &allocator, nullptr, "t", "U64", 1, "f")},
        {"typed, extra past 32 bits",
         MemAllocTyped<U32>(VIMBLE_MEMOP_NEW_ARRAY, 0x3FFFFFFFu, &allocator, nullptr, "t", "U32", 1, "f", 4)},
        {"typed aligned, count x size past 32 bits",
         MemAllocTypedAligned<U64>(VIMBLE_MEMOP_NEW_ARRAY, 0x80000000u, 128, &allocator, nullptr, "t", "U64", 1, "f")},
        {"object array, count + header past 32 bits",
         MemNewObjectArray<U64>(0x1FFFFFFFu, &allocator, nullptr, "t", "U64", 1, "f")},
        {"object array, count 0", MemNewObjectArray<Tracked>(0, &allocator, nullptr, "t", "Tracked", 1, "f")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.result, nullptr) << c.name;
    EXPECT_TRUE(hook.Calls().empty());
    EXPECT_TRUE(allocator.Calls().empty());
}

TEST(MemAllocTest, AlignedAllocationsOfTheDefaultAllocatorHonourTheirAlignment)
{
    MemorySystemScope memory;
    MemInterface* const heap = MemDefaultAllocator::GetInstance();
    for (const U32 alignment : {1u, 2u, 4u, 8u, 16u, 32u, 64u, 128u, 256u, 4096u})
    {
        for (const U32 size : {1u, 7u, 100u, 5000u})
        {
            void* const block =
                MemAllocAligned(VIMBLE_MEMOP_ALLOC, size, alignment, heap, nullptr, "t", nullptr, __LINE__, __FILE__);
            ASSERT_NE(block, nullptr);
            EXPECT_EQ(VIMBLE_PTR_TO_ADDR(block) % alignment, 0u) << alignment << " " << size;
            std::memset(block, 0xAB, size);
            VIMBLE_FREE(block);
        }
    }
    U64* const buffer =
        MemAllocTypedAligned<U64>(VIMBLE_MEMOP_NEW_ARRAY, 4, 8, heap, nullptr, "t", "U64", __LINE__, __FILE__);
    ASSERT_NE(buffer, nullptr);
    MemDeleteArray(buffer, __LINE__, __FILE__);
}

TEST(MemAllocTest, TypedAlignedAllocationAlwaysTakesTheAlignedSlot)
{
    MemorySystemScope memory;
    RecordingAllocator allocator;
    RecordingMemoryHook hook;
    U8* const buffer =
        MemAllocTypedAligned<U8>(VIMBLE_MEMOP_NEW_ARRAY, 10, 4, &allocator, nullptr, "t", "U8", __LINE__, __FILE__);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(hook.Calls().back().slot, "AllocAligned");
    EXPECT_EQ(hook.Calls().back().alignment, 4u);
}

TEST(MemAllocTest, AlignmentThatIsNoPowerOfTwoIsRefused)
{
    MemorySystemScope memory;
    RecordingMemoryHook hook;
    RecordingAssertHandler recorder;
    for (const U32 alignment : {0u, 3u, 24u})
        EXPECT_EQ(MemAllocAligned(VIMBLE_MEMOP_ALLOC, 8, alignment, MemDefaultAllocator::GetInstance(), nullptr, "t",
                                  nullptr, 1, "f"),
                  nullptr);
    EXPECT_EQ(recorder.Count(), 3u);
    EXPECT_TRUE(hook.Calls().empty());
}

TEST(MemAllocTest, MisalignedResultIsReportedAndStillReturned)
{
    MemorySystemScope memory;
    RecordingAllocator allocator;
    void* const misaligned = reinterpret_cast<void*>(std::uintptr_t{0x1004});
    allocator.AnswerWith(misaligned);
    RecordingAssertHandler recorder;
    EXPECT_EQ(MemAllocAligned(VIMBLE_MEMOP_ALLOC, 8, 16, &allocator, nullptr, "t", nullptr, 1, "f"), misaligned);
    ASSERT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(recorder.Records()[0].condition, "(VIMBLE_PTR_TO_ADDR(obj) % Alignment) == 0");
}

namespace
{
bool g_RetryAnswer = false;
U32 g_RetryCalls = 0;
bool CountingRetry(U32, const void*, const char*, const char*)
{
    ++g_RetryCalls;
    return g_RetryAnswer;
}
U32 g_Notifications = 0;
void CountingNotification(U32, const void*, const char*, const char*)
{
    ++g_Notifications;
}
} // namespace

TEST(MemAllocTest, FailedAllocationConsultsTheOutOfMemoryHandlerOnce)
{
    struct Case
    {
        U32 kindMask;
        bool retry;
        size_t expectedAttempts;
        U32 expectedHandlerCalls;
    };
    const Case cases[] = {
        {VIMBLE_OOM_HEAP_ALLOCATION, true, 2, 1},
        {VIMBLE_OOM_HEAP_ALLOCATION, false, 1, 1},
        {VIMBLE_OOM_PAGE_REQUEST, true, 1, 0},
        {0, true, 1, 0},
    };
    MemorySystemScope memory;
    const OutOfMemoryRetryCallback previous = SetOutOfMemoryRetryCallback(&CountingRetry, false);
    for (const Case& c : cases)
    {
        RecordingAllocator allocator;
        allocator.FailNext(5);
        SetOutOfMemoryKindMask(c.kindMask);
        g_RetryAnswer = c.retry;
        g_RetryCalls = 0;
        EXPECT_EQ(MemAllocAligned(VIMBLE_MEMOP_ALLOC, 64, 4, &allocator, nullptr, "t", nullptr, 1, "f"), nullptr);
        EXPECT_EQ(allocator.Calls().size(), c.expectedAttempts) << c.kindMask << " " << c.retry;
        EXPECT_EQ(g_RetryCalls, c.expectedHandlerCalls) << c.kindMask << " " << c.retry;
    }

    // A notification is told of the failure and never retries.
    SetOutOfMemoryKindMask(VIMBLE_OOM_HEAP_ALLOCATION);
    SetOutOfMemoryNotification(&CountingNotification);
    RecordingAllocator allocator;
    allocator.FailNext(1);
    EXPECT_EQ(MemAllocAligned(VIMBLE_MEMOP_ALLOC, 64, 4, &allocator, nullptr, "t", nullptr, 1, "f"), nullptr);
    EXPECT_EQ(g_Notifications, 1u);
    EXPECT_EQ(allocator.Calls().size(), 1u);

    SetOutOfMemoryKindMask(0);
    SetOutOfMemoryRetryCallback(previous, false);
}

TEST(MemAllocTest, RetryCallbackKeptWhenAskedToKeepIt)
{
    const OutOfMemoryRetryCallback previous = SetOutOfMemoryRetryCallback(&CountingRetry, false);
    EXPECT_EQ(previous, &DefaultOutOfMemoryCallback);
    EXPECT_EQ(SetOutOfMemoryRetryCallback(&DefaultOutOfMemoryCallback, true), &CountingRetry);
    EXPECT_EQ(SetOutOfMemoryRetryCallback(previous, false), &CountingRetry);
}

TEST(MemAllocTest, FreeByPointerReachesTheAllocatorThatMarkedThePage)
{
    MemorySystemScope memory;
    RecordingAllocator owner;
    RecordingMemoryHook hook;
    // Marking an address of the page arena never touches its memory.
    const std::uintptr_t run = reinterpret_cast<std::uintptr_t>(Vimble::MemSysPage::GetArenaBase()) + 0x20000000;
    ASSERT_TRUE(memory.Marker().MarkRun(reinterpret_cast<void*>(run), 2 * VIMBLE_HW_MEM_PAGE_SIZE, owner));

    void* const block = reinterpret_cast<void*>(run + VIMBLE_HW_MEM_PAGE_SIZE + 32);
    MemFree(VIMBLE_MEMOP_FREE, block, 77, "caller.cpp");
    ASSERT_EQ(hook.Calls().size(), 1u);
    EXPECT_EQ(hook.Calls()[0].kind, VIMBLE_MEMOP_FREE);
    EXPECT_EQ(hook.Calls()[0].allocator, &owner);
    EXPECT_EQ(hook.Calls()[0].line, 77u);
    ASSERT_EQ(owner.Calls().size(), 1u);
    EXPECT_EQ(owner.Calls()[0].operation, "Free");
    EXPECT_EQ(owner.Calls()[0].pointer, block);
    EXPECT_EQ(memory.Marker().ClearRun(reinterpret_cast<void*>(run), 0, owner), 2 * VIMBLE_HW_MEM_PAGE_SIZE);
}

TEST(MemAllocTest, FreeOfNullDoesNothing)
{
    MemorySystemScope memory;
    RecordingMemoryHook hook;
    MemFree(VIMBLE_MEMOP_FREE, nullptr, 1, "f");
    MemFreeWithAllocator(VIMBLE_MEMOP_FREE, nullptr, MemDefaultAllocator::GetInstance(), 1, "f");
    EXPECT_TRUE(hook.Calls().empty());
}

TEST(MemAllocTest, FreeOfAForeignPointerIsReportedAndChangesNothing)
{
    int foreign = 5;
    {
        MemorySystemScope memory(MemorySystemScope::DefaultAllocator::Without);
        RecordingMemoryHook hook;
        RecordingAssertHandler recorder;
        MemFree(VIMBLE_MEMOP_FREE, &foreign, 1, "f");
        EXPECT_TRUE(recorder.Saw("Id != MemInterface::VOID_ALLOC_ID"));
        EXPECT_TRUE(hook.Calls().empty());
    }
    {
        MemorySystemScope memory;
        void* const kept = VIMBLE_ALLOC(memory.Default(), 16, "t");
        RecordingAssertHandler recorder;
        MemFree(VIMBLE_MEMOP_FREE, &foreign, 1, "f");
        EXPECT_EQ(recorder.Count(), 1u);
        EXPECT_EQ(memory.Default()->GetSize(kept, nullptr), 24u); // its chunk: 16 bytes and the head word
        VIMBLE_FREE(kept);
    }
    EXPECT_EQ(foreign, 5);
}

TEST(MemAllocTest, CallsBeforeTheMemorySystemIsUpAnswerNull)
{
    RecordingAssertHandler recorder;
    RecordingAllocator allocator; // no page hooks: stays unregistered
    EXPECT_EQ(MemAllocAligned(VIMBLE_MEMOP_ALLOC, 8, 8, &allocator, nullptr, "t", nullptr, 1, "f"), nullptr);
    EXPECT_TRUE(allocator.Calls().empty());
    EXPECT_GE(recorder.Count(), 1u);
}

TEST(MemAllocTest, ObjectArrayStoresItsCountAndDestroysInReverse)
{
    MemorySystemScope memory;
    RecordingMemoryHook hook;
    g_Events.clear();
    Tracked::ms_Next = 1;
    Tracked* const array =
        MemNewObjectArray<Tracked>(3, memory.Default(), nullptr, "Test::Array", "Tracked", __LINE__, __FILE__);
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(g_Events, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(hook.Calls().size(), 1u);
    EXPECT_EQ(hook.Calls()[0].kind, VIMBLE_MEMOP_NEW_ARRAY);
    EXPECT_EQ(hook.Calls()[0].size, 3 * sizeof(Tracked) + 4);

    const U8* const block = reinterpret_cast<const U8*>(array) - MemObjectArrayHeaderSize<Tracked>();
    U32 storedCount = 0;
    std::memcpy(&storedCount, block, sizeof storedCount);
    EXPECT_EQ(storedCount, 3u);

    MemDeleteObjectArray(array, __LINE__, __FILE__);
    EXPECT_EQ(g_Events, (std::vector<int>{1, 2, 3, -3, -2, -1}));
    ASSERT_EQ(hook.Calls().size(), 2u);
    EXPECT_EQ(hook.Calls()[1].kind, VIMBLE_MEMOP_DELETE_ARRAY);
    EXPECT_EQ(hook.Calls()[1].pointer, block);
}

TEST(MemAllocTest, TypedReallocationKeepsTheElements)
{
    MemorySystemScope memory;
    U32* values = MemAllocTyped<U32>(VIMBLE_MEMOP_NEW_ARRAY, 4, memory.Default(), nullptr, "t", "U32", 1, "f");
    ASSERT_NE(values, nullptr);
    for (U32 index = 0; index < 4; ++index)
        values[index] = index * 11;
    values = MemReallocTyped(values, 1000, memory.Default(), 2, "f");
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(values[3], 33u);
    EXPECT_EQ(memory.Default()->GetSize(values, nullptr), 4008u); // its chunk: 4000 bytes and the head word
    MemDeleteArray(values, 3, "f");
}

TEST(MemAllocTest, ThreadsAllocateAndFreeAtTheSameTime)
{
    MemorySystemScope memory;
    std::vector<std::thread> threads;
    for (int thread = 0; thread < 4; ++thread)
    {
        threads.emplace_back(
            [&memory]
            {
                std::vector<void*> blocks;
                for (U32 round = 0; round < 2000; ++round)
                {
                    blocks.push_back(MemAllocAligned(VIMBLE_MEMOP_ALLOC, 16 + round % 64, 1u << (round % 8),
                                                     memory.Default(), nullptr, "t", nullptr, 1, "f"));
                    if (blocks.size() > 16)
                    {
                        MemFree(VIMBLE_MEMOP_FREE, blocks.front(), 2, "f");
                        blocks.erase(blocks.begin());
                    }
                }
                for (void* block : blocks)
                    MemFree(VIMBLE_MEMOP_FREE, block, 3, "f");
            });
    }
    for (std::thread& thread : threads)
        thread.join();
}

TEST(MemAllocTest, ByteHelpers)
{
    struct Case
    {
        U32 offset;
        U32 bytes;
    };
    const Case cases[] = {{0, 0}, {1, 1}, {1, 3}, {3, 4}, {1, 13}, {0, 32}};
    for (const Case& c : cases)
    {
        U8 buffer[40];
        std::memset(buffer, 0xEE, sizeof buffer);
        MemZero(buffer + c.offset, c.bytes);
        for (U32 index = 0; index < sizeof buffer; ++index)
        {
            const bool cleared = index >= c.offset && index < c.offset + c.bytes;
            EXPECT_EQ(buffer[index], cleared ? 0 : 0xEE) << c.offset << "+" << c.bytes << " at " << index;
        }
    }

    char text[] = "abcdef";
    EXPECT_EQ(MemCopy(text + 1, text, 4), text + 1);
    EXPECT_STREQ(text, "aabcdf");
    EXPECT_EQ(MemCompare("abc", "abd", 2), 0);
    EXPECT_LT(MemCompare("abc", "abd", 3), 0);
    EXPECT_EQ(MemCompare(nullptr, nullptr, 0), 0);
}

TEST(MemAllocTest, OperationNames)
{
    const char* const expected[] = {"???", "Alloc", "New", "New[]", "Free", "Delete", "Delete[]", "???"};
    for (U32 kind = 0; kind < 8; ++kind)
        EXPECT_STREQ(GetMemOperationName(kind), expected[kind]) << kind;
    EXPECT_EQ(VIMBLE_MEMOP_DELETE_ARRAY, VIMBLE_MEMOP_NEW_ARRAY + VIMBLE_MEMOP_FREE_OFFSET);
}
