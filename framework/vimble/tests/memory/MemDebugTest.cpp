// Index: installation; block layout and overhead; detections (overrun, double
// and racing frees, free kind, allocator, damaged header, misplaced pointer);
// the free queue; failure patterns; leaks; unused bytes; reallocation; free to
// marker; rogue pointers; verification; the console command (MemDebugCommandTest).
#include "vimble/memory/MemDebug.h"

#include "vimble/core/Console.h"
#include "vimble/memory/MemAlloc.h"
#include "vimble/memory/MemAllocFixed.h"
#include "vimble/memory/MemAllocStack.h"
#include "vimble/memory/MemHook.h"

#include "support/ConfigOverride.h"
#include "support/ConsoleCapture.h"
#include "support/MemorySystemScope.h"
#include "support/RecordingAllocator.h"
#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using Vimble::MemDebug;
using Vimble::MemDebugHeader;
using Vimble::S32;
using Vimble::U32;
using Vimble::U8;
using VimbleTest::ConsoleCapture;
using VimbleTest::ConsoleLine;
using VimbleTest::MemorySystemScope;
using VimbleTest::RecordingAllocator;
using VimbleTest::RecordingAssertHandler;

namespace
{
// The header carries two list links and the file pointer: 48 bytes on this platform.
static_assert(sizeof(MemDebugHeader) == 48);

constexpr U32 ChannelCritical = Vimble::Channel::Critical;
constexpr U32 ChannelError = Vimble::Channel::Error;
constexpr U32 ChannelInfo = Vimble::Channel::Info;

std::string Text(const char* format, ...)
{
    char buffer[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return buffer;
}

// Addresses as the debugger prints them: their low 32 bits.
U32 Low32(const void* pointer)
{
    return static_cast<U32>(reinterpret_cast<std::uintptr_t>(pointer));
}

U8* Bytes(void* pointer)
{
    return static_cast<U8*>(pointer);
}

U32 Word(const void* address)
{
    U32 word;
    std::memcpy(&word, address, sizeof word);
    return word;
}

bool HasLine(const ConsoleCapture& console, U32 channel, const std::string& text)
{
    const std::vector<ConsoleLine>& lines = console.Lines();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const ConsoleLine& line) { return line.m_Channel == channel && line.m_Text == text; });
}

// The memory system with the debugger on its hook stack, and two allocators
// under it: one that records what reaches it (C run-time blocks) and one that
// cuts its blocks from the page arena.
class MemDebugTest : public ::testing::Test
{
protected:
    void* Allocate(Vimble::MemInterface& allocator, U32 size, U32 line = 11, const char* file = "game/Board.cpp",
                   U32 kind = Vimble::VIMBLE_MEMOP_ALLOC, U32 alignment = 8)
    {
        return Vimble::MemAllocAligned(kind, size, alignment, &allocator, nullptr, "Board::Cells", "Cell", line, file);
    }

    void Free(Vimble::MemInterface& allocator, void* pointer, U32 line = 90, const char* file = "game/Board.cpp",
              U32 kind = Vimble::VIMBLE_MEMOP_FREE)
    {
        Vimble::MemFreeWithAllocator(kind, pointer, &allocator, line, file);
    }

    U32 LowerFrees() const
    {
        return static_cast<U32>(std::count_if(m_Recording.Calls().begin(), m_Recording.Calls().end(),
                                              [](const VimbleTest::AllocatorCall& call)
                                              { return call.operation == "Free"; }));
    }

    MemorySystemScope m_Memory{MemorySystemScope::DefaultAllocator::Without};
    MemDebug m_Debug;
    RecordingAllocator m_Recording;
    Vimble::MemAllocFixed m_Fixed{256, 8, m_Memory.SysPage()};
};
} // namespace

TEST_F(MemDebugTest, InstallsItselfOnTheHookStackAndLeavesIt)
{
    EXPECT_TRUE(m_Debug.IsEnabled());
    EXPECT_EQ(Vimble::MemHook::GetHook(), &m_Debug);
    EXPECT_EQ(MemDebug::GetInstance(), &m_Debug);
}

TEST(MemDebugConfigTest, StaysOffTheStackWhenSwitchedOff)
{
    VimbleTest::ConfigOverride config;
    config->m_MemDebug = Vimble::VIMBLE_CFG_OFF;
    MemorySystemScope memory(MemorySystemScope::DefaultAllocator::Without);
    MemDebug debug;
    EXPECT_FALSE(debug.IsEnabled());
    EXPECT_EQ(Vimble::MemHook::GetHook(), memory.Hooks().GetTopHook());
    EXPECT_NE(Vimble::MemHook::GetHook(), &debug);
    U32 word = MemDebugHeader::FILL_VALUE;
    EXPECT_EQ(debug.GetUnusedBytes(&word), 0u);
    EXPECT_EQ(debug.GetSequenceNumber(&word), 0u);
}

