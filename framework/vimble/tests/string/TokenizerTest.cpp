#include "vimble/string/Tokenizer.h"

#include "support/MemorySystemScope.h"
#include "support/RecordingAllocator.h"
#include "support/RecordingAssertHandler.h"
#include "support/RecordingMemoryHook.h"
#include "support/WideText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Vimble::S32;
using Vimble::U32;
using Vimble::WChar;
using Vimble::string::tokenizer;
using VimbleTest::MemorySystemScope;
using VimbleTest::RecordingAssertHandler;
using VimbleTest::RecordingMemoryHook;

namespace
{
using Strings = std::vector<std::string>;

// The test text in the character width T.
template <class T> std::basic_string<T> Text(const std::string& text)
{
    if constexpr (std::is_same_v<T, char>)
        return text;
    else
        return VimbleTest::Wide(text);
}

// A token narrowed back ("?" for a wide character above 0xFF).
template <class T> std::string Narrow(const T* token)
{
    std::string text;
    for (; *token != T(0); ++token)
        text.push_back(*token <= 0xFF ? static_cast<char>(*token) : '?');
    return text;
}

// Delimiter texts in the width T, with the null-terminated array that
// tokenizers take.
template <class T> class DelimiterList
{
public:
    explicit DelimiterList(const Strings& delimiters)
    {
        for (const std::string& delimiter : delimiters)
            m_Texts.push_back(Text<T>(delimiter));
        for (const std::basic_string<T>& text : m_Texts)
            m_Array.push_back(text.c_str());
        m_Array.push_back(nullptr);
    }
    DelimiterList(const DelimiterList&) = delete;
    DelimiterList& operator=(const DelimiterList&) = delete;

    const T* const* Get() const { return m_Array.data(); }

private:
    std::vector<std::basic_string<T>> m_Texts;
    std::vector<const T*> m_Array;
};

// Every remaining token; then checks that the tokenizer stays exhausted.
template <class T> Strings Drain(tokenizer<T>& tokens)
{
    Strings result;
    while (const T* const token = tokens.NextToken())
        result.push_back(Narrow(token));
    EXPECT_EQ(tokens.NextToken(), nullptr);
    return result;
}

// The tokenizer's own buffer operations among the calls a hook saw.
std::vector<VimbleTest::HookCall> BufferCalls(const RecordingMemoryHook& hook)
{
    std::vector<VimbleTest::HookCall> calls;
    for (const VimbleTest::HookCall& call : hook.Calls())
    {
        if (call.file == tokenizer<char>::File)
            calls.push_back(call);
    }
    return calls;
}

std::vector<std::string> SlotsOf(const std::vector<VimbleTest::HookCall>& calls)
{
    std::vector<std::string> slots;
    for (const VimbleTest::HookCall& call : calls)
        slots.push_back(call.slot);
    return slots;
}

template <class T> class TokenizerTest : public testing::Test
{
protected:
    MemorySystemScope m_Memory;
};

struct CharName
{
    template <class T> static std::string GetName(int) { return std::is_same_v<T, char> ? "Narrow" : "Wide"; }
};

using CharacterTypes = testing::Types<char, WChar>;
TYPED_TEST_SUITE(TokenizerTest, CharacterTypes, CharName);
} // namespace

