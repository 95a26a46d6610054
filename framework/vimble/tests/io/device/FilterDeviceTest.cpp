#include "vimble/device/FilterDevice.h"

#include "support/DeviceManagerScope.h"
#include "support/MemoryDevice.h"
#include "vimble/core/Error.h"
#include "vimble/device/Path.h"
#include "vimble/device/PathIteratorInterface.h"
#include "vimble/memory/MemDefaultAllocator.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using Vimble::Error;
using Vimble::File;
using Vimble::FilterDevice;
using Vimble::U32;
using VimbleTest::MemoryDevice;

// A filter that opens nothing itself; its files would be read-only.
class PassDevice : public FilterDevice
{
public:
    explicit PassDevice(const char* pName = "pass:")
        : FilterDevice(pName)
    {
    }
    bool GetModes(const char*, U32, U32& modes) override
    {
        modes = File::READ | File::RANDOM;
        return true;
    }
    File* OpenFile(const char*, U32, U32) override { return nullptr; }
    void CloseFile(File*) override {}
};

class FilterDeviceTest : public ::testing::Test
{
protected:
    FilterDeviceTest() { m_Scope.Manager().RegisterDevice(&m_Inner); }

    Vimble::DeviceManager& Manager() { return m_Scope.Manager(); }

    VimbleTest::DeviceManagerScope m_Scope;
    MemoryDevice m_Inner{"mem:"};
    PassDevice m_Filter;
};

TEST(FilterDevicePrefixTest, TheInnerPathFollowsTheDeviceNameAndItsParameters)
{
    struct Case
    {
        const char* path;
        const char* inner;
    };
    const Case cases[] = {
        {"zlib:<CHUNK,SIZE>mem:a", "mem:a"},
        {"zlib:mem:a", "mem:a"},
        {"zlib:<SIZE=2>/data/x", "/data/x"},
        {"zlib:x<y>z", "x<y>z"},
        {"zlib:<open", "<open"},
        {"plain", "plain"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(FilterDevice::SkipDevicePrefix(c.path), c.inner) << c.path;
}

TEST_F(FilterDeviceTest, AFilterRegistersWhileItLives)
{
    // The filter registered itself before the fixture registered the inner device.
    EXPECT_EQ(Manager().GetDevice(0), &m_Filter);
    EXPECT_EQ(m_Filter.GetSupportedModes(), File::FULL);
    EXPECT_EQ(m_Filter.GetAllocator(), Vimble::MemDefaultAllocator::GetInstance());
    {
        PassDevice other("other:");
        EXPECT_EQ(Manager().GetDevice(2), &other);
        EXPECT_EQ(other.GetTypeId(), m_Filter.GetTypeId());
        EXPECT_NE(other.GetTypeId(), m_Inner.GetTypeId());
    }
    EXPECT_EQ(Manager().GetDevice(2), nullptr);
}

TEST_F(FilterDeviceTest, PathOperationsRunOnTheInnerPath)
{
    m_Inner.PutFile("decks/a.txt", "a");
    EXPECT_TRUE(Manager().Exists("pass:<SIZE>mem:decks/a.txt"));
    EXPECT_TRUE(Manager().IsFile("pass:mem:decks/a.txt"));
    EXPECT_TRUE(Manager().IsDirectory("pass:mem:decks"));
    EXPECT_FALSE(Manager().Exists("pass:mem:missing"));

    EXPECT_TRUE(Manager().CreateDirectory("pass:mem:new/dir"));
    EXPECT_TRUE(Manager().Touch("pass:mem:new/dir/t"));
    EXPECT_TRUE(Manager().Copy("pass:mem:decks/a.txt", "pass:mem:new/dir"));
    EXPECT_TRUE(Manager().Move("pass:mem:new/dir/t", "pass:mem:t"));
    EXPECT_TRUE(Manager().Delete("pass:mem:decks"));
    EXPECT_EQ(m_Inner.Listing(), "new/|new/dir/|new/dir/a.txt|t");

    Vimble::PathIteratorInterface* const pIterator = Manager().OpenIterator("pass:mem:new/dir", nullptr);
    ASSERT_NE(pIterator, nullptr);
    ASSERT_TRUE(pIterator->IsValid());
    EXPECT_STREQ(pIterator->GetPath()->CZar(), "mem:new/dir/a.txt");
    Manager().CloseIterator(pIterator);

    m_Inner.SetClock(7);
    Manager().Touch("pass:mem:t");
    EXPECT_EQ(Manager().GetLastWriteTime("pass:mem:t"), 7);
    EXPECT_EQ(Manager().GetCreationTime("pass:mem:t"), -1);
    EXPECT_EQ(Error::Get(), Error::Unsupported);
}

TEST_F(FilterDeviceTest, AccessNeedsTheInnerFile)
{
    m_Inner.PutFile("f", "x");
    U32 modes = 0;
    EXPECT_TRUE(Manager().GetAccess("pass:mem:f", modes));
    EXPECT_EQ(modes, File::READ | File::RANDOM);
    EXPECT_FALSE(Manager().GetAccess("pass:mem:missing", modes));
    EXPECT_EQ(Error::Get(), Error::FileNotFound);
}
} // namespace