TEST_F(MemDebugTest, WrapsEachBlockInHeaderFillAndBackFlag)
{
    struct Case
    {
        U32 size;
        U32 alignment;
        const char* lowerOperation;
        U32 lowerSize;
        U32 headerOffset;
        U32 recordedAlignment;
    };
    const Case cases[] = {
        {10, 8, "Alloc", 10 + 48 + 4, 48, 8},
        {16, 4, "Alloc", 16 + 48 + 4, 48, 8},
        {0, 8, "Alloc", 48 + 4, 48, 8},
        {24, 32, "AllocAligned", 24 + 64 + 4, 64, 32},
        {7, 64, "AllocAligned", 7 + 64 + 4, 64, 64},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.size << " bytes aligned to " << c.alignment);
        const U32 number = m_Debug.GetSequenceCounter();
        U8* const data =
            Bytes(Allocate(m_Recording, c.size, 1234, "game/Hand.cpp", Vimble::VIMBLE_MEMOP_NEW_ARRAY, c.alignment));
        ASSERT_NE(data, nullptr);
        const VimbleTest::AllocatorCall lower = m_Recording.Calls().back();
        EXPECT_EQ(lower.operation, c.lowerOperation);
        EXPECT_EQ(lower.size, c.lowerSize);
        EXPECT_EQ(data - static_cast<const U8*>(lower.pointer), static_cast<std::ptrdiff_t>(c.headerOffset));
        EXPECT_EQ(Low32(data) % c.recordedAlignment, 0u);

        const MemDebugHeader& header = *MemDebugHeader::FromData(data);
        EXPECT_EQ(header.FrontFlag, 0xB123456Bu);
        EXPECT_EQ(header.Size, c.size);
        EXPECT_EQ(header.Line, 1234u);
        EXPECT_TRUE(header.IsLive());
        EXPECT_EQ(header.GetKind(), Vimble::VIMBLE_MEMOP_NEW_ARRAY);
        EXPECT_EQ(header.GetAlignment(), c.recordedAlignment);
        EXPECT_EQ(header.AllocId, m_Recording.GetId());
        EXPECT_STREQ(header.pFile, "game/Hand.cpp");
        EXPECT_EQ(header.SequenceNumber, number);
        EXPECT_EQ(header.Checksum, ~(0xB123456Bu + c.size * 2 + 1234u * 4 + header.Flags + header.AllocId));

        for (U32 word = 0; word < c.size / 4; ++word)
            EXPECT_EQ(Word(data + word * 4), 0x7F8AFAFAu);
        for (U32 byte = c.size / 4 * 4; byte < c.size; ++byte)
            EXPECT_EQ(data[byte], 0xFA);
        EXPECT_EQ(Word(data + c.size), 0xE123456Eu);
        EXPECT_EQ(m_Debug.GetSequenceCounter(), number + 1);
        Free(m_Recording, data, 5, "game/Hand.cpp", Vimble::VIMBLE_MEMOP_DELETE_ARRAY);
        EXPECT_EQ(m_Recording.Calls().back().pointer, lower.pointer);
    }
}

TEST_F(MemDebugTest, ReportsTheOverheadItAddsToBlocks)
{
    EXPECT_EQ(m_Debug.GetOverhead(8), 48u + 4u);
    EXPECT_EQ(m_Debug.GetOverhead(32), 64u + 4u);

    void* const data = Allocate(m_Fixed, 40);
    U32 overhead = 0;
    EXPECT_EQ(m_Debug.GetSize(data, m_Fixed, &overhead), 256u);
    EXPECT_EQ(overhead, 48u + 4u);
    Free(m_Fixed, data);
}

TEST_F(MemDebugTest, AnOverrunIsReportedAtFreeAndTheBlockStays)
{
    U8* const data = Bytes(Allocate(m_Recording, 20, 41, "game/Deck.cpp"));
    const U32 number = MemDebugHeader::FromData(data)->SequenceNumber;
    data[20] = 0; // one byte past the end
    const U32 lowerFrees = LowerFrees();
    {
        RecordingAssertHandler asserts;
        ConsoleCapture console;
        Free(m_Recording, data);
        ASSERT_EQ(asserts.Count(), 1u);
        EXPECT_EQ(asserts.Records()[0].condition, "");
        EXPECT_EQ(asserts.Records()[0].message, "MemDebug: Overflow detected on Buffer\n");
        EXPECT_TRUE(HasLine(console, ChannelCritical,
                            Text("game/Deck.cpp(41): Overflow detected on Buffer #%u [0x%08x]. Data overwritten at "
                                 "address 0x%08x\n",
                                 number, Low32(data), Low32(data + 20))));
        EXPECT_EQ(m_Debug.Verify(data, m_Recording.GetId(), false, ChannelCritical), MemDebug::VERIFY_OVERFLOW);
    }
    EXPECT_EQ(LowerFrees(), lowerFrees);
    EXPECT_EQ(m_Debug.ReportLeaks(m_Recording.GetId(), false, ChannelError), 1u);

    data[20] = 0x6E;
    Free(m_Recording, data);
    EXPECT_EQ(LowerFrees(), lowerFrees + 1);
}

TEST_F(MemDebugTest, ASecondFreeIsReportedAndFreesNothing)
{
    // Arena blocks: the allocator below keeps its pages, so the freed header stays readable.
    void* const data = Allocate(m_Fixed, 40, 12, "game/Hand.cpp");
    const U32 number = MemDebugHeader::FromData(data)->SequenceNumber;
    Free(m_Fixed, data, 77, "game/Hand.cpp");

    RecordingAssertHandler asserts;
    ConsoleCapture console;
    Free(m_Fixed, data, 78, "game/Hand.cpp");
    // The allocator below would report a block freed twice: only the debugger speaks.
    ASSERT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(asserts.Records()[0].message, "MemDebug: MemDebug called with a freed buffer\n");
    // The header names the first free.
    EXPECT_TRUE(HasLine(console, ChannelCritical,
                        Text("game/Hand.cpp(77): MemDebug called with a freed buffer #%u [0x%08x] <double free?>\n",
                             number, Low32(data))));
    EXPECT_EQ(m_Debug.Verify(data, m_Fixed.GetId(), false, ChannelCritical), MemDebug::VERIFY_FREED_BLOCK);

    // The allocator hands the block out again whole.
    void* const again = Allocate(m_Fixed, 40);
    EXPECT_EQ(again, data);
    Free(m_Fixed, again);
}

