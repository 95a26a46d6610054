#include "vimble/dbghelp/DllWrapper.h"

#include "vimble/core/Console.h"

#include "support/ConsoleCapture.h"

#include <gtest/gtest.h>

using namespace Vimble;
using VimbleTest::ConsoleCapture;

namespace
{
// A library every Linux program can load, with a function of known name.
constexpr const char* MathLibrary = "libm.so.6";
constexpr const char* MissingLibrary = "libvimble-missing.so";

class RefusingWrapper : public DllWrapper
{
public:
    bool ValidateDLL(const char*) override { return false; }
};
} // namespace

TEST(DllWrapperTest, ALoadedLibraryGivesItsFunctions)
{
    DllWrapper library(MathLibrary);
    ASSERT_TRUE(library.IsLoaded());
    EXPECT_NE(library.GetHandle(), nullptr);
    EXPECT_NE(library.GetProc("cos"), nullptr);
    EXPECT_EQ(library.GetProc("vimble_no_such_function"), nullptr);
}

TEST(DllWrapperTest, AnUnloadedWrapperGivesNoFunction)
{
    DllWrapper library;
    EXPECT_FALSE(library.IsLoaded());
    EXPECT_EQ(library.GetProc("cos"), nullptr);
}

TEST(DllWrapperTest, FailuresArePrintedOnTheErrorChannelWhenAsked)
{
    struct Case
    {
        const char* name;
        bool refuse;
        bool report;
        const char* expected; // null: nothing printed
    };
    const Case cases[] = {
        {"missing, reported", false, true,
         "[Vimble::DllWrapper] ERROR: Unable to load libvimble-missing.so. Calls to this dll will fail\n\n"},
        {"missing, quiet", false, false, nullptr},
        {"refused, reported", true, true,
         "[Vimble::DllWrapper] ERROR: Loaded the DLL called \"libm.so.6\" but this version is not valid. Calls to "
         "this DLL will fail. You may need a different version or to specify a different path.\n\n"},
        {"refused, quiet", true, false, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ConsoleCapture console;
        RefusingWrapper refusing;
        DllWrapper plain;
        DllWrapper& library = c.refuse ? static_cast<DllWrapper&>(refusing) : plain;

        EXPECT_FALSE(library.Load(c.refuse ? MathLibrary : MissingLibrary, c.report));

        EXPECT_FALSE(library.IsLoaded());
        if (!c.expected)
        {
            EXPECT_TRUE(console.Lines().empty());
            continue;
        }
        ASSERT_EQ(console.Lines().size(), 1u);
        EXPECT_EQ(console.Lines()[0].m_Channel, Channel::ClassTagged | Channel::Error);
        EXPECT_EQ(console.Lines()[0].m_Text, c.expected);
    }
}

TEST(DllWrapperTest, ASecondLoadReplacesTheFirstLibrary)
{
    DllWrapper library(MathLibrary);
    ConsoleCapture console;
    EXPECT_FALSE(library.Load(MissingLibrary, false));
    EXPECT_FALSE(library.IsLoaded());
    EXPECT_TRUE(library.Load(MathLibrary, false));
    EXPECT_NE(library.GetProc("sin"), nullptr);
}
