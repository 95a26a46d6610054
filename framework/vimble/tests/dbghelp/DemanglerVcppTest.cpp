#include "vimble/dbghelp/DemanglerVcpp.h"

#include "support/DemanglerFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace Vimble;
using VimbleTest::DemanglerFixture;

namespace
{
using Case = VimbleTest::DemangleCase;
using DemanglerVcppTest = DemanglerFixture<DemanglerVcpp>;
} // namespace

TEST_F(DemanglerVcppTest, FunctionsAndMembers)
{
    const Case cases[] = {
        {"?foo@@YAHH@Z", "int __cdecl foo(int)"},
        {"?bar@Foo@@QBEHXZ", "public: int __thiscall Foo::bar(void)const "},
        {"?f@Foo@@AAEXXZ", "private: void __thiscall Foo::f(void)"},
        {"?f@Foo@@IAEXXZ", "protected: void __thiscall Foo::f(void)"},
        {"?f@Foo@@MAEXXZ", "protected: virtual void __thiscall Foo::f(void)"},
        {"?f@Foo@@KAXXZ", "protected: static void __cdecl Foo::f(void)"},
        {"?f@Foo@@QCEXXZ", "public: void __thiscall Foo::f(void)volatile "},
        {"?f@Foo@@QDEXXZ", "public: void __thiscall Foo::f(void)const volatile "},
        {"?Create@Foo@@SAPAV1@XZ", "public: static class Foo * __cdecl Foo::Create(void)"},
        {"?GetName@Foo@@QBEPBDXZ", "public: char const * __thiscall Foo::GetName(void)const "},
        {"?WndProc@@YGJPAUHWND__@@IIJ@Z", "long __stdcall WndProc(struct HWND__ *,unsigned int,unsigned int,long)"},
        {"?printf@@YAHPBDZZ", "int __cdecl printf(char const *,...)"},
        {"?f@@YAXZZ", "void __cdecl f(...)"},
        {"?f@@YA?AVFoo@@XZ", "class Foo __cdecl f(void)"},
        {"?Update@World@ns@@QAEXM@Z", "public: void __thiscall ns::World::Update(float)"},
    };
    ExpectAll(cases);
}

TEST_F(DemanglerVcppTest, ConstructorsDestructorsAndConversions)
{
    const Case cases[] = {
        {"??0Foo@@QAE@XZ", "public: __thiscall Foo::Foo(void)"},
        {"??1Foo@@UAE@XZ", "public: virtual __thiscall Foo::~Foo(void)"},
        {"??0World@ns@@QAE@ABV01@@Z", "public: __thiscall ns::World::World(class ns::World const &)"},
        {"??BFoo@@QBEHXZ", "public: __thiscall Foo::operator int (void)const "},
    };
    ExpectAll(cases);
}

TEST_F(DemanglerVcppTest, OperatorsEndWithABlank)
{
    const Case cases[] = {
        {"??2@YAPAXI@Z", "void * __cdecl operator new (unsigned int)"},
        {"??3@YAXPAX@Z", "void __cdecl operator delete (void *)"},
        {"??4Foo@@QAEAAV0@ABV0@@Z", "public: class Foo & __thiscall Foo::operator= (class Foo const &)"},
        {"??8Foo@@QBE_NABV0@@Z", "public: bool __thiscall Foo::operator== (class Foo const &)const "},
        {"??AFoo@@QAEAAHH@Z", "public: int & __thiscall Foo::operator[] (int)"},
        {"??RFoo@@QAEXXZ", "public: void __thiscall Foo::operator() (void)"},
        {"??6@YAAAVStream@@AAV0@H@Z", "class Stream & __cdecl operator<< (class Stream &,int)"},
        {"??JFoo@@QAEXXZ", "public: void __thiscall Foo::operator->* (void)"},
        {"??ZFoo@@QAEAAV0@H@Z", "public: class Foo & __thiscall Foo::operator-= (int)"},
        {"??_0Foo@@QAEAAV0@H@Z", "public: class Foo & __thiscall Foo::operator/= (int)"},
        {"??_6Foo@@QAEAAV0@H@Z", "public: class Foo & __thiscall Foo::operator^= (int)"},
        {"??_U@YAPAXI@Z", "void * __cdecl operator new[] (unsigned int)"},
        {"??_V@YAXPAX@Z", "void __cdecl operator delete[] (void *)"},
    };
    ExpectAll(cases);
}