namespace
{
// Records the messages of reports from any thread.
class ThreadSafeAssertRecorder
{
public:
    ThreadSafeAssertRecorder() { m_Previous = Vimble::SetAssertCallback(&Record, false); }
    ~ThreadSafeAssertRecorder() { Vimble::SetAssertCallback(m_Previous, false); }

    static std::vector<std::string> Take()
    {
        std::lock_guard<std::mutex> lock(ms_Mutex);
        return std::move(ms_Messages);
    }

private:
    static U32 Record(const char*, const char* message, const char*, U32, U32)
    {
        std::lock_guard<std::mutex> lock(ms_Mutex);
        ms_Messages.push_back(message);
        return 0;
    }

    Vimble::AssertHandler m_Previous;
    static inline std::mutex ms_Mutex;
    static inline std::vector<std::string> ms_Messages;
};
} // namespace

TEST_F(MemDebugTest, RacingFreesOfOneBlockLetExactlyOneThrough)
{
    constexpr int Rounds = 50;
    constexpr int Threads = 4;
    ThreadSafeAssertRecorder recorder;
    for (int round = 0; round < Rounds; ++round)
    {
        void* const data = Allocate(m_Fixed, 16);
        std::atomic<bool> go{false};
        std::vector<std::thread> threads;
        for (int i = 0; i < Threads; ++i)
            threads.emplace_back([&] {
                while (!go.load())
                    std::this_thread::yield();
                Free(m_Fixed, data);
            });
        go.store(true);
        for (std::thread& thread : threads)
            thread.join();

        // The allocator below would report a second free of its block: every
        // report comes from the debugger, one per free that lost the race.
        const std::vector<std::string> messages = ThreadSafeAssertRecorder::Take();
        ASSERT_EQ(messages.size(), static_cast<size_t>(Threads - 1)) << "round " << round;
        for (const std::string& message : messages)
            EXPECT_TRUE(message == "MemDebug: MemDebug called with a freed buffer\n" ||
                        message == "MemDebug: Buffer freed twice\n" ||
                        message == "MemDebug: Detected a corrupted header\n")
                << message;
    }
    EXPECT_EQ(m_Debug.ReportLeaks(m_Fixed.GetId(), false, ChannelError), 0u);
}

TEST_F(MemDebugTest, AFreeOfAnotherKindIsReportedAndStillFrees)
{
    void* const data = Allocate(m_Recording, 12, 31, "game/Deck.cpp", Vimble::VIMBLE_MEMOP_NEW_ARRAY);
    const U32 number = MemDebugHeader::FromData(data)->SequenceNumber;
    const U32 lowerFrees = LowerFrees();

    RecordingAssertHandler asserts;
    ConsoleCapture console;
    Free(m_Recording, data, 32, "game/Deck.cpp", Vimble::VIMBLE_MEMOP_FREE);
    ASSERT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(asserts.Records()[0].message, "MemDebug: Error detected on Buffer\n");
    EXPECT_TRUE(HasLine(console, ChannelCritical,
                        Text("game/Deck.cpp(31): Error detected on Buffer #%u [0x%08x]. Allocated with New[], but "
                             "released with Free\ngame/Deck.cpp(32)\n",
                             number, Low32(data))));
    EXPECT_EQ(LowerFrees(), lowerFrees + 1);
}

TEST_F(MemDebugTest, TheWrongAllocatorIsReportedAndTheBlockStays)
{
    void* const data = Allocate(m_Fixed, 16, 21, "game/Deck.cpp");
    const U32 number = MemDebugHeader::FromData(data)->SequenceNumber;
    {
        RecordingAssertHandler asserts;
        ConsoleCapture console;
        Free(m_Recording, data);
        ASSERT_EQ(asserts.Count(), 1u);
        EXPECT_EQ(asserts.Records()[0].message, "MemDebug: Called with wrong allocator\n");
        EXPECT_TRUE(HasLine(console, ChannelCritical,
                            Text("game/Deck.cpp(21): MemDebug called with wrong allocator on Buffer #%u [0x%08x] "
                                 "(Id=%u instead of Id=%u)\n",
                                 number, Low32(data), U32{m_Recording.GetId()}, U32{m_Fixed.GetId()})));
    }
    EXPECT_TRUE(MemDebugHeader::FromData(data)->IsLive());
    Free(m_Fixed, data);
}

TEST_F(MemDebugTest, VerifyAnswersACodePerFault)
{
    U8* const data = Bytes(Allocate(m_Recording, 16));
    struct Case
    {
        const char* name;
        const void* pointer;
        U8 allocatorId;
        S32 expected;
    };
    const Case cases[] = {
        {"good block, its allocator", data, m_Recording.GetId(), MemDebug::VERIFY_OK},
        {"good block, any allocator", data, MemDebug::ANY_ALLOCATOR, MemDebug::VERIFY_OK},
        {"null", nullptr, m_Recording.GetId(), MemDebug::VERIFY_NULL_POINTER},
        {"unaligned", data + 4, m_Recording.GetId(), MemDebug::VERIFY_UNALIGNED_POINTER},
        {"other allocator", data, m_Fixed.GetId(), MemDebug::VERIFY_WRONG_ALLOCATOR},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m_Debug.Verify(c.pointer, c.allocatorId, false, ChannelCritical), c.expected) << c.name;
    Free(m_Recording, data);
}

