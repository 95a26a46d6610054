#include "vimble/memory/MemTracker.h"

#include "vimble/core/Error.h"
#include "vimble/logging/GenericLoggerManager.h"
#include "vimble/logging/MemoryLogger.h"
#include "vimble/memory/MemAlloc.h"
#include "vimble/memory/MemAllocStack.h"
#include "vimble/memory/MemDebug.h"
#include "vimble/memory/MemHook.h"
#include "vimble/memory/MemStat.h"
#include "vimble/memory/MemSysAlloc.h"
#include "vimble/thread/Tls.h"

#include "support/MemoryLogCapture.h"
#include "support/MemoryLogDecoder.h"
#include "support/MemorySystemScope.h"
#include "support/RecordingAllocator.h"
#include "support/RecordingMemoryHook.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <vector>

using Vimble::MemTracker;
using Vimble::U32;
using Vimble::U8;
using VimbleTest::MemoryLogPacket;
using VimbleTest::MemorySystemScope;

namespace
{
using Logger = Vimble::GenericMemoryLogger;

std::uintptr_t Address(const void* pointer)
{
    return reinterpret_cast<std::uintptr_t>(pointer);
}

// The memory system as start-up builds it, with the log, the debugger, the
// statistics and the tracker on the hook stack, a heap under them, and what
// the log writes.
class MemTrackerTest : public ::testing::Test
{
protected:
    MemTrackerTest()
    {
        m_Debug.emplace();
        m_Stat.emplace();
        m_Tracker.emplace();
        m_Heap.emplace(false);
        m_Capture = std::make_unique<VimbleTest::MemoryLogCapture>(m_Logger);
    }

    ~MemTrackerTest() override
    {
        m_Capture.reset();
        m_Heap.reset();
        m_Tracker.reset();
        m_Stat.reset();
        m_Debug.reset();
    }

    // The packets written since the test started (the file header left out).
    std::vector<MemoryLogPacket> Packets()
    {
        EXPECT_TRUE(m_Decoder.Decode(m_Capture->Bytes())) << m_Decoder.Error();
        std::vector<MemoryLogPacket> packets = m_Decoder.Packets();
        packets.erase(packets.begin(), packets.begin() + static_cast<std::ptrdiff_t>(m_Skipped));
        return packets;
    }

    // Leaves the packets so far out of Packets().
    void SkipPacketsSoFar()
    {
        EXPECT_TRUE(m_Decoder.Decode(m_Capture->Bytes()));
        m_Skipped = m_Decoder.Packets().size();
    }

    void* Allocate(U32 size, U32 kind = Vimble::VIMBLE_MEMOP_ALLOC)
    {
        return Vimble::MemAllocAligned(kind, size, 8, &*m_Heap, &m_Owner, "Board::Cells", "Cell", 77,
                                       "game/src/Board.cpp");
    }

    Vimble::Error m_Error;
    Vimble::GenericLoggerManager m_Manager;
    Vimble::Tls m_Tls;
    Vimble::MemoryLogger m_Logger{};
    MemorySystemScope m_Memory{MemorySystemScope::DefaultAllocator::Without};
    std::optional<Vimble::MemDebug> m_Debug;
    std::optional<Vimble::MemStat> m_Stat;
    std::optional<MemTracker> m_Tracker;
    std::optional<Vimble::MemSysAlloc> m_Heap;
    std::unique_ptr<VimbleTest::MemoryLogCapture> m_Capture;
    VimbleTest::MemoryLogDecoder m_Decoder;
    size_t m_Skipped = 0;
    int m_Owner = 0;
};
} // namespace

TEST_F(MemTrackerTest, SitsOnTopOfTheStack)
{
    EXPECT_TRUE(m_Tracker->IsInstalled());
    EXPECT_EQ(Vimble::MemHook::GetHook(), &*m_Tracker);
    EXPECT_EQ(m_Tracker->GetNextHook(), &*m_Stat);
    EXPECT_EQ(m_Stat->GetNextHook(), &*m_Debug);
}

