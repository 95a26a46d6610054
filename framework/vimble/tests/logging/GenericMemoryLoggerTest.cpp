#include "vimble/logging/GenericMemoryLogger.h"

#include "vimble/core/Error.h"
#include "vimble/core/System.h"
#include "vimble/dbghelp/CallStackTrace.h"
#include "vimble/logging/GenericLoggerManager.h"
#include "vimble/memory/MemOperation.h"

#include "support/MemoryLogCapture.h"
#include "support/MemoryLogDecoder.h"
#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Vimble::GenericMemoryLogger;
using Vimble::U16;
using Vimble::U32;
using Vimble::U8;
using VimbleTest::MemoryLogCapture;
using VimbleTest::MemoryLogDecoder;
using VimbleTest::MemoryLogPacket;
using VimbleTest::RecordingAssertHandler;

namespace
{
using Logger = GenericMemoryLogger;
constexpr Logger::Stamp NoStamp{0, 0};

const void* Address(std::uintptr_t value)
{
    return reinterpret_cast<const void*>(value);
}

Logger::BlockInfo Block(std::uintptr_t pointer, U32 size, U8 allocatorId = 3)
{
    Logger::BlockInfo block;
    block.m_pPointer = Address(pointer);
    block.m_Size = size;
    block.m_AllocatorId = allocatorId;
    block.m_Overhead = 52;
    block.m_Spare = 4;
    block.m_pOwner = Address(0x5000);
    block.m_pTag = "Board::Cells";
    block.m_pType = "Cell";
    block.m_Line = 120;
    block.m_pFile = "game/src/Board.cpp";
    return block;
}

// Call stacks captured at two depths of the same caller.
[[gnu::noinline]] void CaptureHere(Vimble::CallStackTrace& trace)
{
    trace.Capture();
    asm volatile(""); // keeps the call from becoming a jump
}

[[gnu::noinline]] void CaptureDeeper(Vimble::CallStackTrace& trace)
{
    CaptureHere(trace);
    asm volatile(""); // keeps the call from becoming a jump
}

std::vector<std::uintptr_t> Frames(const Vimble::CallStackTrace& trace, U32 count)
{
    std::vector<std::uintptr_t> frames;
    for (U32 i = 0; i < count && i < trace.Size(); ++i)
        frames.push_back(trace[i]);
    return frames;
}

class GenericMemoryLoggerTest : public ::testing::Test
{
protected:
    // Initialises the logger with the options and starts collecting what it writes.
    void Start(const Logger::Options& options = Logger::Options(), U8 depth = Logger::NoDepthLimit,
               const char* path = "test:memory.gml", U32 timeStamp = 0x12345678)
    {
        m_Logger->SetOptionalFlags(options, depth, path);
        m_Logger->Init(timeStamp, 64, true);
        m_Capture = std::make_unique<MemoryLogCapture>(*m_Logger);
    }

    // The packets written so far.
    const std::vector<MemoryLogPacket>& Packets()
    {
        EXPECT_TRUE(m_Decoder.Decode(m_Capture->Bytes())) << m_Decoder.Error();
        return m_Decoder.Packets();
    }

    // The raw bytes of packet index.
    std::string RawPacket(size_t index)
    {
        const MemoryLogPacket& packet = Packets().at(index);
        return m_Capture->Bytes().substr(packet.m_Offset, packet.m_ByteCount);
    }

    Vimble::Error m_Error;
    Vimble::GenericLoggerManager m_Manager;
    std::unique_ptr<Logger> m_Logger = std::make_unique<Logger>();
    std::unique_ptr<MemoryLogCapture> m_Capture;
    MemoryLogDecoder m_Decoder;
};
} // namespace

TEST_F(GenericMemoryLoggerTest, TheFileHeaderRecordsTheFormatAndTheOptions)
{
    Start();
    const std::string& bytes = m_Capture->Bytes();
    ASSERT_EQ(bytes.size(), 32u);
    const std::string expected("MEMORYLOGGERFILE"
                               "\x1C\x0A\x40\x78\x56\x34\x12\x00\x00\x00\xFF\x3E\x01\xFF\xFF\xFF",
                               32);
    EXPECT_EQ(bytes, expected);
}

