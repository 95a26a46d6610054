#include "vimble/compression/ZLibDevice.h"

#include "support/DeviceManagerScope.h"
#include "support/RecordingMemoryHook.h"
#include "vimble/compression/ZLibDeflate.h"
#include "vimble/compression/ZLibInflate.h"
#include "vimble/memory/MemAlloc.h"

#include <gtest/gtest.h>

#include <string>

using namespace Vimble;

namespace
{
// The tag of the allocation of an object of type objectType; empty when none.
std::string TagOf(const VimbleTest::RecordingMemoryHook& hook, const std::string& objectType)
{
    for (const VimbleTest::HookCall& call : hook.Calls())
    {
        if (call.objectType == objectType)
            return call.tag;
    }
    return {};
}

class ZLibDeviceTest : public testing::Test
{
protected:
    VimbleTest::DeviceManagerScope m_Devices;
    ZLibDevice m_Device;
};

TEST_F(ZLibDeviceTest, ParametersChooseTheLayoutAndTheLevel)
{
    struct Case
    {
        const char* parameters;
        bool chunked;
        U8 levelByte; // the second byte of the zlib header
    };
    const Case cases[] = {
        {"", false, 0x9C},         {"<CHUNK>", true, 0x9C},       {"<SPEED>", false, 0x01},
        {"<SIZE>", false, 0xDA},   {"<CHUNK,SIZE>", true, 0xDA},  {"<SIZE,SPEED>", false, 0x01},
        {"<CHUNK=1>", true, 0x9C}, {"<chunk,size>", false, 0x9C}, // names are exact
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.parameters);
        bool chunked = !c.chunked;
        {
            VimbleTest::RecordingMemoryHook hook;
            CompressionInterface* const pDeflator =
                m_Device.CreateDeflator(m_Device.GetAllocator(), c.parameters, chunked);
            ASSERT_NE(pDeflator, nullptr);
            EXPECT_EQ(chunked, c.chunked);
            EXPECT_EQ(TagOf(hook, "ZLibDeflate"), "Vimble::ZLibDeflate");
            U8 block[16];
            pDeflator->SetOutput(block, sizeof block);
            EXPECT_EQ(pDeflator->Finish(), CompressionInterface::STATUS_END);
            EXPECT_EQ(block[1], c.levelByte);
            MemDelete(pDeflator, m_Device.GetAllocator(), __LINE__, __FILE__);
        }

        chunked = !c.chunked;
        VimbleTest::RecordingMemoryHook hook;
        CompressionInterface* const pInflator = m_Device.CreateInflator(m_Device.GetAllocator(), c.parameters, chunked);
        ASSERT_NE(dynamic_cast<ZLibInflate*>(pInflator), nullptr);
        EXPECT_EQ(chunked, c.chunked);
        EXPECT_EQ(static_cast<ZLibInflate*>(pInflator)->IsChunked(), c.chunked);
        EXPECT_EQ(TagOf(hook, "ZLibInflate"), "Vimble::ZLibInflate");
        MemDelete(pInflator, m_Device.GetAllocator(), __LINE__, __FILE__);
    }
}

TEST_F(ZLibDeviceTest, TheLabelIsItsClassUnlessNamed)
{
    EXPECT_STREQ(m_Device.GetLabel(), "ZLibDevice");
    ZLibDevice named(nullptr, "packed:");
    EXPECT_STREQ(named.GetLabel(), "packed:");
    EXPECT_STREQ(named.GetName(0), "packed:");
}
} // namespace
