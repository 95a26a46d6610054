// Test helper: the fixture shared by the tests of each demangler: the memory
// system, one demangler of the scheme under test, and a check of a table of
// decorated names against the declarations they decode to.
#pragma once

#include "support/MemorySystemScope.h"
#include "vimble/string/VimbleBasicString.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace VimbleTest
{
struct DemangleCase
{
    const char* name;
    const char* expected;
};

template <typename DemanglerType> class DemanglerFixture : public ::testing::Test
{
protected:
    std::string Demangle(const std::string& name)
    {
        return m_Demangler.Demangle(Vimble::VimbleStringA(name.data(), static_cast<Vimble::U32>(name.size()))).CZar();
    }

    template <std::size_t N> void ExpectAll(const DemangleCase (&cases)[N])
    {
        for (const DemangleCase& c : cases)
            EXPECT_EQ(Demangle(c.name), c.expected) << c.name;
    }

    MemorySystemScope m_Memory;
    DemanglerType m_Demangler;
};
} // namespace VimbleTest
