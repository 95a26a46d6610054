#include "vimble/string/VimbleBasicString.h"

#include "support/MemorySystemScope.h"
#include "support/RecordingAllocator.h"
#include "support/RecordingAssertHandler.h"
#include "support/RecordingMemoryHook.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using namespace Vimble;
using VimbleTest::MemorySystemScope;
using VimbleTest::RecordingAssertHandler;
using VimbleTest::RecordingMemoryHook;

namespace
{
// The same cases run on narrow and wide strings; texts are written narrow.
template <class T> std::basic_string<T> Widen(const char* text)
{
    std::basic_string<T> wide;
    for (; *text; ++text)
        wide.push_back(static_cast<T>(static_cast<unsigned char>(*text)));
    return wide;
}

template <class T> VimbleBasicString<T> Make(const char* text)
{
    const std::basic_string<T> wide = Widen<T>(text);
    return VimbleBasicString<T>(wide.c_str(), static_cast<U32>(wide.size()));
}

// The characters in use, narrowed back ("?" for a wide character above 0xFF).
template <class T> std::string TextOf(const VimbleBasicString<T>& string)
{
    std::string text;
    const T* const characters = string.CZar();
    for (U32 index = 0; index < string.Length(); ++index)
        text.push_back(characters[index] <= 0xFF ? static_cast<char>(characters[index]) : '?');
    return text;
}

std::vector<VimbleTest::HookCall> Allocations(const RecordingMemoryHook& hook)
{
    std::vector<VimbleTest::HookCall> allocations;
    for (const VimbleTest::HookCall& call : hook.Calls())
    {
        if (call.slot != "Free")
            allocations.push_back(call);
    }
    return allocations;
}

template <class T> class VimbleBasicStringTest : public testing::Test
{
protected:
    using String = VimbleBasicString<T>;
    static std::basic_string<T> W(const char* text) { return Widen<T>(text); }

    MemorySystemScope m_Memory;
};

using CharacterTypes = testing::Types<char, WChar>;
TYPED_TEST_SUITE(VimbleBasicStringTest, CharacterTypes);
} // namespace

TYPED_TEST(VimbleBasicStringTest, AppendingItsOwnCharactersReadsThemBeforeTheBlockMoves)
{
    using String = typename TestFixture::String;
    String string = Make<TypeParam>("abcdef");
    EXPECT_EQ(string.Append(string.CZar() + 2, 3), 9u);
    EXPECT_EQ(TextOf(string), "abcdefcde");

    String twice = Make<TypeParam>("xy");
    twice += twice;
    EXPECT_EQ(TextOf(twice), "xyxy");
    twice.AssignCount(twice.CZar() + 1, 2);
    EXPECT_EQ(TextOf(twice), "yx");
}

TYPED_TEST(VimbleBasicStringTest, BlocksHoldTheCharactersPlusSeventeenOrEighteenBytes)
{
    using String = typename TestFixture::String;
    RecordingMemoryHook hook;
    String string = Make<TypeParam>("abcde");
    string.Append(this->W("fgh").c_str(), 3);
    EXPECT_EQ(TextOf(string), "abcdefgh");

    const std::vector<VimbleTest::HookCall> allocations = Allocations(hook);
    ASSERT_EQ(allocations.size(), 2u);
    // capacity = count + extra + 1: 6 for "abcde", exactly 9 after appending 3.
    const bool narrow = sizeof(TypeParam) == 1;
    EXPECT_EQ(allocations[0].size, narrow ? 5u + 17 : 2 * 5u + 18);
    EXPECT_EQ(allocations[1].size, narrow ? 8u + 17 : 2 * 8u + 18);
    for (const VimbleTest::HookCall& call : allocations)
    {
        EXPECT_EQ(call.kind, VIMBLE_MEMOP_ALLOC);
        EXPECT_EQ(call.tag, "Vimble::VimbleBasicString");
        EXPECT_EQ(call.objectType, "T");
        EXPECT_EQ(call.line, 59u);
        EXPECT_EQ(call.parent, &string);
    }
}