TEST_F(DemanglerVcppTest, CompilerGeneratedNames)
{
    const Case cases[] = {
        {"??_EFoo@@UAEPAXI@Z", "public: virtual void * __thiscall Foo::`vector deleting destructor' (unsigned int)"},
        {"??_GFoo@@UAEPAXI@Z", "public: virtual void * __thiscall Foo::`scalar deleting destructor' (unsigned int)"},
        {"??_FFoo@@QAEXXZ", "public: void __thiscall Foo::`default constructor closure' (void)"},
        {"??_7Foo@@6B@", "const Foo::`vftable'"},
        {"??_8Foo@@7B@", "const Foo::`vbtable'"},
        {"??_7D@@6BB@@@", "const D::`vftable'{for `B'}"},
        {"??_C@_0BB@ABCD@hello?$AAworld@", "`string'"},
    };
    ExpectAll(cases);
}

TEST_F(DemanglerVcppTest, CallingConventions)
{
    const Case cases[] = {
        {"?f@@YAXH@Z", "void __cdecl f(int)"},
        {"?f@@YBXH@Z", "void __cdecl __dll_export f(int)"},
        {"?f@@YCXH@Z", "void __pascal f(int)"},
        {"?f@@YEXH@Z", "void __thiscall f(int)"},
        {"?f@@YGXH@Z", "void __stdcall f(int)"},
        {"?f@@YHXH@Z", "void __stdcall __dll_export f(int)"},
        {"?f@@YIXH@Z", "void __fastcall f(int)"},
        {"?f@@YMXH@Z", "void __clrcall f(int)"},
        {"?f@@YKXH@Z", "void f(int)"},
    };
    ExpectAll(cases);
}

TEST_F(DemanglerVcppTest, BasicAndCompoundTypes)
{
    const Case cases[] = {
        {"?f@@YAXCDEFGHIJKMNO@Z",
         "void __cdecl f(signed char,char,unsigned char,short,unsigned short,int,unsigned int,long,unsigned long,"
         "float,double,long double)"},
        {"?f@@YAX_D_E_F_G_H_I_J_K_L_M_N_W@Z",
         "void __cdecl f(__int8,unsigned __int8,__int16,unsigned __int16,__int32,unsigned __int32,__int64,"
         "unsigned __int64,__int128,unsigned __int128,bool,wchar_t)"},
        {"?f@@YAXPAHPBDQAHAAHABVFoo@@PAPAD@Z",
         "void __cdecl f(int *,char const *,int * const,int &,class Foo const &,char * *)"},
        // A constant pointer prints " * const" only as a parameter.
        {"?f@@YAQAHXZ", "int * __cdecl f(void)"},
        {"?f@@YAXPCHPDH@Z", "void __cdecl f(int volatile *,int const volatile *)"},
        {"?f@@YAXTU@@UNode@ns@@W4Color@@@Z", "void __cdecl f(union U,struct ns::Node,enum Color)"},
        {"?f@@YAX$$CBH@Z", "void __cdecl f(int const)"},
        {"?SetCallback@@YAXP6AHH@Z@Z", "void __cdecl SetCallback(int (__cdecl*)(int))"},
        {"?GetHandler@@YAP6AHH@ZXZ", "int (__cdecl*__cdecl GetHandler(void))(int)"},
    };
    ExpectAll(cases);
}

TEST_F(DemanglerVcppTest, TemplatesAndBackReferences)
{
    const Case cases[] = {
        {"?push_back@?$vector@HV?$allocator@H@std@@@std@@QAEXABH@Z",
         "public: void __thiscall std::vector<int,class std::allocator<int> >::push_back(int const &)"},
        {"??$max@H@std@@YAABHABH0@Z", "int const & __cdecl std::max<int>(int const &,int const &)"},
        {"?f@@YAXV?$map@HV?$vector@H@std@@@std@@@Z", "void __cdecl f(class std::map<int,class std::vector<int> >)"},
        {"??$?4H@Foo@@QAEXH@Z", "public: void __thiscall Foo::operator=<int>(int)"},
        // Template values: a digit d is d + 1, letters A-P are hexadecimal digits up to "@", "?" negates.
        {"?f@@YAXV?$Foo@$00$09$0BA@$0?0$0A@@@@Z", "void __cdecl f(class Foo<1,10,16,-1,0>)"},
        {"?f@@YAXPAVFoo@@0@Z", "void __cdecl f(class Foo *,class Foo *)"},
        {"?f@Foo@Bar@@QAEXPAV12@@Z", "public: void __thiscall Bar::Foo::f(class Bar::Foo *)"},
        // Inside a template its own names are counted from 0.
        {"??4?$basic_string@DU?$char_traits@D@std@@V?$allocator@D@2@@std@@QAEAAV01@PBD@Z",
         "public: class std::basic_string<char,struct std::char_traits<char>,class std::allocator<char> > & "
         "__thiscall std::basic_string<char,struct std::char_traits<char>,class std::allocator<char> >::operator= "
         "(char const *)"},
    };
    ExpectAll(cases);
}