TEST_F(MemTrackerTest, AnAllocationIsLoggedWithWhatTheLayersBelowKnowOfIt)
{
    void* const block = Allocate(40, Vimble::VIMBLE_MEMOP_NEW);
    const std::vector<MemoryLogPacket> packets = Packets();
    ASSERT_EQ(packets.size(), 1u);
    const MemoryLogPacket& packet = packets[0];
    EXPECT_EQ(packet.m_Kind, Logger::PACKET_ALLOC + 1);
    EXPECT_EQ(packet.m_Pointer, Address(block));
    EXPECT_EQ(packet.m_Size, 40u);
    EXPECT_EQ(packet.m_AllocatorId, m_Heap->GetId());
    EXPECT_EQ(packet.m_Owner, Address(&m_Owner));
    EXPECT_EQ(packet.m_Tag, "Board::Cells");
    EXPECT_EQ(packet.m_Type, "Cell");
    EXPECT_EQ(packet.m_File, "Board.cpp");
    EXPECT_EQ(packet.m_Line, 77u);
    // The debugger's header and back flag, and no spare bytes in the heap's exact blocks.
    EXPECT_EQ(packet.m_Overhead, m_Debug->GetOverhead(8));
    EXPECT_EQ(packet.m_Spare, 0u);
    EXPECT_EQ(packet.m_Number, m_Debug->GetSequenceNumber(block));
    EXPECT_FALSE(packet.m_TrackingFlag);
    Vimble::MemFreeWithAllocator(Vimble::VIMBLE_MEMOP_DELETE, block, &*m_Heap, 78, "game/src/Board.cpp");
}

TEST_F(MemTrackerTest, AFreeIsLoggedWithTheBytesNeverWritten)
{
    void* const block = Allocate(40);
    std::memset(block, 0, 8);
    SkipPacketsSoFar();
    Vimble::MemFreeWithAllocator(Vimble::VIMBLE_MEMOP_FREE, block, &*m_Heap, 90, "game/src/Hand.cpp");
    const std::vector<MemoryLogPacket> packets = Packets();
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(packets[0].m_Kind, Logger::PACKET_FREE);
    EXPECT_EQ(packets[0].m_Pointer, Address(block));
    EXPECT_EQ(packets[0].m_NeverWritten, 32u);
    EXPECT_EQ(packets[0].m_File, "Hand.cpp");
    EXPECT_EQ(packets[0].m_Line, 90u);
    EXPECT_EQ(m_Stat->GetLiveBlocks(*m_Heap), 0u);
}

TEST_F(MemTrackerTest, AReallocationIsLoggedWithBothPointers)
{
    void* const block = Allocate(16);
    SkipPacketsSoFar();
    void* const grown = Vimble::MemRealloc(block, 64, &*m_Heap, 5, "game/src/Deck.cpp");
    ASSERT_NE(grown, nullptr);
    const std::vector<MemoryLogPacket> packets = Packets();
    // The debugger frees the old block through its own free slot, under the tracker.
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(packets[0].m_Kind, Logger::PACKET_REALLOC);
    EXPECT_EQ(packets[0].m_Pointer, Address(grown));
    EXPECT_EQ(packets[0].m_OldPointer, Address(block));
    EXPECT_EQ(packets[0].m_Size, 64u);
    EXPECT_EQ(packets[0].m_Number, m_Debug->GetSequenceNumber(grown));
    Vimble::MemFreeWithAllocator(Vimble::VIMBLE_MEMOP_FREE, grown, &*m_Heap, 6, "game/src/Deck.cpp");
}