TEST(GenericMemoryLoggerHeaderTest, FlagsDepthAndOptionWordFollowTheSwitches)
{
    struct Case
    {
        const char* name;
        void (*configure)(Logger::Options&);
        bool flag;
        U8 expectedFlags;
        U8 expectedDepth;
        U16 expectedOptions;
    };
    const Case cases[] = {
        {"defaults", [](Logger::Options&) {}, true, 0x0A, 0, 0x3EFF},
        {"flag argument off", [](Logger::Options&) {}, false, 0x08, 0, 0x3EFF},
        {"compressed numbers", [](Logger::Options& o) { o.m_CompressedNumbers = true; }, true, 0x0E, 0, 0x3EFF},
        {"header option", [](Logger::Options& o) { o.m_HeaderOption = true; }, true, 0x1A, 0, 0x3EFF},
        {"call stacks", [](Logger::Options& o) { o.m_CallStacks = true; }, true, 0x0A, 7, 0x3FFF},
        {"no time, no tracking flag",
         [](Logger::Options& o)
         {
             o.m_Time = false;
             o.m_TrackingFlag = false;
         },
         true, 0x0A, 0, 0x1EFE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Vimble::Error error;
        Vimble::GenericLoggerManager manager;
        auto logger = std::make_unique<Logger>();
        Logger::Options options;
        c.configure(options);
        logger->SetOptionalFlags(options, 7, "test:memory.gml");
        logger->Init(1, 32, c.flag);
        MemoryLogCapture capture(*logger);
        const std::string& bytes = capture.Bytes();
        ASSERT_EQ(bytes.size(), 32u);
        EXPECT_EQ(static_cast<U8>(bytes[17]), c.expectedFlags);
        EXPECT_EQ(static_cast<U8>(bytes[18]), 32);
        EXPECT_EQ(static_cast<U8>(bytes[23]), c.expectedDepth);
        EXPECT_EQ(static_cast<U16>(static_cast<U8>(bytes[26]) | static_cast<U8>(bytes[27]) << 8), c.expectedOptions);
    }
}

TEST_F(GenericMemoryLoggerTest, AnAllocationCarriesItsOperationSizeAllocatorAndTexts)
{
    Start();
    Logger::BlockInfo block = Block(0x7F0012345678, 300);
    block.m_TrackingFlag = true;
    m_Logger->WriteAlloc(Logger::Stamp{1500, 42}, Vimble::VIMBLE_MEMOP_NEW_ARRAY, block, nullptr);

    ASSERT_EQ(Packets().size(), 1u);
    const MemoryLogPacket& packet = Packets()[0];
    EXPECT_EQ(packet.m_Kind, Logger::PACKET_ALLOC + 2);
    EXPECT_EQ(packet.m_Flags, 0x47BF); // every value but never-written, version and context
    EXPECT_EQ(packet.m_Time, 1500u);
    EXPECT_EQ(packet.m_ThreadId, 42u);
    EXPECT_EQ(packet.m_Pointer, 0x7F0012345678u);
    EXPECT_EQ(packet.m_Size, 300u);
    EXPECT_EQ(packet.m_Overhead, 52u);
    EXPECT_EQ(packet.m_Spare, 4u);
    EXPECT_EQ(packet.m_AllocatorId, 3u);
    EXPECT_EQ(packet.m_Owner, 0x5000u);
    EXPECT_EQ(packet.m_Tag, "Board::Cells");
    EXPECT_EQ(packet.m_Type, "Cell");
    EXPECT_EQ(packet.m_File, "Board.cpp");
    EXPECT_EQ(packet.m_Line, 120u);
    EXPECT_TRUE(packet.m_TrackingFlag);
}

TEST_F(GenericMemoryLoggerTest, AnUnchangedAllocationCarriesOnlyItsPointers)
{
    Start();
    m_Logger->WriteAlloc(NoStamp, Vimble::VIMBLE_MEMOP_ALLOC, Block(0x1000, 64), nullptr);
    m_Logger->WriteAlloc(NoStamp, Vimble::VIMBLE_MEMOP_ALLOC, Block(0x2000, 64), nullptr);
    ASSERT_EQ(Packets().size(), 2u);
    EXPECT_EQ(RawPacket(1), std::string("\x03\x00\x00"
                                        "\x00\x20\x00\x00\x00\x00\x00\x00"
                                        "\x00\x50\x00\x00\x00\x00\x00\x00",
                                        19));
    EXPECT_EQ(Packets()[1].m_Tag, "Board::Cells");
    EXPECT_EQ(Packets()[1].m_Size, 64u);
}

TEST_F(GenericMemoryLoggerTest, CompressedNumbersUseSevenBitsPerByte)
{
    Logger::Options options;
    options.m_CompressedNumbers = true;
    options.m_Owner = false;
    Start(options);
    struct Case
    {
        U32 size;
        std::string expected;
    };
    const Case cases[] = {
        {300, std::string("\xAC\x02", 2)},
        {127, std::string("\x7F", 1)},
        {128, std::string("\x80\x01", 2)},
        {0xFFFFFFFF, std::string("\xFF\xFF\xFF\xFF\x0F", 5)},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        Logger::BlockInfo block = Block(0x1000 + i, cases[i].size);
        m_Logger->WriteAlloc(NoStamp, Vimble::VIMBLE_MEMOP_ALLOC, block, nullptr);
        // Kind, flag word and the 8-byte pointer come first.
        EXPECT_EQ(RawPacket(i).substr(11, cases[i].expected.size()), cases[i].expected) << cases[i].size;
        EXPECT_EQ(Packets()[i].m_Size, cases[i].size);
    }
}

TEST_F(GenericMemoryLoggerTest, TextsAreCutAndComparedOnTheirFirst32Characters)
{
    Start();
    const std::string tag32 = "Vimble::BaseSacVectorItem::Table";
    ASSERT_EQ(tag32.size(), 32u);
    const std::string longTag = tag32 + "Row";
    const std::string otherLongTag = tag32 + "Column";
    Logger::BlockInfo block = Block(0x1000, 8);
    block.m_pTag = longTag.c_str();
    m_Logger->WriteAlloc(NoStamp, Vimble::VIMBLE_MEMOP_ALLOC, block, nullptr);
    block.m_pTag = otherLongTag.c_str();
    m_Logger->WriteAlloc(NoStamp, Vimble::VIMBLE_MEMOP_ALLOC, block, nullptr);
    block.m_pTag = nullptr;
    m_Logger->WriteAlloc(NoStamp, Vimble::VIMBLE_MEMOP_ALLOC, block, nullptr);
    m_Logger->WriteAlloc(NoStamp, Vimble::VIMBLE_MEMOP_ALLOC, block, nullptr);

    ASSERT_EQ(Packets().size(), 4u);
    EXPECT_EQ(Packets()[0].m_Tag, tag32);
    EXPECT_NE(Packets()[0].m_Flags & Logger::FLAG_TAG, 0);
    EXPECT_EQ(Packets()[1].m_Flags & Logger::FLAG_TAG, 0);
    // No tag is written as an empty text every time.
    EXPECT_EQ(Packets()[2].m_Tag, "");
    EXPECT_NE(Packets()[2].m_Flags & Logger::FLAG_TAG, 0);
    EXPECT_NE(Packets()[3].m_Flags & Logger::FLAG_TAG, 0);
}

TEST_F(GenericMemoryLoggerTest, FilesAreNamedWithoutTheirFolders)
{
    Start();
    struct Case
    {
        const char* file;
        U32 line;
        const char* expectedName;
        U16 expectedFlags;
    };
    const Case cases[] = {
        {"game/src/Board.cpp", 10, "Board.cpp", Logger::FLAG_FILE | Logger::FLAG_LINE},
        {"C:\\game\\src\\Board.cpp", 11, "Board.cpp", Logger::FLAG_LINE},
        {"Deck.cpp", 11, "Deck.cpp", Logger::FLAG_FILE},
        {"Deck.cpp", 0x10011, "Deck.cpp", Logger::FLAG_LINE},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        m_Logger->WriteFree(NoStamp, Vimble::VIMBLE_MEMOP_FREE, Address(0x1000), 0, cases[i].line, cases[i].file,
                            nullptr);
        const MemoryLogPacket& packet = Packets().at(i);
        EXPECT_EQ(packet.m_File, cases[i].expectedName) << i;
        EXPECT_EQ(packet.m_Line, cases[i].line & 0xFFFF) << i;
        EXPECT_EQ(packet.m_Flags, cases[i].expectedFlags) << i;
    }
}

TEST_F(GenericMemoryLoggerTest, CallStacksRepeatOnlyTheFramesThatChanged)
{
    Logger::Options options;
    options.m_CallStacks = true;
    Start(options);
    Vimble::CallStackTrace outer;
    Vimble::CallStackTrace inner;
    CaptureHere(outer);
    CaptureDeeper(inner);
    ASSERT_GT(outer.Size(), 2u);
    ASSERT_GT(inner.Size(), outer.Size());

    m_Logger->WriteAlloc(NoStamp, Vimble::VIMBLE_MEMOP_ALLOC, Block(0x1000, 8), &outer);
    m_Logger->WriteFree(NoStamp, Vimble::VIMBLE_MEMOP_FREE, Address(0x1000), 0, 5, "Board.cpp", &outer);
    m_Logger->WriteAlloc(NoStamp, Vimble::VIMBLE_MEMOP_ALLOC, Block(0x2000, 8), &inner);

    ASSERT_EQ(Packets().size(), 3u);
    EXPECT_EQ(Packets()[0].m_EqualFrames, 0u);
    EXPECT_EQ(Packets()[0].m_CallStack, Frames(outer, outer.Size()));
    // The same stack: every frame taken from the stack before, only the end mark written.
    EXPECT_EQ(Packets()[1].m_EqualFrames, outer.Size());
    const std::string free = RawPacket(1);
    EXPECT_EQ(free.substr(free.size() - 9), std::string(1, static_cast<char>(outer.Size())) + std::string(8, '\0'));
    EXPECT_EQ(Packets()[1].m_CallStack, Frames(outer, outer.Size()));
    // A deeper stack shares the frames of the test's callers.
    EXPECT_GT(Packets()[2].m_EqualFrames, 0u);
    EXPECT_LT(Packets()[2].m_EqualFrames, inner.Size());
    EXPECT_EQ(Packets()[2].m_CallStack, Frames(inner, inner.Size()));
}

TEST_F(GenericMemoryLoggerTest, TheDepthKeepsTheInnermostFrames)
{
    Logger::Options options;
    options.m_CallStacks = true;
    Start(options, 2);
    Vimble::CallStackTrace trace;
    CaptureDeeper(trace);
    m_Logger->WriteAlloc(NoStamp, Vimble::VIMBLE_MEMOP_ALLOC, Block(0x1000, 8), &trace);
    ASSERT_EQ(Packets().size(), 1u);
    EXPECT_EQ(Packets()[0].m_CallStack, Frames(trace, 2));
    EXPECT_EQ(m_Decoder.Header().m_CallStackDepth, 2u);
}

TEST_F(GenericMemoryLoggerTest, ASequencePacketMarksABlockNumberOutOfTurn)
{
    Start();
    const U32 numbers[] = {0, 7, 8, 20};
    for (U32 i = 0; i < std::size(numbers); ++i)
    {
        Logger::BlockInfo block = Block(0x1000 + i * 16, 8);
        block.m_SequenceNumber = numbers[i];
        if (i == 2)
            m_Logger->WriteRealloc(NoStamp, block, Address(0x1000), nullptr);
        else
            m_Logger->WriteAlloc(NoStamp, Vimble::VIMBLE_MEMOP_ALLOC, block, nullptr);
    }
    std::vector<std::pair<int, U32>> kindsAndNumbers;
    for (const MemoryLogPacket& packet : Packets())
        kindsAndNumbers.emplace_back(packet.m_Kind, packet.m_Number);
    EXPECT_EQ(kindsAndNumbers, (std::vector<std::pair<int, U32>>{{3, 0}, {15, 7}, {3, 7}, {11, 8}, {15, 20}, {3, 20}}));
}

TEST_F(GenericMemoryLoggerTest, TheTrackingFlagIsWrittenWhenItDiffersFromTheRememberedOne)
{
    Start();
    struct Case
    {
        bool flag;
        bool written;
    };
    // Once set, the remembered flag stays set: a false is written every time.
    const Case cases[] = {{false, false}, {true, true}, {true, false}, {false, true}, {false, true}, {true, false}};
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        m_Logger->WriteMarker(NoStamp, Address(0x1000), 9, 1, "Frame.cpp", cases[i].flag);
        const MemoryLogPacket& packet = Packets().at(i);
        EXPECT_EQ(packet.m_Kind, Logger::PACKET_MARKER_TRACKED);
        EXPECT_EQ((packet.m_Flags & Logger::FLAG_TRACKING) != 0, cases[i].written) << i;
        EXPECT_EQ(packet.m_TrackingFlag, cases[i].flag) << i;
    }
}