TEST_F(DemanglerVcppTest, DataAndAdjustorThunks)
{
    const Case cases[] = {
        {"?g_Count@@3HA", "int g_Count"},
        {"?x@@3HB", "int const x"},
        {"?s_Count@Foo@@0HA", "private: static int Foo::s_Count"},
        {"?s_Count@Foo@@1HA", "protected: static int Foo::s_Count"},
        {"?ms_Instance@Foo@@2PAV1@A", "public: static class Foo * Foo::ms_Instance"},
        {"?Release@Foo@@W3AEKXZ", "public: thunk unsigned long __thiscall Foo::Release`adjustor{4}'(void)"},
        {"?Release@Foo@@WBA@AEKXZ", "public: thunk unsigned long __thiscall Foo::Release`adjustor{16}'(void)"},
    };
    ExpectAll(cases);
}

TEST_F(DemanglerVcppTest, NamesThatCannotBeDecodedComeBackUnchanged)
{
    const char* const names[] = {
        "?f@@Y",                            // 5 characters
        "foo@@YAHH@Z",                      // no "?"
        "?foo@@YAHH",                       // the parameter list does not end
        "?foo@@YAHH@",                      // no "Z" after the parameter list
        "?foo@@YAHH@Zjunk",                 // text after the name
        "?foo@@YQHXZ",                      // no such calling convention
        "?foo@@YAX0@Z",                     // no parameter type to refer back to
        "?foo@1@YAXXZ",                     // no name fragment to refer back to
        "??_ZFoo@@QAEXXZ",                  // no such compiler-generated name
        "??0@QAE@XZ",                       // a constructor without a class
        "?foo@@YAXW3Foo@@@Z",               // only "W4" enumerations
        "?foo@@YA_QXZ",                     // no such extended type
        "?foo@@QEAXXZ",                     // no such this-qualifier
        "?fo o@@YAXXZ",                     // not an identifier
        "?x@?1??f@@YAXXZ@4HA",              // local scopes are not read
        "?foo@@YAXV?$Foo@$0@@@Z",           // a template value without digits
        "?foo@@YAXV?$Foo@$0ABCDEFGHI@@@@Z", // a template value beyond 32 bits
    };
    for (const char* pName : names)
        EXPECT_EQ(Demangle(pName), pName);
}

TEST_F(DemanglerVcppTest, EveryCutOfAValidNameComesBackUnchanged)
{
    const std::string names[] = {
        "?push_back@?$vector@HV?$allocator@H@std@@@std@@QAEXABH@Z",
        "?GetHandler@@YAP6AHH@ZXZ",
        "??_7D@@6BB@@@",
        "?ms_Instance@Foo@@2PAV1@A",
        "?Release@Foo@@WBA@AEKXZ",
    };
    for (const std::string& name : names)
    {
        for (size_t length = 0; length < name.size(); ++length)
        {
            // Only the first length characters: decoding must stop where they end.
            const std::string cut = name.substr(0, length);
            EXPECT_EQ(m_Demangler.Demangle(VimbleStringA(cut.data(), static_cast<U32>(length))).CZar(), cut);
        }
    }
}

TEST_F(DemanglerVcppTest, DeepNestingAndRunawayBackReferencesAreRefused)
{
    std::string deep = "?f@@YAX";
    for (int level = 0; level < 200; ++level)
        deep += "PA";
    deep += "H@Z";
    EXPECT_EQ(Demangle(deep.c_str()), deep);

    // A long template name, then a type naming it a hundred times over: the
    // text would be a hundred times the name.
    std::string repeated = "?f@@YAXV?$" + std::string(1000, 'A') + "@H@@V" + std::string(100, '1') + "@@Z";
    EXPECT_EQ(Demangle(repeated.c_str()), repeated);
}

TEST_F(DemanglerVcppTest, ReturnRestGivesTheDecodedPartAndTheUndecodedRest)
{
    const Case cases[] = {
        {"?foo@@YAHH_QZ", "int __cdecl foo(int,_QZ"},
        {"?foo@@YAHHXZjunk", "int __cdecl foo(int)junk"},
        {"?foo@@YQHXZ", "fooYQHXZ"},
        // Nothing decoded: the name itself.
        {"?fo o@@YAXXZ", "?fo o@@YAXXZ"},
    };
    m_Demangler.SetReturnRest(true);
    ExpectAll(cases);
}
