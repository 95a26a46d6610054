#include "vimble/dbghelp/Demangler.h"

#include "support/ConsoleCapture.h"
#include "support/MemorySystemScope.h"
#include "support/RecordingAssertHandler.h"
#include "support/RecordingMemoryHook.h"
#include "vimble/core/Console.h"
#include "vimble/dbghelp/DemanglerCWGc.h"
#include "vimble/dbghelp/DemanglerGCC.h"
#include "vimble/dbghelp/DemanglerVcpp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Vimble;
using VimbleTest::ConsoleCapture;
using VimbleTest::MemorySystemScope;
using VimbleTest::RecordingAssertHandler;
using VimbleTest::RecordingMemoryHook;

namespace
{
constexpr const char* UnsupportedWarning =
    "[Vimble::Demangler] WARNING: Demangler unsupported, you may not have enable the module.\n";

std::string Demangled(Demangler& demangler, const char* pName)
{
    return demangler.Demangle(VimbleStringA(pName)).CZar();
}
} // namespace

TEST(DemanglerTest, TheBaseReturnsNamesUnchanged)
{
    MemorySystemScope memory;
    Demangler demangler;
    EXPECT_FALSE(demangler.GetReturnRest());
    EXPECT_EQ(demangler.GetAllocator(), memory.Default());
    for (const char* pName : {"?foo@@YAHH@Z", "_Z3fooi", "foo__Fi", ""})
        EXPECT_EQ(Demangled(demangler, pName), pName);
}

TEST(DemanglerTest, CreateDemanglerMakesTheSchemesDemanglerWithTheDemanglerTag)
{
    struct Case
    {
        U32 scheme;
        const char* type;
        const char* name;
        const char* demangled;
    };
    const Case cases[] = {
        {DemanglerScheme::Vcpp, "Vimble::DemanglerVcpp", "?foo@@YAHH@Z", "int __cdecl foo(int)"},
        {DemanglerScheme::CodeWarrior, "Vimble::DemanglerCWGc", "foo__Fi", "foo(int)"},
        {DemanglerScheme::Gcc, "Vimble::DemanglerGCC", "_Z3fooi", "foo(S32)"},
    };
    MemorySystemScope memory;
    for (const Case& c : cases)
    {
        RecordingMemoryHook hook;
        Demangler* const pDemangler = CreateDemangler(c.scheme, nullptr);
        ASSERT_NE(pDemangler, nullptr);
        ASSERT_FALSE(hook.Calls().empty());
        EXPECT_EQ(hook.Calls()[0].tag, "Vimble::Demangler");
        EXPECT_EQ(hook.Calls()[0].objectType, c.type);
        EXPECT_EQ(hook.Calls()[0].allocator, memory.Default());
        EXPECT_EQ(Demangled(*pDemangler, c.name), c.demangled);
        DestroyDemangler(pDemangler, nullptr);
        EXPECT_EQ(hook.Calls().back().slot, "Free");
    }
}

TEST(DemanglerTest, AnUnsupportedSchemeWarnsAtEachCreationAndGivesTheBase)
{
    MemorySystemScope memory;
    ConsoleCapture console;
    for (U32 scheme : {0u, 4u})
    {
        Demangler* const pDemangler = CreateDemangler(scheme, nullptr);
        ASSERT_NE(pDemangler, nullptr);
        EXPECT_EQ(Demangled(*pDemangler, "_Z3fooi"), "_Z3fooi");
        DestroyDemangler(pDemangler, nullptr);
    }
    ASSERT_EQ(console.Lines().size(), 2u);
    for (const auto& line : console.Lines())
    {
        EXPECT_EQ(line.m_Channel, 0x2000004u);
        EXPECT_EQ(line.m_Text, UnsupportedWarning);
    }
}

TEST(DemanglerTest, DestroyingNoDemanglerIsReported)
{
    MemorySystemScope memory;
    RecordingAssertHandler asserts;
    DestroyDemangler(nullptr, nullptr);
    EXPECT_EQ(asserts.Conditions(), (std::vector<std::string>{"pDemangler"}));
}

TEST(DemanglerTest, DemangleWithUsesTheSchemesDemanglerAndOtherwiseReturnsTheText)
{
    struct Case
    {
        const char* name;
        U32 scheme;
        const char* expected;
    };
    const Case cases[] = {
        {"??0Foo@@QAE@XZ", DemanglerScheme::Vcpp, "public: __thiscall Foo::Foo(void)"},
        {"__ct__3FooFv", DemanglerScheme::CodeWarrior, "Foo::Foo(void)"},
        {"_ZN3FooC1Ev", DemanglerScheme::Gcc, "Foo::Foo(void)"},
        {"_ZN3FooC1Ev", 0, "_ZN3FooC1Ev"},
        {"_ZN3FooC1Ev", 7, "_ZN3FooC1Ev"},
    };
    MemorySystemScope memory;
    ConsoleCapture console;
    for (const Case& c : cases)
        EXPECT_EQ(DemangleWith(VimbleStringA(c.name), c.scheme).CZar(), std::string(c.expected)) << c.name;
    EXPECT_TRUE(console.Lines().empty());
}
