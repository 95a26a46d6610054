#include "vimble/compression/ZLib.h"

#include "vimble/compression/ZLibDeflate.h"
#include "vimble/compression/ZLibInflate.h"
#include "vimble/memory/MemOperation.h"

#include "support/MemorySystemScope.h"
#include "support/PlainZLib.h"
#include "support/RecordingAllocator.h"
#include "support/RecordingAssertHandler.h"
#include "support/RecordingMemoryHook.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Vimble;
using VimbleTest::Bytes;

namespace
{
using MakeCodec = std::function<std::unique_ptr<ZLib>(MemInterface*)>;

struct CodecCase
{
    const char* name;
    MakeCodec make;
};

const CodecCase g_Codecs[] = {
    {"deflate", [](MemInterface* allocator) { return std::make_unique<ZLibDeflate>(allocator, 2); }},
    {"inflate", [](MemInterface* allocator) { return std::make_unique<ZLibInflate>(allocator, false); }},
};

// Blocks the allocator handed out, and frees it received.
U32 CountServed(const VimbleTest::RecordingAllocator& allocator)
{
    U32 count = 0;
    for (const VimbleTest::AllocatorCall& call : allocator.Calls())
        count += call.operation != "Free" && call.pointer != nullptr;
    return count;
}

U32 CountFrees(const VimbleTest::RecordingAllocator& allocator)
{
    U32 count = 0;
    for (const VimbleTest::AllocatorCall& call : allocator.Calls())
        count += call.operation == "Free";
    return count;
}

class ZLibTest : public testing::Test
{
protected:
    VimbleTest::MemorySystemScope m_Memory;
};

TEST_F(ZLibTest, EveryAllocationGoesThroughTheCodecsAllocatorWithItsTags)
{
    for (const CodecCase& c : g_Codecs)
    {
        SCOPED_TRACE(c.name);
        VimbleTest::RecordingAllocator allocator;
        {
            VimbleTest::RecordingMemoryHook hook;
            const std::unique_ptr<ZLib> codec = c.make(&allocator);
            ASSERT_GE(hook.Calls().size(), 2u);
            const VimbleTest::HookCall& object = hook.Calls()[0];
            EXPECT_EQ(object.kind, VIMBLE_MEMOP_NEW);
            EXPECT_EQ(object.tag, "Vimble::ZLibObject");
            EXPECT_EQ(object.objectType, "z_stream");
            for (std::size_t i = 1; i < hook.Calls().size(); ++i)
            {
                const VimbleTest::HookCall& state = hook.Calls()[i];
                EXPECT_EQ(state.kind, VIMBLE_MEMOP_ALLOC);
                EXPECT_EQ(state.tag, "Vimble::Opaque");
                EXPECT_EQ(state.objectType, "U8");
                EXPECT_EQ(state.parent, codec.get());
            }
            for (const VimbleTest::HookCall& call : hook.Calls())
                EXPECT_EQ(call.allocator, &allocator);
        }
        EXPECT_GE(CountServed(allocator), 2u);
        EXPECT_EQ(CountFrees(allocator), CountServed(allocator));
    }
}

TEST_F(ZLibTest, CodecWithoutAStreamReportsAndFailsEveryOperation)
{
    // served: requests that succeed before the failure (0: the z_stream itself,
    // 1: the first state block zlib asks for).
    for (U32 served : {0u, 1u})
    {
        for (const CodecCase& c : g_Codecs)
        {
            SCOPED_TRACE(testing::Message() << c.name << " failing after " << served);
            VimbleTest::RecordingAllocator allocator;
            allocator.FailNext(2, served); // the request and its one retry
            VimbleTest::RecordingAssertHandler asserts;
            const std::unique_ptr<ZLib> codec = c.make(&allocator);
            EXPECT_EQ(asserts.Conditions(), std::vector<std::string>{"m_pZLibObj"});

            asserts.Clear();
            U8 block[16];
            codec->SetOutput(block, sizeof block);
            EXPECT_EQ(codec->Process(), CompressionInterface::STATUS_ERROR);
            EXPECT_EQ(codec->GetProducedOutput(), 0u);
            EXPECT_EQ(asserts.Conditions(), (std::vector<std::string>{"m_pZLibObj", "m_pZLibObj", "m_pZLibObj"}));
            EXPECT_EQ(CountServed(allocator), served);
            EXPECT_EQ(CountFrees(allocator), served);
        }
    }
}

TEST_F(ZLibTest, NullBlocksAreReportedAndGiveNoRoom)
{
    ZLibDeflate codec;
    VimbleTest::RecordingAssertHandler asserts;
    codec.SetInput(nullptr, 10);
    codec.SetOutput(nullptr, 10);
    EXPECT_EQ(asserts.Conditions(), (std::vector<std::string>{"pData", "pDest"}));
    EXPECT_EQ(codec.GetAvailableInput(), 0u);
    EXPECT_EQ(codec.GetAvailableOutput(), 0u);
    EXPECT_EQ(codec.Process(), CompressionInterface::STATUS_ERROR); // zlib refuses a null output
}
} // namespace
