#include "vimble/dbghelp/DbgTools.h"

#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

using namespace Vimble;
using VimbleTest::RecordingAssertHandler;

namespace
{
volatile U32 g_Watched = 0;

// Whether this system lets a thread put its own data breakpoints (perf
// events may be forbidden); the watched value is not touched.
bool BreakpointsAreAvailable()
{
    const bool available = SetHardwareBreakpoint(0, const_cast<U32*>(&g_Watched), 4, HWBREAKPOINTACCESSTYPE_WRITE);
    ClearHardwareBreakpoint(0);
    return available;
}

class DbgToolsTest : public ::testing::Test
{
protected:
    DbgToolsTest() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};
} // namespace

TEST_F(DbgToolsTest, ArgumentsOutOfRangeAreReportedAndSetNothing)
{
    struct Case
    {
        S32 index;
        std::uintptr_t address;
        U32 size;
        U32 access;
        const char* condition;
    };
    const Case cases[] = {
        {-1, 0x1000, 4, HWBREAKPOINTACCESSTYPE_WRITE, "index >= 0 && index < 4"},
        {4, 0x1000, 4, HWBREAKPOINTACCESSTYPE_WRITE, "index >= 0 && index < 4"},
        {0, 0x1000, 4, HWBREAKPOINTACCESSTYPE_READ, "accessType & HWBREAKPOINTACCESSTYPE_WRITE"},
        {0, 0x1000, 8, HWBREAKPOINTACCESSTYPE_WRITE, "size == 1 || size == 2 || size == 4"},
        {0, 0x1000, 3, HWBREAKPOINTACCESSTYPE_READWRITE, "size == 1 || size == 2 || size == 4"},
        {0, 0x1002, 4, HWBREAKPOINTACCESSTYPE_WRITE, "VIMBLE_ALIGNED((Address)address, size)"},
        {0, 0x1001, 2, HWBREAKPOINTACCESSTYPE_WRITE, "VIMBLE_ALIGNED((Address)address, size)"},
    };
    for (const Case& c : cases)
    {
        RecordingAssertHandler asserts;
        EXPECT_FALSE(SetHardwareBreakpoint(c.index, reinterpret_cast<const void*>(c.address), c.size, c.access));
        EXPECT_EQ(asserts.Conditions(), (std::vector<std::string>{c.condition}));
    }
    RecordingAssertHandler asserts;
    EXPECT_FALSE(ClearHardwareBreakpoint(4));
    EXPECT_EQ(asserts.Conditions(), (std::vector<std::string>{"index >= 0 && index < 4"}));
}

TEST_F(DbgToolsTest, AWriteToAWatchedAddressStopsTheThread)
{
    if (!BreakpointsAreAvailable())
        GTEST_SKIP() << "the system refuses data breakpoints";
    const auto writeWatched = []
    {
        SetHardwareBreakpoint(1, const_cast<U32*>(&g_Watched), 4, HWBREAKPOINTACCESSTYPE_WRITE);
        g_Watched = 1;
        ::_exit(0);
    };
    EXPECT_EXIT(writeWatched(), ::testing::KilledBySignal(SIGTRAP), "");
}

TEST_F(DbgToolsTest, ReadsStopOnlyWhenWatched)
{
    if (!BreakpointsAreAvailable())
        GTEST_SKIP() << "the system refuses data breakpoints";
    const auto read = [](U32 access)
    {
        SetHardwareBreakpoint(2, const_cast<U32*>(&g_Watched), 4, access);
        const U32 value = g_Watched;
        ::_exit(static_cast<int>(value));
    };
    EXPECT_EXIT(read(HWBREAKPOINTACCESSTYPE_WRITE), ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(read(HWBREAKPOINTACCESSTYPE_READWRITE), ::testing::KilledBySignal(SIGTRAP), "");
}

TEST_F(DbgToolsTest, AClearedBreakpointNoLongerStops)
{
    if (!BreakpointsAreAvailable())
        GTEST_SKIP() << "the system refuses data breakpoints";
    const auto writeAfterClear = []
    {
        SetHardwareBreakpoint(3, const_cast<U32*>(&g_Watched), 4, HWBREAKPOINTACCESSTYPE_WRITE);
        ClearHardwareBreakpoint(3);
        g_Watched = 2;
        ::_exit(0);
    };
    EXPECT_EXIT(writeAfterClear(), ::testing::ExitedWithCode(0), "");
}
