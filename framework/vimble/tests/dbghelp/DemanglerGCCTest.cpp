#include "vimble/dbghelp/DemanglerGCC.h"

#include "support/DemanglerFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace Vimble;
using VimbleTest::DemanglerFixture;

namespace
{
using Case = VimbleTest::DemangleCase;

class DemanglerGCCTest : public DemanglerFixture<DemanglerGCC>
{
protected:
    // f(A<int>, ...) where each further parameter is A of the one before it
    // twice, through substitutions: level k's "A" is substitution 2k and its
    // template 2k + 1, written "S" base-36(2k) "_".
    static std::string DoublingName(int levels)
    {
        std::string name = "_Z1f1AIiE";
        for (int level = 1; level < levels; ++level)
        {
            std::string sequence;
            for (int value = 2 * (level - 1); sequence.empty() || value != 0; value /= 36)
                sequence.insert(sequence.begin(), "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"[value % 36]);
            const std::string previous = "S" + sequence + "_";
            name += "1AI" + previous + previous + "E";
        }
        return name;
    }
};
} // namespace

TEST_F(DemanglerGCCTest, FunctionsTakeTheFrameworksTypeNames)
{
    const Case cases[] = {
        {"_Z3fooi", "foo(S32)"},
        {"_Z3foov", "foo(void)"},
        {"_Z3fooabcdfhijmostwxy",
         "foo(S8, Bool, Char, F64, F32, U8, S32, U32, U32, unsigned int __128, S16, U16, WChar, S64, U64)"},
        {"_Z3foo3Bar", "foo(Bar)"},
        {"_Z3barSd", "bar(std::basic_iostream<char, std::char_traits<char> >)"},
    };
    ExpectAll(cases);
}

TEST_F(DemanglerGCCTest, NestedNamesConstructorsAndDestructors)
{
    const Case cases[] = {
        {"_ZN3Foo3barEi", "Foo::bar(S32)"},
        {"_ZN2ns5World6UpdateEf", "ns::World::Update(F32)"},
        {"_ZNK3Foo3getEv", "Foo::get(void) const"},
        {"_ZN3FooC1Ev", "Foo::Foo(void)"},
        {"_ZN3FooC2ERKS_", "Foo::Foo(Foo const&)"},
        {"_ZN3FooD0Ev", "Foo::~Foo(void)"},
        {"_ZN2ns3FooIiEC1Ev", "ns::Foo<S32>::Foo(void)"},
        {"_ZN2ns3FooIiED2Ev", "ns::Foo<S32>::~Foo(void)"},
        {"_ZNSaIcEC1Ev", "std::allocator<Char>::allocator(void)"},
        {"_ZN3Foo5countE", "Foo::count"},
    };
    ExpectAll(cases);
}

TEST_F(DemanglerGCCTest, Operators)
{
    const Case cases[] = {
        {"_ZN3FooaSERKS_", "Foo::operator=(Foo const&)"}, {"_ZN3FooclEv", "Foo::operator()(void)"},
        {"_ZN3FoodvEi", "Foo::operator/(S32)"},           {"_ZNK3FooeqERKS_", "Foo::operator==(Foo const&) const"},
        {"_ZN3FoomlEf", "Foo::operator*(F32)"},           {"_ZNK3FooneERKS_", "Foo::operator!=(Foo const&) const"},
        {"_ZN3FooorEj", "Foo::operator|(U32)"},           {"_ZN3FooppEv", "Foo::operator++(void)"},
        {"_Zeq3FooS_", "operator==(Foo, Foo)"},
    };
    ExpectAll(cases);
}