TEST_F(GenericMemoryLoggerTest, EveryOperationHasItsPacket)
{
    Start();
    const Logger::Stamp stamp{10, 7};
    m_Logger->WriteAllocator(stamp, 4, "Vimble Stack Allocator", "3.18.01", 0, 16);
    m_Logger->WriteStackRange(stamp, 4, Address(0x10000), Address(0x20000));
    m_Logger->WritePageAlloc(stamp, Address(0x30000), 5000, 4, 0, 0);
    m_Logger->WriteMarker(stamp, Address(0x10040), 4, 30, "game/Frame.cpp");
    m_Logger->WriteFreeToMarker(stamp, Address(0x10040), Address(0x10040), Address(0x10100), 4, 31, "game/Frame.cpp",
                                false);
    m_Logger->WriteFree(Logger::Stamp{11, 7}, Vimble::VIMBLE_MEMOP_DELETE, Address(0x10080), 12, 32, "game/Frame.cpp",
                        nullptr);
    m_Logger->WritePageFree(stamp, Address(0x30000));
    m_Logger->WriteContextPush(8, "Loading");
    m_Logger->WriteContextPop(8);
    m_Logger->WriteLabel("VimbleStartUp-End");
    m_Logger->WriteModule(0x400000, 0x2000, "VimbleTests");
    m_Logger->WriteAllocator(stamp, 4, "Unregister", "", 0, 0);
    m_Manager.Unregister(m_Logger.get());

    const std::vector<MemoryLogPacket>& packets = Packets();
    ASSERT_EQ(packets.size(), 13u);

    EXPECT_EQ(packets[0].m_Kind, Logger::PACKET_ALLOCATOR);
    EXPECT_EQ(packets[0].m_AllocatorId, 4u);
    EXPECT_EQ(packets[0].m_Name, "Vimble Stack Allocator");
    EXPECT_EQ(packets[0].m_Version, "3.18.01");
    EXPECT_EQ(packets[0].m_MaxOverhead, 16u);

    EXPECT_EQ(packets[1].m_Kind, Logger::PACKET_STACK_RANGE);
    EXPECT_EQ(packets[1].m_Pointer, 0x10000u);
    EXPECT_EQ(packets[1].m_End, 0x20000u);

    EXPECT_EQ(packets[2].m_Kind, Logger::PACKET_PAGE_ALLOC);
    EXPECT_EQ(packets[2].m_Pointer, 0x30000u);
    EXPECT_EQ(packets[2].m_Size, 8192u);

    EXPECT_EQ(packets[3].m_Kind, Logger::PACKET_MARKER);
    EXPECT_EQ(packets[3].m_Pointer, 0x10040u);
    EXPECT_EQ(packets[3].m_File, "Frame.cpp");
    EXPECT_EQ(packets[3].m_Line, 30u);

    EXPECT_EQ(packets[4].m_Kind, Logger::PACKET_FREE_TO_MARKER);
    EXPECT_EQ(packets[4].m_Lower, 0x10040u);
    EXPECT_EQ(packets[4].m_Upper, 0x10100u);

    EXPECT_EQ(packets[5].m_Kind, Logger::PACKET_FREE + 1);
    EXPECT_EQ(packets[5].m_Pointer, 0x10080u);
    EXPECT_EQ(packets[5].m_NeverWritten, 12u);
    EXPECT_EQ(packets[5].m_Time, 11u);

    EXPECT_EQ(packets[6].m_Kind, Logger::PACKET_PAGE_FREE);
    EXPECT_EQ(packets[6].m_Time, 10u);

    // Contexts stamp time 0 on their own thread.
    EXPECT_EQ(packets[7].m_Kind, Logger::PACKET_CONTEXT_PUSH);
    EXPECT_EQ(packets[7].m_Context, "Loading");
    EXPECT_EQ(packets[7].m_Time, 0u);
    EXPECT_EQ(packets[7].m_ThreadId, 8u);
    EXPECT_EQ(packets[8].m_Kind, Logger::PACKET_CONTEXT_POP);
    EXPECT_EQ(packets[8].m_Flags, 0u);

    EXPECT_EQ(packets[9].m_Kind, Logger::PACKET_LABEL);
    EXPECT_EQ(packets[9].m_Name, "VimbleStartUp-End");
    EXPECT_EQ(packets[10].m_Kind, Logger::PACKET_MODULE);
    EXPECT_EQ(packets[10].m_Pointer, 0x400000u);
    EXPECT_EQ(packets[10].m_End, 0x2000u);
    EXPECT_EQ(packets[10].m_Name, "VimbleTests");

    EXPECT_EQ(packets[11].m_Name, "Unregister");
    EXPECT_EQ(packets[11].m_Version, "");
    EXPECT_EQ(packets[12].m_Kind, Logger::PACKET_END);
    EXPECT_TRUE(m_Decoder.HasEnd());
}

