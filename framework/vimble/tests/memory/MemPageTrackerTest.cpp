#include "vimble/memory/MemPageTracker.h"

#include "vimble/core/Error.h"
#include "vimble/logging/GenericLoggerManager.h"
#include "vimble/logging/MemoryLogger.h"
#include "vimble/memory/MemAllocFixed.h"
#include "vimble/memory/MemAllocStack.h"
#include "vimble/memory/MemPageHook.h"
#include "vimble/memory/MemSysAlloc.h"

#include "support/MemoryLogCapture.h"
#include "support/MemoryLogDecoder.h"
#include "support/MemorySystemScope.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

using Vimble::U32;
using VimbleTest::MemoryLogPacket;
using VimbleTest::MemorySystemScope;

namespace
{
using Logger = Vimble::GenericMemoryLogger;

// The memory log, the memory system and the page tracker on its page-hook stack.
class MemPageTrackerTest : public ::testing::Test
{
protected:
    std::vector<MemoryLogPacket> Packets()
    {
        EXPECT_TRUE(m_Decoder.Decode(m_Capture.Bytes())) << m_Decoder.Error();
        return m_Decoder.Packets();
    }

    Vimble::Error m_Error;
    Vimble::GenericLoggerManager m_Manager;
    Vimble::MemoryLogger m_Logger{};
    MemorySystemScope m_Memory{MemorySystemScope::DefaultAllocator::Without};
    Vimble::MemPageTracker m_Tracker;
    VimbleTest::MemoryLogCapture m_Capture{m_Logger};
    VimbleTest::MemoryLogDecoder m_Decoder;
};
} // namespace

TEST_F(MemPageTrackerTest, SitsOnTopOfThePageHooks)
{
    EXPECT_TRUE(m_Tracker.IsInstalled());
    EXPECT_EQ(Vimble::MemPageHook::GetHook(), &m_Tracker);
}

TEST_F(MemPageTrackerTest, AnAllocatorsLifeIsLogged)
{
    std::uintptr_t chunk = 0;
    U32 id = 0;
    {
        Vimble::MemAllocFixed fixed(64, 8, m_Memory.SysPage());
        id = fixed.GetId();
        void* const block = fixed.Alloc(64);
        ASSERT_NE(block, nullptr);
        chunk = reinterpret_cast<std::uintptr_t>(block) & ~std::uintptr_t{0xFFF};
        fixed.Free(block);

        const std::vector<MemoryLogPacket> packets = Packets();
        ASSERT_EQ(packets.size(), 2u);
        EXPECT_EQ(packets[0].m_Kind, Logger::PACKET_ALLOCATOR);
        EXPECT_EQ(packets[0].m_AllocatorId, id);
        EXPECT_EQ(packets[0].m_Name, fixed.GetName());
        EXPECT_EQ(packets[0].m_Version, fixed.GetVersion());
        EXPECT_EQ(packets[0].m_MinOverhead, fixed.GetOverheadMin());
        EXPECT_EQ(packets[0].m_MaxOverhead, fixed.GetOverheadMax());
        EXPECT_EQ(packets[1].m_Kind, Logger::PACKET_PAGE_ALLOC);
        EXPECT_EQ(packets[1].m_Pointer, chunk);
        EXPECT_EQ(packets[1].m_Size % Vimble::VIMBLE_HW_MEM_PAGE_SIZE, 0u);
        EXPECT_GT(packets[1].m_Size, 0u);
        EXPECT_EQ(packets[1].m_AllocatorId, id);
    }
    const std::vector<MemoryLogPacket> packets = Packets();
    ASSERT_EQ(packets.size(), 4u);
    EXPECT_EQ(packets[2].m_Kind, Logger::PACKET_PAGE_FREE);
    EXPECT_EQ(packets[2].m_Pointer, chunk);
    EXPECT_EQ(packets[3].m_Kind, Logger::PACKET_ALLOCATOR);
    EXPECT_EQ(packets[3].m_AllocatorId, id);
    EXPECT_EQ(packets[3].m_Name, "Unregister");
    EXPECT_EQ(packets[3].m_Version, "");
    EXPECT_EQ(packets[3].m_MaxOverhead, 0u);
}

TEST_F(MemPageTrackerTest, AStackAllocatorsBlockIsLogged)
{
    Vimble::MemAllocStack stack(65536, 8, m_Memory.SysPage());
    const std::vector<MemoryLogPacket> packets = Packets();
    ASSERT_EQ(packets.size(), 3u);
    EXPECT_EQ(packets[0].m_Kind, Logger::PACKET_ALLOCATOR);
    EXPECT_EQ(packets[0].m_Name, "Vimble Stack Allocator");
    EXPECT_EQ(packets[1].m_Kind, Logger::PACKET_PAGE_ALLOC);
    EXPECT_EQ(packets[2].m_Kind, Logger::PACKET_STACK_RANGE);
    EXPECT_EQ(packets[2].m_AllocatorId, stack.GetId());
    EXPECT_EQ(packets[2].m_Pointer, reinterpret_cast<std::uintptr_t>(stack.GetMemoryBlock()));
    EXPECT_EQ(packets[2].m_End, reinterpret_cast<std::uintptr_t>(stack.GetMemoryBlockEnd()));
}

TEST_F(MemPageTrackerTest, AnAllocatorThatRegistersAsTheDefaultIsLogged)
{
    Vimble::MemSysAlloc heap(true);
    const std::vector<MemoryLogPacket> packets = Packets();
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(packets[0].m_Kind, Logger::PACKET_ALLOCATOR);
    EXPECT_EQ(packets[0].m_AllocatorId, heap.GetId());
    EXPECT_EQ(packets[0].m_Name, "System Allocator");
}