TEST_F(DemanglerGCCTest, QualifiersPointersAndReferences)
{
    const Case cases[] = {
        {"_Z3fooPKc", "foo(Char const*)"},
        {"_Z3fooPPc", "foo(Char**)"},
        {"_Z3fooKPc", "foo(Char* const)"},
        {"_Z3fooR3Bar", "foo(Bar&)"},
        // Substitutions: S_ is "Char const", S0_ "Char const*".
        {"_Z3fooPKcRS_", "foo(Char const*, Char const&)"},
        {"_Z3fooPKcS0_", "foo(Char const*, Char const*)"},
        {"_Z3foo3BarS_", "foo(Bar, Bar)"},
        {"_Z1fN2ns3FooES0_", "f(ns::Foo, ns::Foo)"},
    };
    ExpectAll(cases);
}

TEST_F(DemanglerGCCTest, TemplatesLiteralsAndTemplateParameters)
{
    const Case cases[] = {
        {"_ZNSt6vectorIiSaIiEE9push_backERKi", "std::vector<S32, std::allocator<S32> >::push_back(S32 const&)"},
        {"_ZNK3FooIiE3getEv", "Foo<S32>::get(void) const"},
        // A function template's encoding starts with its return type.
        {"_ZSt4swapIiEvRT_S1_", "void std::swap<S32>(S32&, S32&)"},
        {"_ZN2ns3FooIiE3getIcEET_v", "Char ns::Foo<S32>::get<Char>(void)"},
        {"_Z3fooILi3EEvv", "void foo<(S32)3>(void)"},
        {"_Z3fooILb1ELin5EEvv", "void foo<(Bool)1, (S32)-5>(void)"},
        {"_Z1f3MapIiS_IcEE", "f(Map<S32, Map<Char> >)"},
    };
    ExpectAll(cases);
}

TEST_F(DemanglerGCCTest, NamesThatCannotBeDecodedComeBackUnchanged)
{
    const char* const names[] = {
        "foo",           // not "_Z"
        "Z3fooi",        // not "_Z"
        "_z3fooi",       // not "_Z"
        "?foo@@YAHH@Z",  // not "_Z", whatever follows
        "foo__Fi",       // not "_Z", whatever follows
        "_Z",            // nothing after the prefix
        "_Z3",           // a length without its name
        "_Z10foo",       // fewer characters than the length
        "_Z3fooq",       // no such builtin type
        "_Z3fooS0_",     // no such substitution
        "_Z3fooT_",      // no template arguments
        "_ZN3Foo",       // the nested name does not end
        "_ZNE",          // an empty nested name
        "_ZN3FooC9Ev",   // no such constructor
        "_ZN3FooplEi",   // an operator this scheme does not know
        "_Z3fooILi3E",   // the template arguments do not end
        "_Z3fooILiEEvv", // a literal without its value
        "_Z3fooiaS_",    // "aS" is a type and a substitution here, not an operator
        "_Z3fooIiEvT0_", // only one template argument
        "_ZZ3foovE1x",   // local names are not read
    };
    for (const char* pName : names)
        EXPECT_EQ(Demangle(pName), pName);
}

TEST_F(DemanglerGCCTest, DeepNestingAndRunawaySubstitutionsAreRefused)
{
    std::string deep = "_Z3foo";
    for (int level = 0; level < 200; ++level)
        deep += "P";
    deep += "i";
    EXPECT_EQ(Demangle(deep), deep);

    // Each template holds the one before it twice: the text doubles with
    // every level. Three levels decode; forty would need terabytes.
    EXPECT_EQ(Demangle(DoublingName(3)), "f(A<S32>, A<A<S32>, A<S32> >, A<A<A<S32>, A<S32> >, A<A<S32>, A<S32> > >)");
    const std::string doubling = DoublingName(40);
    EXPECT_EQ(Demangle(doubling), doubling);
}

TEST_F(DemanglerGCCTest, ReturnRestGivesTheDecodedPartAndTheUndecodedRest)
{
    const Case cases[] = {
        {"_Z3fooiq", "foo(S32, q"},
        {"_ZN3Foo3barEiS0_", "Foo::bar(S32, S0_"},
        {"_Z3fooIiEqv", "foo<S32>qv"},
        // Nothing decoded: the name itself.
        {"_Zq", "_Zq"},
    };
    m_Demangler.SetReturnRest(true);
    ExpectAll(cases);
}
