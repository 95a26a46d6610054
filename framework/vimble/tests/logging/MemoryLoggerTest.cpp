#include "vimble/logging/MemoryLogger.h"

#include "vimble/core/Error.h"
#include "vimble/core/System.h"
#include "vimble/core/Time.h"
#include "vimble/logging/GenericLoggerManager.h"
#include "vimble/memory/MemAlloc.h"
#include "vimble/memory/MemDefaultAllocator.h"
#include "vimble/memory/MemOperation.h"

#include "support/ConfigOverride.h"
#include "support/FrameworkScope.h"
#include "support/MemoryLogCapture.h"
#include "support/MemoryLogDecoder.h"
#include "support/RecordingAssertHandler.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>

using Vimble::MemoryLogger;
using Vimble::U32;
using VimbleTest::MemoryLogCapture;
using VimbleTest::MemoryLogDecoder;
using VimbleTest::MemoryLogPacket;

namespace
{
Vimble::GenericMemoryLogger::BlockInfo Block(const void* pointer, U32 size)
{
    Vimble::GenericMemoryLogger::BlockInfo block;
    block.m_pPointer = pointer;
    block.m_Size = size;
    block.m_AllocatorId = 2;
    block.m_pTag = "Hand::Cards";
    block.m_Line = 8;
    block.m_pFile = "game/Hand.cpp";
    return block;
}

// The memory log built from the configuration the test set, and what it wrote.
class MemoryLoggerTest : public ::testing::Test
{
protected:
    void Build()
    {
        m_Logger.emplace();
        m_Capture = std::make_unique<MemoryLogCapture>(*m_Logger);
    }

    const std::vector<MemoryLogPacket>& Packets()
    {
        EXPECT_TRUE(m_Decoder.Decode(m_Capture->Bytes())) << m_Decoder.Error();
        return m_Decoder.Packets();
    }

    VimbleTest::ConfigOverride m_Config;
    Vimble::Error m_Error;
    Vimble::GenericLoggerManager m_Manager;
    std::optional<MemoryLogger> m_Logger;
    std::unique_ptr<MemoryLogCapture> m_Capture;
    MemoryLogDecoder m_Decoder;
};
} // namespace

TEST_F(MemoryLoggerTest, IsTheSingletonWhileItLives)
{
    Build();
    EXPECT_EQ(MemoryLogger::GetInstance(), &*m_Logger);
    EXPECT_STREQ(m_Logger->GetPath(), "game:Norix.gml");
    m_Capture.reset();
    m_Logger.reset();
    VimbleTest::RecordingAssertHandler asserts;
    MemoryLogger::GetInstance();
    ASSERT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(asserts.Records()[0].message, "Vimble called after it was shutdown");
}

TEST_F(MemoryLoggerTest, TakesItsOptionsFromTheConfiguration)
{
    m_Config->m_MemLogCompressedNumbers = Vimble::VIMBLE_CFG_ON;
    m_Config->m_MemLogTag = Vimble::VIMBLE_CFG_OFF;
    m_Config->m_MemLogCallStacks = Vimble::VIMBLE_CFG_ON;
    m_Config->m_MemLogHeader = Vimble::VIMBLE_CFG_ON;
    m_Config->m_MemLogFile = "game:Cards.gml";
    const Vimble::S64 before = Vimble::GetTime();
    Build();
    const Vimble::S64 after = Vimble::GetTime();

    EXPECT_STREQ(m_Logger->GetPath(), "game:Cards.gml");
    ASSERT_TRUE(m_Decoder.Decode(m_Capture->Bytes())) << m_Decoder.Error();
    const VimbleTest::MemoryLogHeader& header = m_Decoder.Header();
    EXPECT_EQ(header.m_Magic, "MEMORYLOGGERFILE");
    EXPECT_EQ(header.m_Flags, 0x02 | 0x04 | 0x08 | 0x10);
    EXPECT_EQ(header.m_AddressWidth, sizeof(void*) * 8);
    EXPECT_EQ(header.m_CallStackDepth, 255u);
    EXPECT_EQ(header.m_OptionWord, 0x3FDF); // all but the tag
    EXPECT_GE(header.m_TimeStamp, static_cast<U32>(before));
    EXPECT_LE(header.m_TimeStamp, static_cast<U32>(after));
}