TYPED_TEST(VimbleBasicStringTest, AWriteThroughACopyLeavesTheOriginalUnchanged)
{
    using String = typename TestFixture::String;
    struct Case
    {
        const char* name;
        void (*write)(String& copy);
        const char* expected;
    };
    const Case cases[] = {
        {"index", [](String& copy) { copy[1] = TypeParam('x'); }, "AxCd"},
        {"append", [](String& copy) { copy += Widen<TypeParam>("!").c_str(); }, "ABCd!"},
        {"lower", [](String& copy) { copy.MakeLower(); }, "abcd"},
        {"replace", [](String& copy) { copy.Replace(TypeParam('C'), TypeParam('c'), 0); }, "ABcd"},
        {"erase", [](String& copy) { copy.Erase(0, 2); }, "Cd"},
        {"insert", [](String& copy) { copy.Insert(1, Widen<TypeParam>("-").c_str(), 1); }, "A-BCd"},
        {"resize", [](String& copy) { copy.Resize(2, TypeParam('z')); }, "AB"},
        {"format", [](String& copy) { copy.Format(Widen<TypeParam>("%d").c_str(), 42); }, "42"},
        {"set length", [](String& copy) { copy.SetLength(3); }, "ABC"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const String original = Make<TypeParam>("ABCd");
        String copy(original);
        EXPECT_EQ(copy.CZar(), original.CZar()); // shared until written
        c.write(copy);
        EXPECT_EQ(TextOf(original), "ABCd");
        EXPECT_EQ(TextOf(copy), c.expected);
        EXPECT_NE(copy.CZar(), original.CZar());

        RecordingMemoryHook hook; // the copy's block is its own now: writing allocates nothing
        copy[0] = TypeParam('Q');
        EXPECT_TRUE(hook.Calls().empty());
    }
}

TYPED_TEST(VimbleBasicStringTest, CopiesAndAssignmentsShareTheBlock)
{
    using String = typename TestFixture::String;
    const String first = Make<TypeParam>("shared");
    RecordingMemoryHook hook;
    {
        String second(first);
        String third;
        third = second;
        third = first;
        EXPECT_EQ(third.CZar(), first.CZar());
        EXPECT_STREQ(second.GetTag(), "Vimble::VimbleBasicString");
    }
    EXPECT_TRUE(hook.Calls().empty());
    String empty;
    empty = String();
    EXPECT_EQ(empty.Length(), 0u);
}

TYPED_TEST(VimbleBasicStringTest, CZarGivesAStringWithoutBlockAnEmptyOne)
{
    using String = typename TestFixture::String;
    RecordingMemoryHook hook;
    const String constant;
    EXPECT_EQ(constant.CZar()[0], 0);
    EXPECT_TRUE(hook.Calls().empty());

    String string;
    EXPECT_EQ(string.CZar()[0], 0);
    EXPECT_EQ(string.Length(), 0u);
    ASSERT_EQ(hook.Calls().size(), 1u);
    EXPECT_EQ(hook.Calls()[0].size, sizeof(TypeParam) == 1 ? 1u + 17 : 2u + 18);
}

TYPED_TEST(VimbleBasicStringTest, FormatWritesTheFormattedTextAndKeepsTheStringOnAnEmptyResult)
{
    using String = typename TestFixture::String;
    String string = Make<TypeParam>("abc");
    EXPECT_EQ(string.Format(this->W("").c_str()), 0u);
    EXPECT_EQ(TextOf(string), "abc");
    EXPECT_EQ(string.Format(this->W("%d-%03d").c_str(), 12, 7), 6u);
    EXPECT_EQ(TextOf(string), "12-007");
}

TEST(VimbleBasicStringFormatTest, TheFormatAndItsArgumentsMayBeTheStringItself)
{
    MemorySystemScope memory;
    VimbleStringA string("dir");
    string.Format("%s/%s.txt", string.CZar(), string.CZar());
    EXPECT_STREQ(string.CZar(), "dir/dir.txt");
    VimbleStringA format("<%d>");
    format.Format(format.CZar(), 5);
    EXPECT_STREQ(format.CZar(), "<5>");
}

TYPED_TEST(VimbleBasicStringTest, SearchesAnswerPositionsOrNPos)
{
    using String = typename TestFixture::String;
    constexpr U32 NPos = String::NPos;
    const String abcd = Make<TypeParam>("abcd");
    struct Case
    {
        const char* substring;
        U32 start;
        U32 expected;
    };
    const Case substrings[] = {{"", 2, 2}, {"cd", 3, NPos}, {"cd", 0, 2}, {"bc", 1, 1}, {"bd", 0, NPos}, {"", 4, NPos}};
    for (const Case& c : substrings)
        EXPECT_EQ(abcd.Find(this->W(c.substring).c_str(), c.start), c.expected) << c.substring << " from " << c.start;
    EXPECT_EQ(abcd.Find(TypeParam('x'), 4), NPos);
    EXPECT_EQ(abcd.Find(TypeParam('c'), 1), 2u);
    EXPECT_EQ(String().Find(TypeParam('c'), 0), NPos);

    struct ReverseCase
    {
        const char* text;
        char character;
        U32 pos;
        U32 expected;
    };
    const ReverseCase reverse[] = {
        {"abca", 'a', 1, 3}, {"abcb", 'a', 1, NPos}, {"abcb", 'a', 0, 0}, {"abcb", 'b', 2, 3}, {"abcb", 'b', 4, NPos}};
    for (const ReverseCase& c : reverse)
        EXPECT_EQ(Make<TypeParam>(c.text).ReverseFind(TypeParam(c.character), c.pos), c.expected)
            << c.text << " from " << c.pos;
}

TYPED_TEST(VimbleBasicStringTest, EraseResizeAndInsertEditInPlace)
{
    using String = typename TestFixture::String;
    struct Case
    {
        const char* name;
        void (*edit)(String& string);
        const char* expected;
    };
    const Case cases[] = {
        {"erase to the end", [](String& s) { s.Erase(1, String::NPos); }, "a"},
        {"erase past the end", [](String& s) { s.Erase(1, 10); }, "a"},
        {"erase two", [](String& s) { s.Erase(1, 2); }, "ad"},
        {"erase none", [](String& s) { s.Erase(4, 2); }, "abcd"},
        {"resize up", [](String& s) { s.Resize(6, TypeParam('x')); }, "abcdxx"},
        {"resize down", [](String& s) { s.Resize(2, TypeParam('x')); }, "ab"},
        {"resize to zero", [](String& s) { s.Resize(0, TypeParam('x')); }, ""},
        {"insert in the middle", [](String& s) { s.Insert(2, Widen<TypeParam>("XYZ").c_str(), 2); }, "abXYcd"},
        {"insert all at the end", [](String& s) { s.Insert(4, Widen<TypeParam>("XY").c_str(), String::NPos); },
         "abcdXY"},
        {"insert at the front", [](String& s) { s.Insert(0, Widen<TypeParam>("X").c_str(), 1); }, "Xabcd"},
        {"copy within", [](String& s) { EXPECT_EQ(s.CopyWithin(0, 2, String::NPos), 2u); }, "cdcd"},
        {"copy within overlapping", [](String& s) { EXPECT_EQ(s.CopyWithin(1, 0, 3), 3u); }, "aabc"},
        {"replace", [](String& s) { EXPECT_EQ(s.Replace(TypeParam('b'), TypeParam('c'), 1), 1u); }, "accd"},
        {"set length", [](String& s) { s.SetLength(2); }, "ab"},
        {"assign count", [](String& s) { s.AssignCount(Widen<TypeParam>("xyz").c_str(), String::NPos); }, "xyz"},
        {"append count", [](String& s) { s.AppendCount(Widen<TypeParam>("xyz").c_str(), String::NPos); }, "abcdxyz"},
    };
    for (const Case& c : cases)
    {
        String string = Make<TypeParam>("abcd");
        c.edit(string);
        EXPECT_EQ(TextOf(string), c.expected) << c.name;
    }

    String empty;
    empty.Insert(0, this->W("new").c_str(), 3);
    EXPECT_EQ(TextOf(empty), "new");
    String filled;
    filled.Resize(3, TypeParam('f'));
    EXPECT_EQ(TextOf(filled), "fff");
}

TYPED_TEST(VimbleBasicStringTest, TrimLeftAndMakeLower)
{
    using String = typename TestFixture::String;
    String string = Make<TypeParam>(" \t\tAbC D");
    EXPECT_EQ(string.TrimLeft(), 3u);
    EXPECT_EQ(TextOf(string), "AbC D");
    EXPECT_EQ(string.TrimLeft(), 0u);
    string.MakeLower();
    EXPECT_EQ(TextOf(string), "abc d");
    EXPECT_EQ(String().TrimLeft(), 0u);
}

TYPED_TEST(VimbleBasicStringTest, SubStringAndLeftCutNewStrings)
{
    using String = typename TestFixture::String;
    const String string = Make<TypeParam>("abcdef");
    EXPECT_EQ(TextOf(string.SubString(1, 4)), "bcd");
    EXPECT_EQ(TextOf(string.SubString(6, 6)), "");
    EXPECT_EQ(TextOf(string.Left(2)), "ab");
    EXPECT_EQ(TextOf(string), "abcdef");
}

TYPED_TEST(VimbleBasicStringTest, BrokenPreconditionsAreReportedAndChangeNothing)
{
    using String = typename TestFixture::String;
    struct Case
    {
        const char* name;
        void (*run)(String& s);
        const char* condition;
        const char* message;
    };
    const Case cases[] = {
        {"index past the end", [](String& s) { s[4] = TypeParam('x'); }, "cond", "Index out of bound"},
        {"const index past the end", [](String& s) { EXPECT_EQ(std::as_const(s)[9], 0); }, "cond",
         "position must be lower than size"},
        {"erase past the end", [](String& s) { s.Erase(5, 1); }, "pos <= m_string->size", ""},
        {"append count past the text", [](String& s) { s.AppendCount(Widen<TypeParam>("xy").c_str(), 3); }, "cond",
         "Input parameter \"count\" must be between 0 and the size of string"},
        {"assign count 0", [](String& s) { s.AssignCount(Widen<TypeParam>("xy").c_str(), 0); }, "cond",
         "Count must be > 0"},
        {"insert a null text", [](String& s) { s.Insert(0, nullptr, 2); }, "cond", "Invalid input string"},
        {"insert past the end", [](String& s) { s.Insert(5, Widen<TypeParam>("x").c_str(), 1); }, "cond",
         "Input parameter \"pos\" must be less or equal than the size of the string"},
        {"insert its own text", [](String& s) { s.Insert(0, s.CZar() + 1, 1); }, "cond",
         "Input string must not be inside the current string"},
        {"sub-string backwards", [](String& s) { EXPECT_EQ(s.SubString(3, 1).Length(), 0u); }, "cond",
         "Input parameter \"end\" mus be lower than input parameter \"start\""},
        {"sub-string past the end", [](String& s) { EXPECT_EQ(s.SubString(1, 5).Length(), 0u); }, "cond",
         "Input parameter \"end\" must be less or equal than the size of the string"},
        {"left past the end", [](String& s) { EXPECT_EQ(s.Left(5).Length(), 0u); }, "cond",
         "Input parameter \"count\" must be less or equal than the size of the string"},
        {"find past the end", [](String& s) { EXPECT_EQ(s.Find(TypeParam('a'), 5), String::NPos); }, "cond",
         "Input parameter \"start\" must be less or equal than the size of the string"},
        {"reverse find past the end", [](String& s) { EXPECT_EQ(s.ReverseFind(TypeParam('a'), 5), String::NPos); },
         "cond", "Input parameter \"pos\" must be less or equal than the size of the string"},
        {"replace from the end", [](String& s) { EXPECT_EQ(s.Replace(TypeParam('a'), TypeParam('b'), 4), 0u); }, "cond",
         "startPosition must be lower than size"},
        {"copy past the end", [](String& s) { EXPECT_EQ(s.CopyWithin(5, 0, 1), 0u); }, "cond",
         "Input parameter \"destination\" must be less or equal than the size of the string"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        String string = Make<TypeParam>("abcd");
        RecordingAssertHandler asserts;
        c.run(string);
        EXPECT_EQ(TextOf(string), "abcd");
        ASSERT_EQ(asserts.Count(), 1u);
        EXPECT_EQ(asserts.Records()[0].condition, c.condition);
        EXPECT_EQ(asserts.Records()[0].message, c.message);
    }

    String none;
    RecordingAssertHandler asserts;
    EXPECT_EQ(std::as_const(none)[0], 0);
    ASSERT_EQ(asserts.Count(), 2u);
    EXPECT_EQ(asserts.Records()[0].message, "Invalid string");
}

TYPED_TEST(VimbleBasicStringTest, HugeCountsFailCleanlyAndWriteNothing)
{
    using String = typename TestFixture::String;
    struct Case
    {
        const char* name;
        void (*run)(String& s);
    };
    const Case cases[] = {
        {"append", [](String& s) { EXPECT_EQ(s.Append(s.CZar(), 0xFFFFFFF0u), 4u); }},
        {"reserve", [](String& s) { s.Reserve(0xFFFFFFF0u); }},
        {"set length", [](String& s) { s.SetLength(0xFFFFFFFFu); }},
        {"resize", [](String& s) { s.Resize(0xFFFFFFF0u, TypeParam('x')); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        String string = Make<TypeParam>("abcd");
        RecordingMemoryHook hook;
        RecordingAssertHandler asserts;
        c.run(string);
        EXPECT_EQ(TextOf(string), "abcd");
        EXPECT_TRUE(hook.Calls().empty());
        ASSERT_EQ(asserts.Count(), 1u);
        EXPECT_EQ(asserts.Records()[0].message, "Allocation failed");
    }

    String none;
    RecordingAssertHandler asserts;
    EXPECT_EQ(none.Append(this->W("x").c_str(), 0xFFFFFFFFu), 0u);
    EXPECT_EQ(none.Length(), 0u);
    EXPECT_EQ(asserts.Count(), 1u);
}

TYPED_TEST(VimbleBasicStringTest, ComparisonOrdersByCharacterThenLength)
{
    using String = typename TestFixture::String;
    struct Case
    {
        const char* lhs;
        const char* rhs;
        bool less;
        bool equal;
    };
    const Case cases[] = {
        {"ab", "abc", true, false},
        {"b", "abc", false, false},
        {"abc", "abc", false, true},
        {"abd", "abc", false, false},
    };
    for (const Case& c : cases)
    {
        const String lhs = Make<TypeParam>(c.lhs);
        const String rhs = Make<TypeParam>(c.rhs);
        EXPECT_EQ(lhs < rhs, c.less) << c.lhs << " < " << c.rhs;
        EXPECT_EQ(lhs == rhs, c.equal) << c.lhs << " == " << c.rhs;
        EXPECT_EQ(Less<String>()(lhs, rhs), c.less);
    }

    const String none;
    String empty;
    empty.CZar(); // a block of length 0
    EXPECT_TRUE(none < empty);
    EXPECT_FALSE(empty < none);
    EXPECT_TRUE(none == empty);
    EXPECT_FALSE(none < none);

    EXPECT_TRUE(Make<TypeParam>("q") == TypeParam('q'));
    EXPECT_FALSE(Make<TypeParam>("qq") == TypeParam('q'));
}

TEST(VimbleBasicStringCompareTest, NarrowCharactersCompareSignedAndWideOnesUnsigned)
{
    const char narrowHigh[] = {static_cast<char>(0x80)};
    const WChar wideHigh[] = {0x80};
    const char narrowA[] = {'a'};
    const WChar wideA[] = {u'a'};
    EXPECT_EQ(VimbleStringA::Compare(narrowHigh, 1, narrowA, 1), -128 - 97);
    EXPECT_EQ(VimbleStringW::Compare(wideHigh, 1, wideA, 1), 0x80 - 0x61);
    EXPECT_EQ(VimbleStringA::Compare("ab", 2, "abc", 3), -1);
    EXPECT_EQ(VimbleStringA::Compare("abc", 3, "ab", 2), 1);
    EXPECT_EQ(VimbleStringA::Compare("", 0, "", 0), 0);
}

TYPED_TEST(VimbleBasicStringTest, IsEmptyAlsoWhenTheFirstCharacterIsZero)
{
    using String = typename TestFixture::String;
    String string;
    EXPECT_TRUE(string.IsEmpty());
    string.SetLength(3);
    EXPECT_EQ(string.Length(), 3u);
    EXPECT_TRUE(string.IsEmpty());
    string[0] = TypeParam('a');
    EXPECT_FALSE(string.IsEmpty());
}

TYPED_TEST(VimbleBasicStringTest, PlusBuildsNewStrings)
{
    using String = typename TestFixture::String;
    const String base = Make<TypeParam>("mid");
    EXPECT_EQ(TextOf(base + this->W("!").c_str()), "mid!");
    EXPECT_EQ(TextOf(base + base), "midmid");
    EXPECT_EQ(TextOf(base + TypeParam('?')), "mid?");
    EXPECT_EQ(TextOf(TypeParam('<') + base), "<mid");
    EXPECT_EQ(TextOf(base), "mid");
    EXPECT_EQ(TextOf(String(TypeParam('c'))), "c");
}

TEST(VimbleBasicStringThreadTest, HandlesOnOneBlockMayBeCopiedAndWrittenOnManyThreads)
{
    MemorySystemScope memory;
    const VimbleStringA shared("shared");
    std::vector<std::thread> threads;
    for (int thread = 0; thread < 4; ++thread)
    {
        threads.emplace_back(
            [&shared, thread]
            {
                for (int round = 0; round < 1000; ++round)
                {
                    VimbleStringA copy(shared);
                    if (round % 100 == 0)
                        copy[0] = static_cast<char>('0' + thread);
                }
            });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_STREQ(shared.CZar(), "shared");
}