TEST_F(GenericMemoryLoggerTest, NullAddressesFlushInsteadOfWriting)
{
    Start();
    m_Logger->WriteAlloc(NoStamp, Vimble::VIMBLE_MEMOP_ALLOC, Block(0, 8), nullptr);
    m_Logger->WritePageAlloc(NoStamp, nullptr, 4096, 1, 0, 0);
    // What was written so far went to the writer at once.
    EXPECT_EQ(m_Capture->Bytes().size(), 32u);
    // A page release of null is written all the same.
    m_Logger->WritePageFree(NoStamp, nullptr);
    ASSERT_EQ(Packets().size(), 1u);
    EXPECT_EQ(Packets()[0].m_Kind, Logger::PACKET_PAGE_FREE);
}

TEST_F(GenericMemoryLoggerTest, StackRangesNeedTheTrackingFlagOptionAndBothEnds)
{
    Logger::Options options;
    options.m_TrackingFlag = false;
    Start(options);
    m_Logger->WriteStackRange(Logger::Stamp{5, 5}, 1, Address(0x1000), Address(0x2000));
    EXPECT_EQ(Packets().size(), 0u);

    auto other = std::make_unique<Logger>();
    other->SetOptionalFlags(Logger::Options(), Logger::NoDepthLimit, "test:other.gml");
    other->Init(0, 64, true);
    MemoryLogCapture capture(*other);
    // A range left out leaves the remembered time and thread as they were (0).
    other->WriteStackRange(Logger::Stamp{5, 5}, 1, nullptr, Address(0x2000));
    other->WriteStackRange(Logger::Stamp{0, 0}, 1, Address(0x1000), Address(0x2000));
    MemoryLogDecoder decoder;
    ASSERT_TRUE(decoder.Decode(capture.Bytes()));
    ASSERT_EQ(decoder.Packets().size(), 1u);
    EXPECT_EQ(decoder.Packets()[0].m_Flags, 0u);
    EXPECT_EQ(decoder.Packets()[0].m_AllocatorId, 1u);
}