TEST_F(MemoryLoggerTest, WithoutMemoryTrackingNothingIsWritten)
{
    m_Config->m_MemTracking = Vimble::VIMBLE_CFG_OFF;
    Build();
    int block = 0;
    m_Logger->LogAlloc(Vimble::VIMBLE_MEMOP_ALLOC, Block(&block, 4));
    m_Logger->LogLabel("VimbleShutdown");
    EXPECT_EQ(m_Capture->Bytes(), "");
}

TEST_F(MemoryLoggerTest, PacketsCarryTheTimeSinceStartAndTheThread)
{
    Build();
    int block = 0;
    m_Logger->LogAlloc(Vimble::VIMBLE_MEMOP_NEW, Block(&block, 4));
    m_Logger->LogFree(Vimble::VIMBLE_MEMOP_DELETE, &block, 4, 9, "game/Hand.cpp");
    ASSERT_EQ(Packets().size(), 2u);
    const MemoryLogPacket& alloc = Packets()[0];
    EXPECT_EQ(alloc.m_Kind, 4u);
    EXPECT_EQ(alloc.m_ThreadId, Vimble::GetCurrentThreadId());
    EXPECT_LT(alloc.m_Time, 60000u);
    EXPECT_EQ(alloc.m_Pointer, reinterpret_cast<std::uintptr_t>(&block));
    EXPECT_EQ(alloc.m_Tag, "Hand::Cards");
    EXPECT_EQ(Packets()[1].m_Kind, 7u);
    EXPECT_EQ(Packets()[1].m_NeverWritten, 4u);
}

TEST_F(MemoryLoggerTest, CallStacksComeAfterTheModulesTheirFramesLieIn)
{
    m_Config->m_MemLogCallStacks = Vimble::VIMBLE_CFG_ON;
    Build();
    int block = 0;
    m_Logger->LogAlloc(Vimble::VIMBLE_MEMOP_ALLOC, Block(&block, 4));
    const U32 modules = m_Logger->GetModuleCount();
    m_Logger->LogFree(Vimble::VIMBLE_MEMOP_FREE, &block, 0, 9, "game/Hand.cpp");
    // Every frame was inside a module named already: no new module packet.
    EXPECT_EQ(m_Logger->GetModuleCount(), modules);
    ASSERT_GT(modules, 0u);
    ASSERT_LE(modules, MemoryLogger::MaxModules);

    const std::vector<MemoryLogPacket>& packets = Packets();
    ASSERT_EQ(packets.size(), modules + 2);
    std::vector<MemoryLogPacket> modulePackets(packets.begin(), packets.begin() + modules);
    for (const MemoryLogPacket& module : modulePackets)
    {
        EXPECT_EQ(module.m_Kind, MemoryLogger::PACKET_MODULE);
        bool known = false;
        for (U32 i = 0; i < modules; ++i)
            known = known || (m_Logger->GetModule(i).m_Base == module.m_Pointer &&
                              m_Logger->GetModule(i).m_Size == module.m_End &&
                              std::string(m_Logger->GetModule(i).m_Name).substr(0, 32) == module.m_Name);
        EXPECT_TRUE(known) << module.m_Name;
    }
    // The table is kept in base order.
    for (U32 i = 1; i < modules; ++i)
        EXPECT_LT(m_Logger->GetModule(i - 1).m_Base, m_Logger->GetModule(i).m_Base);
    // The test program is named without its folders.
    EXPECT_TRUE(std::any_of(modulePackets.begin(), modulePackets.end(),
                            [](const MemoryLogPacket& p) { return p.m_Name == "VimbleTests"; }));

    const MemoryLogPacket& alloc = packets[modules];
    EXPECT_EQ(alloc.m_Kind, MemoryLogger::PACKET_ALLOC);
    ASSERT_FALSE(alloc.m_CallStack.empty());
    for (std::uintptr_t frame : alloc.m_CallStack)
    {
        EXPECT_TRUE(std::any_of(modulePackets.begin(), modulePackets.end(),
                                [frame](const MemoryLogPacket& module)
                                { return module.m_Pointer < frame && frame < module.m_Pointer + module.m_End; }))
            << std::hex << frame;
    }
    // The free comes from the same caller one line further: only the innermost frames differ.
    const MemoryLogPacket& free = packets[modules + 1];
    EXPECT_EQ(free.m_Kind, MemoryLogger::PACKET_FREE);
    EXPECT_GT(free.m_EqualFrames, 0u);
    EXPECT_EQ(free.m_CallStack.size(), alloc.m_CallStack.size());
}

