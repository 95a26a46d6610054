#include "vimble/dbghelp/DemanglerCWGc.h"

#include "support/DemanglerFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace Vimble;
using VimbleTest::DemanglerFixture;

namespace
{
using Case = VimbleTest::DemangleCase;
using DemanglerCWGcTest = DemanglerFixture<DemanglerCWGc>;
} // namespace

TEST_F(DemanglerCWGcTest, FunctionsMembersAndQualifiedNames)
{
    const Case cases[] = {
        {"foo__Fi", "foo(int)"},
        {"foo__Fv", "foo(void)"},
        {"bar__3FooFi", "Foo::bar(int)"},
        {"get__3FooCFv", "Foo::get(void) const"},
        {"Update__Q22ns5WorldFf", "ns::World::Update(float)"},
        {"foo__FQ22ns3Foo", "foo(ns::Foo)"},
        {"foo__F_12_ABCDEFGHIJKL", "foo(ABCDEFGHIJKL)"},
        {"s_count__3Foo", "Foo::s_count"},
        {"foo__Fbcdefilrsvwx",
         "foo(bool, char, double, ..., float, int, long, long double, short, void, wchar_t, long long)"},
        {"foo__FUcUsUiUlUx", "foo(unsigned char, unsigned short, unsigned int, unsigned long, unsigned long long)"},
        // Codes it does not know are printed as such.
        {"foo__Fiq", "foo(int, [Unknown type])"},
    };
    ExpectAll(cases);
}

TEST_F(DemanglerCWGcTest, ConstructorsDestructorsAndOperators)
{
    const Case cases[] = {
        {"__ct__3FooFv", "Foo::Foo(void)"},
        {"__dt__3FooFv", "Foo::~Foo(void)"},
        {"__ct__Q22ns5WorldFi", "ns::World::World(int)"},
        {"__as__3FooFRC3Foo", "Foo::operator=(const Foo&)"},
        {"__eq__3FooCFRC3Foo", "Foo::operator==(const Foo&) const"},
        {"__nw__FUl", "operator new(unsigned long)"},
        {"__vd__FPv", "operator delete [](void*)"},
        {"__vc__3FooFi", "Foo::operator[](int)"},
        {"__cl__3FooFv", "Foo::operator()(void)"},
        {"__rf__3FooFv", "Foo::operator->(void)"},
        {"__cm__3FooFi", "Foo::operator, (int)"},
        // Two-character codes that begin longer names as well ("compound",
        // "cond", "negate", "min") keep their own operator.
        {"__co__3FooCFv", "Foo::operator~(void) const"},
        {"__ne__3FooCFRC3Foo", "Foo::operator!=(const Foo&) const"},
        {"__mi__3FooFi", "Foo::operator-(int)"},
    };
    ExpectAll(cases);
}

TEST_F(DemanglerCWGcTest, PointersReferencesAndConst)
{
    const Case cases[] = {
        {"Set__3FooFPCcPUc", "Foo::Set(const char*, unsigned char*)"},
        {"foo__FPPc", "foo(char**)"},
        {"foo__FCPc", "foo(char* const)"},
        {"foo__FRQ22ns5World", "foo(ns::World&)"},
        {"foo__FVi", "foo(volatile int)"},
        // "F" and "A" are skipped.
        {"foo__FAi", "foo(int)"},
    };
    ExpectAll(cases);
}

TEST_F(DemanglerCWGcTest, TemplateArgumentsInNames)
{
    const Case cases[] = {
        {"push__Q23std_11_vector<i,c>Fi", "std::vector<int, char>::push(int)"},
        {"foo<5>__Fv", "foo<5>(void)"},
        {"foo<_12_>__Fv", "foo<12>(void)"},
        {"get___10_Array<5,i>CFi", "Array<5, int>::get(int) const"},
        {"foo__F_10_List<3Foo>", "foo(List<Foo>)"},
        {"foo__F_17_Map<i,9Pair<c,c>>", "foo(Map<int, Pair<char, char>>)"},
        {"foo__F6List<>", "foo(List<>)"},
    };
    ExpectAll(cases);
}

TEST_F(DemanglerCWGcTest, NamesThatCannotBeDecodedComeBackUnchanged)
{
    const char* const names[] = {
        "main",            // no "__": a C name
        "__start",         // no "__" after the name
        "@123@foo",        // "@" at the start
        "__zz__3FooFv",    // no such operator
        "__ct__Fv",        // a constructor without a class
        "bar__9FooFi",     // fewer characters than the length
        "foo__Q03FooFv",   // a qualified name of no parts
        "foo__Q23FooFv",   // a qualified name missing a part
        "foo__F_12",       // an unterminated length
        "foo__F5List<i",   // an unterminated template
        "foo__F7List<i,>", // an empty template argument
        "foo__3FooXFv",    // text after the qualifier
    };
    for (const char* pName : names)
        EXPECT_EQ(Demangle(pName), pName);
}

TEST_F(DemanglerCWGcTest, DeepNestingIsRefused)
{
    std::string deep = "foo__F";
    for (int level = 0; level < 200; ++level)
        deep += "P";
    deep += "i";
    EXPECT_EQ(Demangle(deep), deep);
}

TEST_F(DemanglerCWGcTest, ReturnRestGivesTheDecodedPartAndTheUndecodedRest)
{
    const Case cases[] = {
        {"bar__3FooCFi,", "Foo::bar(int, ,"},
        {"bar__9FooFi", "bar9FooFi"},
        // Nothing decoded: the name itself.
        {"__zz__3FooFv", "__zz__3FooFv"},
    };
    m_Demangler.SetReturnRest(true);
    ExpectAll(cases);
}