TEST_F(MemDebugTest, ADamagedHeaderIsReportedWithItsChecksum)
{
    U8* const data = Bytes(Allocate(m_Recording, 16));
    MemDebugHeader& header = *MemDebugHeader::FromData(data);
    const U32 number = header.SequenceNumber;
    header.Size = 17; // a write that spilled into the header
    {
        RecordingAssertHandler asserts;
        ConsoleCapture console;
        Free(m_Recording, data);
        ASSERT_EQ(asserts.Count(), 1u);
        EXPECT_EQ(asserts.Records()[0].message, "MemDebug: Detected a corrupted header\n");
        EXPECT_TRUE(HasLine(console, ChannelCritical,
                            Text("MemDebug detects a corrupted header for buffer #%u [0x%08x] - Checksum: 0x%08X "
                                 "<memory spill?>\n",
                                 number, Low32(data), header.ComputeChecksum())));
    }
    header.Size = 16;
    Free(m_Recording, data);
}

TEST_F(MemDebugTest, APointerIntoTheDataIsReportedAsCritical)
{
    // No file: the bytes the misplaced header reads as its allocator id are 0.
    U8* const data = Bytes(Allocate(m_Recording, 32, 5, nullptr));
    RecordingAssertHandler asserts;
    ConsoleCapture console;
    EXPECT_EQ(m_Debug.Verify(data + 8, MemDebug::ANY_ALLOCATOR, true, ChannelCritical),
              MemDebug::VERIFY_CORRUPTED_HEADER);
    EXPECT_TRUE(HasLine(console, Vimble::Channel::ClassTagged | ChannelCritical,
                        "[Vimble::MemDebug] CRITICAL: Header offset integrity failed. Checking for lower address.\n"));
    ASSERT_EQ(asserts.Count(), 2u);
    EXPECT_EQ(asserts.Records()[0].condition, "pHeader->FrontFlag == FRONT_FLAG");
    EXPECT_EQ(asserts.Records()[0].message,
              "The data pointer was in the middle of a block. See code comment for possible cause.");
    EXPECT_EQ(asserts.Records()[1].message, "MemDebug: Detected a corrupted header\n");
    asserts.Clear();
    Free(m_Recording, data);
    EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(MemDebugTest, QueuedBlocksWaitAndAWriteIntoOneIsReportedOnRelease)
{
    m_Debug.SetFreeQueueSize(128);
    void* const first = Allocate(m_Recording, 64);
    void* const second = Allocate(m_Recording, 64);
    void* const third = Allocate(m_Recording, 64);
    const U32 firstNumber = MemDebugHeader::FromData(first)->SequenceNumber;
    const U32 lowerFrees = LowerFrees();

    Free(m_Recording, first, 50, "game/Graveyard.cpp");
    EXPECT_EQ(Word(Bytes(first) + 60), 0x7F8EFEFEu);
    Bytes(first)[13] = 0; // written after its free
    Free(m_Recording, second);
    EXPECT_EQ(LowerFrees(), lowerFrees);
    EXPECT_EQ(m_Debug.GetFreeQueueBytes(), 128u);
    EXPECT_EQ(m_Debug.VerifyFreeQueue(false, ChannelError), 1u);

    RecordingAssertHandler asserts;
    ConsoleCapture console;
    Free(m_Recording, third);
    ASSERT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(asserts.Records()[0].message, "MemDebug: Memory write on a freed buffer detected\n");
    EXPECT_TRUE(HasLine(console, ChannelError,
                        Text("game/Graveyard.cpp(50): Memory write on a freed buffer detected at address 0x%08x. No. "
                             "%u\n",
                             Low32(Bytes(first) + 12), firstNumber)));
    // Only the oldest left the queue.
    EXPECT_EQ(LowerFrees(), lowerFrees + 1);
    EXPECT_EQ(m_Debug.GetFreeQueueBytes(), 128u);

    m_Debug.SetFreeQueueSize(0);
    EXPECT_EQ(LowerFrees(), lowerFrees + 3);
    EXPECT_EQ(m_Debug.GetFreeQueueBytes(), 0u);
}

TEST_F(MemDebugTest, AFreeOfAQueuedBlockIsADoubleFree)
{
    m_Debug.SetFreeQueueSize(1024);
    void* const data = Allocate(m_Recording, 16);
    Free(m_Recording, data, 60);
    RecordingAssertHandler asserts;
    Free(m_Recording, data, 61);
    ASSERT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(asserts.Records()[0].message, "MemDebug: MemDebug called with a freed buffer\n");
    EXPECT_EQ(m_Debug.GetFreeQueueBytes(), 16u);
}

TEST_F(MemDebugTest, AFailurePatternLetsSomeThroughThenFails)
{
    m_Debug.SetAllocFailure(m_Recording, 2, 3);
    const bool expectedSuccess[] = {true, true, false, false, false, true};
    std::vector<void*> blocks;
    RecordingAssertHandler asserts;
    for (size_t i = 0; i < std::size(expectedSuccess); ++i)
    {
        asserts.Clear();
        void* const data = Allocate(m_Recording, 8);
        EXPECT_EQ(data != nullptr, expectedSuccess[i]) << "allocation " << i;
        EXPECT_EQ(asserts.Count(), expectedSuccess[i] ? 0u : 1u) << "allocation " << i;
        if (!expectedSuccess[i] && asserts.Count() == 1)
        {
            EXPECT_EQ(asserts.Records()[0].message, "MemDebug: Allocation returned a NULL pointer.\n");
        }
        if (data)
            blocks.push_back(data);
    }
    // The failed allocations never reached the allocator.
    EXPECT_EQ(m_Recording.Calls().size(), 3u);
    for (void* data : blocks)
        Free(m_Recording, data);
}

TEST_F(MemDebugTest, LeaksAreTheLiveBlocksAboveTheThreshold)
{
    void* const board = Allocate(m_Recording, 24, 11, "game/Board.cpp");
    void* const hand = Allocate(m_Recording, 8, 12, "game/Hand.cpp");
    void* const deck = Allocate(m_Recording, 40, 13, "game/Deck.cpp", Vimble::VIMBLE_MEMOP_NEW);
    Free(m_Recording, hand);

    struct Leak
    {
        void* data;
        std::string file;
        U32 line;
        U32 number;
    };
    static std::vector<Leak> s_Leaks;
    s_Leaks.clear();
    m_Debug.SetLeakCallback(
        [](void* data, const MemDebugHeader& header) {
            s_Leaks.push_back({data, header.pFile, header.Line, header.SequenceNumber});
        });
    {
        ConsoleCapture console;
        EXPECT_EQ(m_Debug.ReportLeaks(m_Recording.GetId(), true, ChannelInfo), 2u);
        // Always on channel 8, oldest first.
        ASSERT_EQ(console.Lines().size(), 2u);
        EXPECT_EQ(console.Lines()[0].m_Channel, ChannelError);
        EXPECT_EQ(
            console.Lines()[0].m_Text,
            Text("game/Board.cpp(11): Memory leak detected of 24 bytes at address 0x%08x. No. 0\n", Low32(board)));
        EXPECT_EQ(console.Lines()[1].m_Text,
                  Text("game/Deck.cpp(13): Memory leak detected of 40 bytes at address 0x%08x. No. 2\n", Low32(deck)));
    }
    ASSERT_EQ(s_Leaks.size(), 2u);
    EXPECT_EQ(s_Leaks[1].data, deck);
    EXPECT_EQ(s_Leaks[1].file, "game/Deck.cpp");
    EXPECT_EQ(s_Leaks[1].line, 13u);
    EXPECT_EQ(s_Leaks[1].number, 2u);
    m_Debug.SetLeakCallback(nullptr);

    // Only what is allocated after the threshold counts.
    EXPECT_EQ(m_Debug.ResetLeakThreshold(), 0u);
    EXPECT_EQ(m_Debug.GetLeakThreshold(), 3u);
    EXPECT_EQ(m_Debug.ReportLeaks(m_Recording.GetId(), false, ChannelError), 0u);
    void* const later = Allocate(m_Recording, 4);
    EXPECT_EQ(m_Debug.ReportAllLeaks(false, ChannelError), 1u);

    Free(m_Recording, board);
    Free(m_Recording, deck, 99, "game/Deck.cpp", Vimble::VIMBLE_MEMOP_DELETE);
    Free(m_Recording, later);
    m_Debug.SetLeakThreshold(0);
    EXPECT_EQ(m_Debug.ReportAllLeaks(false, ChannelError), 0u);
}

TEST_F(MemDebugTest, ADestroyedAllocatorReportsItsLeaksAndGetsItsQueuedBlocks)
{
    m_Debug.SetFreeQueueSize(1024);
    ConsoleCapture console;
    std::string expected;
    {
        RecordingAllocator allocator;
        void* const leaked = Allocate(allocator, 16, 7, "game/Stack.cpp");
        Free(allocator, Allocate(allocator, 32));
        EXPECT_EQ(m_Debug.GetFreeQueueBytes(), 32u);
        expected = Text("game/Stack.cpp(7): Memory leak detected of 16 bytes at address 0x%08x. No. %u\n",
                        Low32(leaked), MemDebugHeader::FromData(leaked)->SequenceNumber);
    }
    EXPECT_TRUE(HasLine(console, ChannelError, expected));
    EXPECT_EQ(m_Debug.GetFreeQueueBytes(), 0u);
    EXPECT_EQ(m_Debug.ReportAllLeaks(false, ChannelError), 0u);
}

TEST_F(MemDebugTest, UnusedBytesCountTheUnwrittenEnd)
{
    struct Case
    {
        U32 size;
        int writtenWord; // -1: none
        U32 expected;
    };
    const Case cases[] = {
        {16, -1, 16}, {16, 0, 12}, {16, 3, 0}, {10, -1, 10}, {10, 1, 2},
    };
    for (const Case& c : cases)
    {
        U8* const data = Bytes(Allocate(m_Recording, c.size));
        if (c.writtenWord >= 0)
            std::memset(data + c.writtenWord * 4, 0, 4);
        EXPECT_EQ(m_Debug.GetUnusedBytes(data), c.expected) << c.size << " bytes, word " << c.writtenWord;
        EXPECT_EQ(m_Debug.GetSequenceNumber(data), MemDebugHeader::FromData(data)->SequenceNumber);
        Free(m_Recording, data);
    }
    EXPECT_EQ(m_Debug.GetUnusedBytes(nullptr), 0u);
}

TEST_F(MemDebugTest, ReallocationMovesTheBytesIntoANewBlock)
{
    U8* const old = Bytes(Allocate(m_Recording, 16));
    std::memset(old, 0x11, 16);
    const U32 lowerFrees = LowerFrees();

    U8* const grown = Bytes(Vimble::MemRealloc(old, 32, &m_Recording, 70, "game/Deck.cpp"));
    ASSERT_NE(grown, nullptr);
    EXPECT_NE(grown, old);
    EXPECT_EQ(Word(grown + 12), 0x11111111u);
    EXPECT_EQ(Word(grown + 16), 0x7F8AFAFAu);
    EXPECT_EQ(MemDebugHeader::FromData(grown)->SequenceNumber, 1u);
    EXPECT_EQ(MemDebugHeader::FromData(grown)->GetKind(), Vimble::VIMBLE_MEMOP_ALLOC);
    EXPECT_EQ(LowerFrees(), lowerFrees + 1);
    // Realloc never asks the allocator to resize.
    for (const VimbleTest::AllocatorCall& call : m_Recording.Calls())
        EXPECT_EQ(call.operation.find("Realloc"), std::string::npos);

    // A refused reallocation keeps the old block, without a report.
    m_Debug.SetAllocFailure(m_Recording, 0, 1);
    EXPECT_EQ(Vimble::MemRealloc(grown, 64, &m_Recording, 71, "game/Deck.cpp"), nullptr);
    EXPECT_EQ(m_Debug.Verify(grown, m_Recording.GetId(), false, ChannelCritical), MemDebug::VERIFY_OK);

    EXPECT_EQ(Vimble::MemRealloc(grown, 0, &m_Recording, 72, "game/Deck.cpp"), nullptr);
    EXPECT_EQ(LowerFrees(), lowerFrees + 2);
    EXPECT_EQ(m_Debug.ReportAllLeaks(false, ChannelError), 0u);
}

TEST(MemDebugConfigTest, AReallocatedBlockKeepsItsNumberWhenSoConfigured)
{
    VimbleTest::ConfigOverride config;
    config->m_MemDebugReallocNewNumber = Vimble::VIMBLE_CFG_OFF;
    MemorySystemScope memory(MemorySystemScope::DefaultAllocator::Without);
    MemDebug debug;
    RecordingAllocator allocator;
    void* const first =
        Vimble::MemAllocBytes(Vimble::VIMBLE_MEMOP_ALLOC, 8, &allocator, nullptr, nullptr, nullptr, 1, "game/Deck.cpp");
    void* const second = Vimble::MemRealloc(first, 24, &allocator, 2, "game/Deck.cpp");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(MemDebugHeader::FromData(second)->SequenceNumber, 0u);
    EXPECT_EQ(debug.GetSequenceCounter(), 1u);
    // From null there is no number to keep.
    void* const third = Vimble::MemRealloc(nullptr, 8, &allocator, 3, "game/Deck.cpp");
    EXPECT_EQ(MemDebugHeader::FromData(third)->SequenceNumber, 1u);
    Vimble::MemFreeWithAllocator(Vimble::VIMBLE_MEMOP_FREE, second, &allocator, 4, "game/Deck.cpp");
    Vimble::MemFreeWithAllocator(Vimble::VIMBLE_MEMOP_FREE, third, &allocator, 5, "game/Deck.cpp");
}

TEST_F(MemDebugTest, FreeingToAMarkerFreesTheBlocksAboveIt)
{
    Vimble::MemAllocStack stack(65536, 8, m_Memory.SysPage());
    Vimble::MemoryHook& hook = *Vimble::MemHook::GetHook();
    void* const kept = Allocate(stack, 16);
    void* const marker = hook.GetMarker(stack, 1, "game/Frame.cpp");
    void* const above = Allocate(stack, 16);
    Allocate(stack, 100);

    hook.FreeToMarker(marker, stack, 2, "game/Frame.cpp");
    EXPECT_EQ(stack.GetIndex(), marker);
    EXPECT_EQ(m_Debug.ReportLeaks(stack.GetId(), false, ChannelError), 1u);
    // The stack refilled the released bytes, headers included.
    EXPECT_EQ(*Bytes(above), Vimble::MemAllocStack::FILL_BYTE);
    EXPECT_EQ(m_Debug.Verify(above, stack.GetId(), false, ChannelCritical), MemDebug::VERIFY_CORRUPTED_HEADER);
    EXPECT_EQ(m_Debug.Verify(kept, stack.GetId(), false, ChannelCritical), MemDebug::VERIFY_OK);
    hook.FreeToMarker(stack.GetMemoryBlock(), stack, 3, "game/Frame.cpp");
    EXPECT_EQ(m_Debug.ReportLeaks(stack.GetId(), false, ChannelError), 0u);
}

TEST_F(MemDebugTest, RoguePointersIntoQueuedBlocksAreFound)
{
    m_Debug.SetFreeQueueSize(1024);
    U8* const holder = Bytes(Allocate(m_Recording, 16, 3, "game/Board.cpp"));
    U8* const freed = Bytes(Allocate(m_Recording, 32, 4, "game/Hand.cpp"));
    const U32 holderNumber = MemDebugHeader::FromData(holder)->SequenceNumber;
    const U32 freedNumber = MemDebugHeader::FromData(freed)->SequenceNumber;
    Free(m_Recording, freed, 5, "game/Hand.cpp");
    const U8* const rogue = freed + 8;
    std::memcpy(holder + 8, &rogue, sizeof rogue);

    struct Case
    {
        Vimble::S32 sizeLimit;
        bool expected;
    };
    const Case cases[] = {{-1, true}, {0, false}, {8, false}, {9, true}, {1000, true}};
    for (const Case& c : cases)
        EXPECT_EQ(m_Debug.FindRoguePointers(m_Recording.GetId(), false, c.sizeLimit), c.expected) << c.sizeLimit;

    ConsoleCapture console;
    EXPECT_TRUE(m_Debug.FindRoguePointers(m_Recording.GetId(), true, -1));
    EXPECT_TRUE(HasLine(console, ChannelError,
                        Text("game/Board.cpp(3): Rogue pointer may have been found in allocated memory. Alloc buf = "
                             "0x%08X + 8(No. %u). Freed buf = 0x%08X + 8(No. %u)\n    game/Hand.cpp(5): Possible "
                             "source for the rogue pointer.\n",
                             Low32(holder), holderNumber, Low32(freed), freedNumber)));
    Free(m_Recording, holder);
}

TEST_F(MemDebugTest, VerifyAllCountsTheAllocatorsWithADamagedBlock)
{
    U8* const a = Bytes(Allocate(m_Recording, 8));
    U8* const b = Bytes(Allocate(m_Fixed, 8));
    EXPECT_EQ(m_Debug.VerifyAll(false, ChannelError), 0u);
    a[8] = 0;
    b[8] = 0;
    EXPECT_EQ(m_Debug.VerifyAllocator(m_Recording.GetId(), false, ChannelError), MemDebug::VERIFY_OVERFLOW);
    EXPECT_EQ(m_Debug.VerifyAll(false, ChannelError), 2u);
    a[8] = 0x6E;
    b[8] = 0x6E;
    Free(m_Recording, a);
    Free(m_Fixed, b);
}

TEST_F(MemDebugTest, VerifyAddressReadsOnlyBlocksItHolds)
{
    U8* const data = Bytes(Allocate(m_Fixed, 8));
    EXPECT_EQ(m_Debug.VerifyAddress(data), MemDebug::VERIFY_OK);
    EXPECT_EQ(m_Debug.VerifyAddress(data + 8), MemDebug::VERIFY_CORRUPTED_HEADER);
    EXPECT_EQ(m_Debug.VerifyAddress(nullptr), MemDebug::VERIFY_NULL_POINTER);
    // No allocator owns a stack address here (no default allocator).
    int local = 0;
    EXPECT_EQ(m_Debug.VerifyAddress(&local), MemDebug::VERIFY_NULL_POINTER);
    Free(m_Fixed, data);
}

// The console command.

namespace
{
const char* const s_SubCommandHelp =
    "  List                        List all registered allocators\n"
    "  TestLeak  [id]              Verify for potential memory leaks\n"
    "  SetLeak   <Count>           Set the leak threshold\n"
    "  Verify    [addr | AllocId]  Test an allocated memory chunks integrity\n"
    "  FreeQ                       Test All freed blocks integrity still in the queue\n"
    "  FreeQSize <size>            Set the Free Queue size in memory\n"
    "  AllocFail <id> <no> <cnt>   Setup allocation failure pattern\n"
    "  View      <addr>            View info about a block at the given address\n"
    "  Dump      <addr>            Same as View command plus, dump memory content\n";

class MemDebugCommandTest : public MemDebugTest
{
protected:
    std::string Run(std::vector<const char*> arguments)
    {
        ConsoleCapture console;
        EXPECT_EQ(m_Debug.Command(ChannelInfo, static_cast<Vimble::S32>(arguments.size()), arguments.data()), -1);
        for (const ConsoleLine& line : console.Lines())
            EXPECT_EQ(line.m_Channel, ChannelInfo);
        return console.Text();
    }

    static std::string Hex(const void* pointer) { return Text("0x%x", Low32(pointer)); }
};
} // namespace

TEST_F(MemDebugCommandTest, WithoutASubCommandPrintsTheStatusAndTheHelp)
{
    void* const data = Allocate(m_Recording, 8);
    m_Debug.SetFreeQueueSize(4096);
    const std::string expected = "\n"
                                 "- MemDebug tool is currently ENABLED\n"
                                 "- MemDebug overhead on each allocation is 48 bytes\n"
                                 "- FillValue=0x7f8afafa  WipeValue=0x7f8efefe  TopFlag=0xb123456b  "
                                 "BottomFlag=0xe123456e\n"
                                 "- Current Allocation Sequence Number = 1\n"
                                 "- The free queue is currently 0 bytes long on a maximum of 4096 bytes\n"
                                 "- Memory chuck larger than 4294967295 bytes will NOT be put in the free queue\n"
                                 "There is currently 1 allocator(s) registered\n"
                                 "Total system memory allocated: 0 bytes\n"
                                 "\nList of all sub commands:\n" +
                                 std::string(s_SubCommandHelp) + "\n";
    EXPECT_EQ(Run({}), expected);
    EXPECT_EQ(Run({"Nothing"}), "\nUnrecognized command 'Nothing'\n" + expected.substr(1));
    Free(m_Recording, data);
}

TEST_F(MemDebugCommandTest, ListShowsTheAllocatorsThatAllocatedThroughIt)
{
    void* const a = Allocate(m_Recording, 8);
    void* const b = Allocate(m_Fixed, 8);
    const std::string expected =
        Text("\nLIST OF ALL REGISTERED ALLOCATORS\n"
             "\nID %u : Recording Allocator, Version 3.18.01\n"
             "  - System Memory Allocated    : 0 bytes\n"
             "  - Alignement                 : 8 bytes\n"
             "  - Max Allocation size        : 4294967295 bytes\n"
             "  - Overhead Min/Max           : 0/0\n",
             U32{m_Recording.GetId()}) +
        Text("\nID %u : %s, Version %s\n"
             "  - System Memory Allocated    : %u bytes\n"
             "  - Alignement                 : 8 bytes\n"
             "  - Max Allocation size        : 256 bytes\n"
             "  - Overhead Min/Max           : 0/0\n"
             "\n",
             U32{m_Fixed.GetId()}, m_Fixed.GetName(), m_Fixed.GetVersion(), m_Fixed.GetSystemMemoryAllocated());
    ASSERT_LT(m_Recording.GetId(), m_Fixed.GetId());
    EXPECT_EQ(Run({"list"}), expected);
    Free(m_Recording, a);
    Free(m_Fixed, b);
}

TEST_F(MemDebugCommandTest, ViewAndDumpDescribeABlockByItsAddress)
{
    void* const data = Allocate(m_Recording, 24, 11, "game/Board.cpp", Vimble::VIMBLE_MEMOP_NEW);
    const std::string address = Hex(data);
    const std::string report = Text("\nMemory Block Internal Address : 0x%08x\n"
                                    "Total Size                    : 24 bytes\n"
                                    "Alignment                     : 8 bytes\n"
                                    "Allocator ID                  : %u\n"
                                    "Sequence Number               : 0\n"
                                    "Operation Type                : New\n"
                                    "Allocated in file             : game/Board.cpp, Line 11\n",
                                    Low32(MemDebugHeader::FromData(data)), U32{m_Recording.GetId()});
    EXPECT_EQ(Run({"View", address.c_str()}), report + "\n");

    const std::string dump = Run({"Dump", address.c_str()});
    ASSERT_EQ(dump.compare(0, report.size(), report), 0);
    EXPECT_NE(dump.find("FA FA 8A 7F"), std::string::npos);

    EXPECT_EQ(Run({"View", "0x10"}), "\nError, invalid memory block\n\n\n");
    Free(m_Recording, data, 12, "game/Board.cpp", Vimble::VIMBLE_MEMOP_DELETE);
}

TEST_F(MemDebugCommandTest, SubCommandsSetTheDebuggersState)
{
    void* const data = Allocate(m_Recording, 8);
    const std::string id = std::to_string(m_Recording.GetId());

    EXPECT_EQ(Run({"SetLeak", "5"}), "\n\n");
    EXPECT_EQ(m_Debug.GetLeakThreshold(), 5u);
    EXPECT_EQ(Run({"FreeQSize", "0x100"}), "\n\n");
    EXPECT_EQ(Run({"TestLeak", "200"}), "\nError, invalid Allocator Id!\n\n\n");
    EXPECT_EQ(Run({"AllocFail", "126", "1", "1"}), "\nError, invalid Allocator Id!\n\n\n");
    EXPECT_EQ(Run({"Verify"}), "\n\n");
    EXPECT_EQ(Run({"FreeQ"}), "\n\n");

    EXPECT_EQ(Run({"AllocFail", id.c_str(), "1", "1"}), "\n\n");
    void* const through = Allocate(m_Recording, 8);
    EXPECT_NE(through, nullptr);
    {
        RecordingAssertHandler asserts;
        EXPECT_EQ(Allocate(m_Recording, 8), nullptr);
    }

    // Leaks are reported on channel 8.
    {
        ConsoleCapture console;
        const char* const arguments[] = {"TestLeak", id.c_str()};
        m_Debug.SetLeakThreshold(0);
        m_Debug.Command(ChannelInfo, 2, arguments);
        EXPECT_TRUE(HasLine(
            console, ChannelError,
            Text("game/Board.cpp(11): Memory leak detected of 8 bytes at address 0x%08x. No. 0\n", Low32(data))));
    }
    Free(m_Recording, data);
    Free(m_Recording, through);
    EXPECT_EQ(m_Debug.GetFreeQueueBytes(), 16u);
}

TEST_F(MemDebugCommandTest, VerifyOfAnAddressReportsItsBlock)
{
    U8* const data = Bytes(Allocate(m_Recording, 8, 9, "game/Deck.cpp"));
    const U32 number = MemDebugHeader::FromData(data)->SequenceNumber;
    const std::string address = Hex(data);
    EXPECT_EQ(Run({"Verify", address.c_str()}), "\n\n");
    data[8] = 0;
    RecordingAssertHandler asserts;
    EXPECT_EQ(Run({"Verify", address.c_str()}),
              Text("\ngame/Deck.cpp(9): Overflow detected on Buffer #%u [0x%08x]. Data overwritten at address "
                   "0x%08x\n\n",
                   number, Low32(data), Low32(data + 8)));
    EXPECT_EQ(asserts.Count(), 1u);
    data[8] = 0x6E;
    Free(m_Recording, data);
}