TEST_F(MemTrackerTest, TrackingCanBeSwitchedOffForAllOrOneAllocator)
{
    m_Tracker->SetAllocatorTracking(*m_Heap, false);
    void* const untracked = Allocate(8);
    Vimble::MemFreeWithAllocator(Vimble::VIMBLE_MEMOP_FREE, untracked, &*m_Heap, 1, "game/src/Board.cpp");
    EXPECT_TRUE(Packets().empty());
    m_Tracker->SetAllocatorTracking(*m_Heap, true);

    m_Tracker->SetTracking(false);
    void* const unlogged = Allocate(8);
    Vimble::MemHook::GetHook()->SetLabel("VimbleShutdown");
    Vimble::MemHook::GetHook()->PushContext("Loading");
    Vimble::MemHook::GetHook()->PopContext();
    std::vector<MemoryLogPacket> packets = Packets();
    // Contexts are logged whatever the switch.
    ASSERT_EQ(packets.size(), 2u);
    EXPECT_EQ(packets[0].m_Kind, Logger::PACKET_CONTEXT_PUSH);
    EXPECT_EQ(packets[0].m_Context, "Loading");
    EXPECT_EQ(packets[1].m_Kind, Logger::PACKET_CONTEXT_POP);

    m_Tracker->SetTracking(true);
    Vimble::MemHook::GetHook()->SetLabel("VimbleStartUp-End");
    packets = Packets();
    ASSERT_EQ(packets.size(), 3u);
    EXPECT_EQ(packets[2].m_Kind, Logger::PACKET_LABEL);
    EXPECT_EQ(packets[2].m_Name, "VimbleStartUp-End");
    Vimble::MemFreeWithAllocator(Vimble::VIMBLE_MEMOP_FREE, unlogged, &*m_Heap, 1, "game/src/Board.cpp");
}

TEST_F(MemTrackerTest, MarkersAreLoggedWithTheReleasedRange)
{
    Vimble::MemAllocStack stack(65536, 8, m_Memory.SysPage());
    Vimble::MemoryHook& hook = *Vimble::MemHook::GetHook();
    SkipPacketsSoFar();
    void* const marker = hook.GetMarker(stack, 10, "game/src/Frame.cpp");
    Vimble::MemAllocBytes(Vimble::VIMBLE_MEMOP_ALLOC, 100, &stack, nullptr, nullptr, nullptr, 11, "game/src/Frame.cpp");
    void* const top = stack.GetIndex();
    hook.FreeToMarker(marker, stack, 12, "game/src/Frame.cpp");

    const std::vector<MemoryLogPacket> packets = Packets();
    ASSERT_EQ(packets.size(), 3u);
    EXPECT_EQ(packets[0].m_Kind, Logger::PACKET_MARKER);
    EXPECT_EQ(packets[0].m_Pointer, Address(marker));
    EXPECT_EQ(packets[0].m_AllocatorId, stack.GetId());
    EXPECT_EQ(packets[0].m_Line, 10u);
    EXPECT_EQ(packets[1].m_Kind, Logger::PACKET_ALLOC);
    // The stack does not know its blocks' sizes: no spare bytes.
    EXPECT_EQ(packets[1].m_Spare, 0u);
    EXPECT_EQ(packets[2].m_Kind, Logger::PACKET_FREE_TO_MARKER);
    EXPECT_EQ(packets[2].m_Pointer, Address(marker));
    EXPECT_EQ(packets[2].m_Lower, Address(marker));
    EXPECT_EQ(packets[2].m_Upper, Address(top));
    EXPECT_EQ(packets[2].m_Line, 12u);
}

TEST(MemTrackerAloneTest, AFreeOfNullIsNeitherLoggedNorPassedOn)
{
    Vimble::Error error;
    Vimble::GenericLoggerManager manager;
    Vimble::MemoryLogger logger;
    MemorySystemScope memory(MemorySystemScope::DefaultAllocator::Without);
    VimbleTest::RecordingAllocator allocator;
    VimbleTest::RecordingMemoryHook below;
    MemTracker tracker;
    VimbleTest::MemoryLogCapture capture(logger);
    tracker.Free(Vimble::VIMBLE_MEMOP_FREE, nullptr, allocator, 1, "game/src/Board.cpp");
    EXPECT_TRUE(below.Calls().empty());
    EXPECT_EQ(capture.Bytes().size(), Logger::FileHeaderSize);
}