TEST(MemoryLoggerFileTest, TheFrameworkLogsFromStartUpToShutDown)
{
    VimbleTest::TemporaryFolder folder;
    const std::string path = folder / "Norix.gml";
    VimbleTest::ConfigOverride config;
    config->m_MemLogFile = path.c_str();
    Vimble::U8 defaultId = 0;
    std::string defaultName;
    {
        VimbleTest::FrameworkScope framework;
        Vimble::MemInterface* const heap = Vimble::MemDefaultAllocator::GetInstance();
        defaultId = heap->GetId();
        defaultName = heap->GetName();
        void* const block = Vimble::MemAllocBytes(Vimble::VIMBLE_MEMOP_ALLOC, 24, heap, nullptr, "Board::Cells", "Cell",
                                                  5, "game/src/Board.cpp");
        Vimble::MemFree(Vimble::VIMBLE_MEMOP_FREE, block, 6, "game/src/Board.cpp");
    }
    std::ifstream file(path, std::ios::binary);
    const std::string log((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    MemoryLogDecoder decoder;
    ASSERT_TRUE(decoder.Decode(log)) << decoder.Error();
    EXPECT_EQ(decoder.Header().m_Magic, "MEMORYLOGGERFILE");
    EXPECT_TRUE(decoder.HasEnd());

    // The test's own operations lie between the two labels.
    const std::vector<MemoryLogPacket>& packets = decoder.Packets();
    const auto label = [&](const char* name)
    {
        return std::find_if(packets.begin(), packets.end(),
                            [name](const MemoryLogPacket& packet)
                            { return packet.m_Kind == MemoryLogger::PACKET_LABEL && packet.m_Name == name; });
    };
    const auto startUpEnd = label("VimbleStartUp-End");
    const auto shutdown = label("VimbleShutdown");
    ASSERT_NE(startUpEnd, packets.end());
    ASSERT_NE(shutdown, packets.end());
    const auto alloc =
        std::find_if(startUpEnd, shutdown,
                     [](const MemoryLogPacket& packet)
                     { return packet.m_Kind == MemoryLogger::PACKET_ALLOC && packet.m_Tag == "Board::Cells"; });
    ASSERT_NE(alloc, shutdown);
    EXPECT_EQ(alloc->m_Size, 24u);
    EXPECT_EQ(alloc->m_Type, "Cell");
    EXPECT_EQ(alloc->m_AllocatorId, defaultId);
    EXPECT_EQ(alloc->m_File, "Board.cpp");
    const auto free =
        std::find_if(alloc, shutdown,
                     [&](const MemoryLogPacket& packet)
                     { return packet.m_Kind == MemoryLogger::PACKET_FREE && packet.m_Pointer == alloc->m_Pointer; });
    ASSERT_NE(free, shutdown);
    EXPECT_EQ(free->m_Line, 6u);
    // The default heap's registration came before.
    EXPECT_TRUE(std::any_of(packets.begin(), startUpEnd,
                            [&](const MemoryLogPacket& packet)
                            {
                                return packet.m_Kind == MemoryLogger::PACKET_ALLOCATOR &&
                                       packet.m_AllocatorId == defaultId && packet.m_Name == defaultName;
                            }));
}