TYPED_TEST(TokenizerTest, SplitsAtOrdinaryAndSpecialDelimiters)
{
    using T = TypeParam;
    struct Case
    {
        const char* text;
        Strings delimiters;
        Strings special;
        bool skipBlanks;
        Strings expected;
    };
    const Case cases[] = {
        // Quotes: between two special delimiters only a special one splits;
        // nothing merges after a closing quote, so "," after it gives "".
        {"x,\"a,b\",y", {","}, {"\""}, false, {"x", "a,b", "", "y"}},
        {"x,\"a,b\",,y", {","}, {"\""}, false, {"x", "a,b", "", "y"}},
        {"\"a b\",c", {","}, {"\""}, false, {"", "a b", "", "c"}},
        {"\" a, b \",c", {","}, {"\""}, true, {"", "a, b ", "", "c"}},
        {"a,\"b,c", {","}, {"\""}, false, {"a", "b,c"}},
        // Runs of ordinary delimiters (and blanks when skipped) end one token.
        {"a, b;;c", {",", ";"}, {}, true, {"a", "b", "c"}},
        {"a,,b", {","}, {}, false, {"a", "b"}},
        {"a, b", {","}, {}, false, {"a", " b"}},
        {"  a, b", {","}, {}, true, {"  a", "b"}},
        {"a\t,\tb", {","}, {}, true, {"a\t", "b"}},
        // A leading delimiter gives an empty first token; a trailing one none.
        {",a", {","}, {}, false, {"", "a"}},
        {"a,b,", {","}, {}, false, {"a", "b"}},
        {"a,b, ", {","}, {}, true, {"a", "b"}},
        {"", {","}, {"\""}, true, {}},
        {"abc", {","}, {}, false, {"abc"}},
        // Longer delimiters match whole; the first in list order wins.
        {"a<>b<>c", {"<>"}, {}, false, {"a", "b", "c"}},
        {"a<b<", {"<>"}, {}, false, {"a<b<"}},
        {"xaby", {"ab", "a"}, {}, false, {"x", "y"}},
        {"xaby", {"a", "ab"}, {}, false, {"x", "by"}},
        // No delimiter at all: no token.
        {"a,b", {}, {}, false, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        const DelimiterList<T> delimiters(c.delimiters);
        const std::basic_string<T> text = Text<T>(c.text);
        tokenizer<T> tokens(text.c_str(), -1, delimiters.Get(), c.skipBlanks);
        if (!c.special.empty())
        {
            const DelimiterList<T> special(c.special);
            tokens.SetDelimiters(special.Get(), true);
        }
        EXPECT_EQ(Drain(tokens), c.expected);
    }
}

TYPED_TEST(TokenizerTest, DelimiterCharactersActAsOneCharacterDelimiters)
{
    using T = TypeParam;
    const std::basic_string<T> text = Text<T>("a;b,,c; d");
    tokenizer<T> tokens(text.c_str(), Text<T>(",;").c_str());
    EXPECT_EQ(Drain(tokens), (Strings{"a", "b", "c", " d"}));
    EXPECT_FALSE(tokens.GetSkipBlanks());
    EXPECT_TRUE(tokens.GetAutoDelete());

    std::basic_string<T> writable = Text<T>("a;b,,c; d");
    tokenizer<T> skipping(writable.data(), Text<T>(",;").c_str(), true, true);
    EXPECT_EQ(Drain(skipping), (Strings{"a", "b", "c", "d"}));
}

TYPED_TEST(TokenizerTest, SplittingInPlaceLeavesTheTerminatorsInTheCallersText)
{
    using T = TypeParam;
    std::basic_string<T> text = Text<T>("a,bc,d");
    const DelimiterList<T> delimiters({","});
    {
        RecordingMemoryHook hook;
        tokenizer<T> tokens(text.data(), delimiters.Get(), false, false);
        const T* const first = tokens.NextToken();
        EXPECT_EQ(first, text.data());
        EXPECT_EQ(tokens.NextToken(), text.data() + 2);
        EXPECT_EQ(Drain(tokens), (Strings{"d"}));
        EXPECT_TRUE(BufferCalls(hook).empty());
    }
    const T expected[] = {T('a'), T(0), T('b'), T('c'), T(0), T('d')};
    EXPECT_EQ(text, std::basic_string<T>(expected, 6));
}

TYPED_TEST(TokenizerTest, CopyingLeavesTheCallersTextAndOwnsATaggedBuffer)
{
    using T = TypeParam;
    const std::basic_string<T> text = Text<T>("a,b");
    RecordingMemoryHook hook;
    {
        tokenizer<T> tokens(text.c_str(), Text<T>(",").c_str());
        EXPECT_EQ(Drain(tokens), (Strings{"a", "b"}));
        EXPECT_EQ(SlotsOf(BufferCalls(hook)), (Strings{"Alloc"}));
    }
    EXPECT_EQ(text, Text<T>("a,b"));

    const std::vector<VimbleTest::HookCall> calls = BufferCalls(hook);
    ASSERT_EQ(SlotsOf(calls), (Strings{"Alloc", "Free"}));
    EXPECT_EQ(calls[0].kind, Vimble::VIMBLE_MEMOP_ALLOC);
    EXPECT_EQ(calls[0].size, 4 * sizeof(T));
    EXPECT_EQ(calls[0].tag, "Vimble::string::tokenizer");
    EXPECT_EQ(calls[0].objectType, "T");
    EXPECT_EQ(calls[0].allocator, this->m_Memory.Default());
    EXPECT_EQ(calls[1].kind, Vimble::VIMBLE_MEMOP_FREE);
}

TYPED_TEST(TokenizerTest, TheBufferComesFromTheGivenAllocator)
{
    using T = TypeParam;
    VimbleTest::RecordingAllocator allocator;
    {
        tokenizer<T> tokens(Text<T>("a b").c_str(), Text<T>(" ").c_str(), &allocator);
        EXPECT_EQ(Drain(tokens), (Strings{"a", "b"}));
    }
    ASSERT_EQ(allocator.Calls().size(), 2u);
    EXPECT_EQ(allocator.Calls()[0].size, 4 * sizeof(T));
    EXPECT_EQ(allocator.Calls()[1].operation, "Free");
    EXPECT_EQ(allocator.Calls()[1].pointer, allocator.Calls()[0].pointer);
}

TYPED_TEST(TokenizerTest, ALengthCopiesThatManyCharactersAndNeverReadsPastTheText)
{
    using T = TypeParam;
    const DelimiterList<T> delimiters({","});
    struct Case
    {
        const char* text;
        S32 length;
        Strings expected;
    };
    const Case cases[] = {
        {"abc,def", 5, {"abc", "d"}},
        {"abc,def", 0, {}},
        {"abc,def", -1, {"abc", "def"}},
        // Longer than the text: the copy stops at its end.
        {"ab,c", 1000, {"ab", "c"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.length);
        // Exactly sized, so that a read past the terminator is caught.
        const std::basic_string<T> source = Text<T>(c.text);
        std::vector<T> exact(source.c_str(), source.c_str() + source.size() + 1);
        tokenizer<T> copying(exact.data(), c.length, delimiters.Get(), false);
        EXPECT_EQ(Drain(copying), c.expected);

        tokenizer<T> inPlace(exact.data(), delimiters.Get(), false, false);
        inPlace.Reset(exact.data(), c.length);
        EXPECT_EQ(Drain(inPlace), c.expected);
    }
}

TYPED_TEST(TokenizerTest, ResetStartsOverAndReleasesTheBufferItReplaces)
{
    using T = TypeParam;
    RecordingMemoryHook hook;
    {
        const DelimiterList<T> delimiters({","});
        const DelimiterList<T> quotes({"'"});
        tokenizer<T> tokens(Text<T>("a,'b,c").c_str(), -1, delimiters.Get(), false);
        tokens.SetDelimiters(quotes.Get(), true);
        EXPECT_EQ(Narrow(tokens.NextToken()), "a");
        EXPECT_TRUE(tokens.IsInQuote());

        // The new text may be a token of the current buffer.
        tokens.Set(tokens.NextToken());
        EXPECT_FALSE(tokens.IsInQuote());
        EXPECT_EQ(Drain(tokens), (Strings{"b", "c"}));

        std::basic_string<T> next = Text<T>("x,y");
        tokens.Reset(next.data());
        EXPECT_EQ(Drain(tokens), (Strings{"x", "y"}));
        EXPECT_EQ(next, Text<T>("x,y"));
        EXPECT_EQ(SlotsOf(BufferCalls(hook)), (Strings{"Alloc", "Alloc", "Free", "Alloc", "Free"}));
    }
    EXPECT_EQ(SlotsOf(BufferCalls(hook)), (Strings{"Alloc", "Alloc", "Free", "Alloc", "Free", "Free"}));
}

TYPED_TEST(TokenizerTest, SetOnATokenizerThatSplitsInPlaceIsReportedAndCopies)
{
    using T = TypeParam;
    std::basic_string<T> text = Text<T>("a,b");
    const std::basic_string<T> delimiters = Text<T>(",");
    tokenizer<T> tokens(text.data(), delimiters.c_str(), false, false);
    EXPECT_EQ(Narrow(tokens.NextToken()), "a");
    {
        RecordingAssertHandler asserts;
        const std::basic_string<T> other = Text<T>("c,d");
        tokens.Set(other.c_str());
        EXPECT_EQ(asserts.Conditions(), (Strings{"m_AutoDelete"}));
    }
    EXPECT_TRUE(tokens.GetAutoDelete());
    EXPECT_EQ(Drain(tokens), (Strings{"c", "d"}));
    // The caller's text was neither freed nor split further.
    const T expected[] = {T('a'), T(0), T('b')};
    EXPECT_EQ(text, std::basic_string<T>(expected, 3));
}

TYPED_TEST(TokenizerTest, FindTokenComparesExactlyOrIgnoringCaseAndLeavesTheRest)
{
    using T = TypeParam;
    struct Case
    {
        const char* name;
        bool exact;
        const char* found; // null: not found
        Strings rest;
    };
    const Case cases[] = {
        {"Size", true, "Size", {"b", "SIZE"}},      {"SIZE", true, "SIZE", {}},
        {"size", false, "Size", {"b", "SIZE"}},     {"siz", false, nullptr, {}},
        {"", true, "", {"a", "Size", "b", "SIZE"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        tokenizer<T> tokens(Text<T>(",a,Size,b,SIZE").c_str(), Text<T>(",").c_str());
        const T* const found = tokens.FindToken(Text<T>(c.name).c_str(), c.exact);
        if (c.found)
        {
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(Narrow(found), c.found);
        }
        else
        {
            EXPECT_EQ(found, nullptr);
        }
        EXPECT_EQ(Drain(tokens), c.rest);
    }
}

TYPED_TEST(TokenizerTest, SetDelimitersReplacesAllOrOnlyTheSpecialOnes)
{
    using T = TypeParam;
    const std::basic_string<T> text = Text<T>("a,'b,c',\"d,e\";f");
    const DelimiterList<T> comma({","});
    const DelimiterList<T> apostrophe({"'"});
    const DelimiterList<T> quote({"\""});

    tokenizer<T> tokens(text.c_str(), comma.Get());
    tokens.SetDelimiters(apostrophe.Get(), true);
    EXPECT_EQ(Drain(tokens), (Strings{"a", "b,c", "", "\"d", "e\";f"}));

    // The apostrophe goes; the comma stays.
    tokens.Set(text.c_str());
    tokens.SetDelimiters(quote.Get(), true);
    EXPECT_EQ(Drain(tokens), (Strings{"a", "'b", "c'", "d,e", ";f"}));

    // Everything goes: only ';' and '=' split, and the quote is ordinary.
    tokens.Set(text.c_str());
    tokens.SetDelimiters(Text<T>(";=").c_str(), false);
    EXPECT_EQ(Drain(tokens), (Strings{"a,'b,c',\"d,e\"", "f"}));
}

TYPED_TEST(TokenizerTest, NullTextsAndListsAreReportedAndGiveNoToken)
{
    using T = TypeParam;
    const std::basic_string<T> text = Text<T>("a,b");
    const DelimiterList<T> comma({","});
    struct Case
    {
        const char* name;
        Strings conditions;
        Strings tokens;
        // Builds a tokenizer on "a,b" and the list {","} and drains it.
        Strings (*run)(const T* text, const T* const* list);
    };
    const Case cases[] = {
        {"null text",
         {"zar"},
         {},
         [](const T*, const T* const* list)
         {
             tokenizer<T> t(static_cast<const T*>(nullptr), list);
             return Drain(t);
         }},
        {"null list",
         {"zarDelimiters"},
         {},
         [](const T* text, const T* const*)
         {
             tokenizer<T> t(text, static_cast<const T* const*>(nullptr));
             return Drain(t);
         }},
        {"null characters",
         {"delimiters"},
         {},
         [](const T* text, const T* const*)
         {
             tokenizer<T> t(text, static_cast<const T*>(nullptr));
             return Drain(t);
         }},
        {"null reset",
         {"zar"},
         {},
         [](const T* text, const T* const* list)
         {
             tokenizer<T> t(text, list);
             t.Reset(nullptr);
             return Drain(t);
         }},
        {"null new list",
         {"newZarDelimiters", "newDelimiters"},
         {"a", "b"},
         [](const T* text, const T* const* list)
         {
             tokenizer<T> t(text, list);
             t.SetDelimiters(static_cast<const T* const*>(nullptr), false);
             t.SetDelimiters(static_cast<const T*>(nullptr), true);
             return Drain(t);
         }},
        {"empty delimiter",
         {"length != 0"},
         {"a", "b"},
         [](const T* text, const T* const*)
         {
             const DelimiterList<T> withEmpty({",", "", ";"});
             tokenizer<T> t(text, withEmpty.Get());
             return Drain(t);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RecordingAssertHandler asserts;
        EXPECT_EQ(c.run(text.c_str(), comma.Get()), c.tokens);
        EXPECT_EQ(asserts.Conditions(), c.conditions);
    }
}

TYPED_TEST(TokenizerTest, AFailedAllocationIsReportedAndLeavesNoText)
{
    using T = TypeParam;
    VimbleTest::RecordingAllocator failing;
    failing.FailNext(2);
    RecordingAssertHandler asserts;
    tokenizer<T> tokens(Text<T>("a,b").c_str(), Text<T>(",").c_str(), &failing);
    EXPECT_EQ(tokens.NextToken(), nullptr);
    ASSERT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(asserts.ConditionsAndMessages(), (Strings{"buffer / Allocation failed"}));
}
