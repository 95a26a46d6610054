#include "vimble/device/DiskDevicePathIterator.h"

#include "support/DeviceManagerScope.h"
#include "support/RecordingAssertHandler.h"
#include "support/TemporaryFolder.h"
#include "vimble/core/Error.h"
#include "vimble/device/DeviceManager.h"
#include "vimble/device/DiskDevice.h"
#include "vimble/device/Path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
using Vimble::Error;
using Vimble::PathIteratorInterface;

class DiskDevicePathIteratorTest : public ::testing::Test
{
protected:
    // The path texts of the entries that match pPattern, sorted; each entry
    // must resolve on the disk device.
    std::vector<std::string> List(const char* pPattern)
    {
        std::vector<std::string> entries;
        PathIteratorInterface* const pIterator = m_Scope.Manager().OpenIterator(m_Folder.Get().c_str(), pPattern);
        EXPECT_NE(pIterator, nullptr);
        if (!pIterator)
            return entries;
        for (; pIterator->IsValid(); pIterator->Next())
        {
            entries.push_back(pIterator->GetPath()->CZar());
            EXPECT_EQ(pIterator->GetPath()->GetDevice(), &m_Disk);
        }
        m_Scope.Manager().CloseIterator(pIterator);
        std::sort(entries.begin(), entries.end());
        return entries;
    }

    std::string Entry(const char* pName) const { return m_Folder.Get() + "\\" + pName; }

    VimbleTest::DeviceManagerScope m_Scope;
    Vimble::DiskDevice m_Disk;
    VimbleTest::TemporaryFolder m_Folder;
};

TEST_F(DiskDevicePathIteratorTest, ListsEveryEntryButDotAndDotDot)
{
    EXPECT_EQ(List(nullptr), std::vector<std::string>{});

    m_Folder.Write("a.txt", "a");
    m_Folder.Write(".hidden", "h");
    m_Folder.Write(".config/x", "x");
    m_Folder.Write("sub/y", "y");
    EXPECT_EQ(List(nullptr),
              (std::vector<std::string>{Entry(".config"), Entry(".hidden"), Entry("a.txt"), Entry("sub")}));
}

TEST_F(DiskDevicePathIteratorTest, PatternsChooseNamesWithCase)
{
    for (const char* pName : {"a.xml", "b.XML", "c.txt", ".d.xml", "e.xml.bak", "sub.xml/f"})
        m_Folder.Write(pName, "");
    struct Case
    {
        const char* pPattern;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"*.xml", {".d.xml", "a.xml", "sub.xml"}},
        {"*.XML", {"b.XML"}},
        {"?.txt", {"c.txt"}},
        {"*.xml*", {".d.xml", "a.xml", "e.xml.bak", "sub.xml"}},
        {"", {".d.xml", "a.xml", "b.XML", "c.txt", "e.xml.bak", "sub.xml"}},
        {"*.json", {}},
    };
    for (const Case& c : cases)
    {
        std::vector<std::string> expected;
        for (const std::string& name : c.names)
            expected.push_back(Entry(name.c_str()));
        EXPECT_EQ(List(c.pPattern), expected) << c.pPattern;
    }
}

TEST_F(DiskDevicePathIteratorTest, OnlyFoldersCanBeListed)
{
    m_Folder.Write("file.txt", "");
    EXPECT_EQ(m_Scope.Manager().OpenIterator((m_Folder / "file.txt").c_str(), nullptr), nullptr);
    EXPECT_EQ(Error::Get(), Error::BadParameter);
    EXPECT_EQ(m_Disk.OpenIterator(Vimble::Path((m_Folder / "missing").c_str()), nullptr), nullptr);
    EXPECT_EQ(Error::Get(), Error::NotFound);
}

TEST_F(DiskDevicePathIteratorTest, NextPastTheEndIsReported)
{
    PathIteratorInterface* const pIterator = m_Scope.Manager().OpenIterator(m_Folder.Get().c_str(), nullptr);
    ASSERT_NE(pIterator, nullptr);
    EXPECT_FALSE(pIterator->IsValid());
    EXPECT_STREQ(pIterator->GetPath()->CZar(), m_Folder.Get().c_str());
    {
        VimbleTest::RecordingAssertHandler asserts;
        pIterator->Next();
        EXPECT_EQ(asserts.Conditions(), std::vector<std::string>{"m_Valid"});
    }
    m_Scope.Manager().CloseIterator(pIterator);
}
} // namespace