TEST_F(GenericMemoryLoggerTest, WithoutAPathPacketsAreDropped)
{
    Start(Logger::Options(), Logger::NoDepthLimit, nullptr);
    m_Logger->WriteAlloc(NoStamp, Vimble::VIMBLE_MEMOP_ALLOC, Block(0x1000, 8), nullptr);
    m_Manager.Unregister(m_Logger.get());
    EXPECT_EQ(m_Capture->Bytes(), "");
}

TEST_F(GenericMemoryLoggerTest, TheWriterThreadsOwnOperationsAreDropped)
{
    m_Logger->SetOptionalFlags(Logger::Options(), Logger::NoDepthLimit, "test:memory.gml");
    m_Logger->Init(0, 64, true);
    MemoryLogCapture capture(*m_Logger, Vimble::GetCurrentThreadId());
    m_Logger->WriteAlloc(NoStamp, Vimble::VIMBLE_MEMOP_ALLOC, Block(0x1000, 8), nullptr);
    m_Logger->WriteLabel("dropped");
    EXPECT_EQ(capture.Bytes().size(), 32u);
}

TEST_F(GenericMemoryLoggerTest, PacketsBeforeInitAndOptionsAfterItAreReported)
{
    RecordingAssertHandler asserts;
    m_Logger->WriteLabel("too early");
    ASSERT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(asserts.Records()[0].condition, "m_InitFlag == INIT_FLAG");

    Start();
    asserts.Clear();
    m_Logger->SetOptionalFlags(Logger::Options(), Logger::NoDepthLimit, nullptr);
    ASSERT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(asserts.Records()[0].condition, "m_InitFlag != INIT_FLAG");
    EXPECT_EQ(asserts.Records()[0].message, "GenericMemoryLogger::SetOptionalFlags must be called before Init");
}

TEST_F(GenericMemoryLoggerTest, PacketWritersKeepTheThreadsErrorCode)
{
    Start();
    Vimble::Error::Set(Vimble::Error::TimeOut);
    m_Logger->WriteAlloc(NoStamp, Vimble::VIMBLE_MEMOP_ALLOC, Block(0x1000, 8), nullptr);
    m_Logger->WriteLabel("label");
    EXPECT_EQ(Vimble::Error::Get(), Vimble::Error::TimeOut);
    Vimble::Error::Clear();
}
