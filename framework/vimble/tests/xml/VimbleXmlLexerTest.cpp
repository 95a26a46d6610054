#include "vimble/xml/VimbleXmlLexer.h"

#include "support/FrameworkText.h"
#include "support/MemorySystemScope.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Vimble;
using namespace std::string_literals;
using VimbleTest::MakeString;
using VimbleTest::MemorySystemScope;

namespace
{
using Tokens = std::vector<std::string>;

// Each token as its kind and, for the kinds with text, that text.
template <class T> Tokens Describe(const VimbleXmlLexer<T>& lexer, const VimbleBasicString<T>& text)
{
    static const char* const Kinds[] = {"none", "name", "open", "close", "value", "comment", "declaration"};
    Tokens tokens;
    for (typename VimbleXmlLexer<T>::ConstIterator it = lexer.Begin(); it != lexer.End(); ++it)
    {
        std::string description = Kinds[it->m_Kind];
        if (it->m_Kind != XmlToken::Open && it->m_Kind != XmlToken::Close)
            description += " " + VimbleTest::Narrow(VimbleBasicString<T>(text.CZar() + it->m_Start, it->m_Length));
        tokens.push_back(description);
    }
    return tokens;
}

template <class T> class VimbleXmlLexerTest : public ::testing::Test
{
protected:
    MemorySystemScope m_Memory;
};
using CharacterTypes = ::testing::Types<char, WChar>;
TYPED_TEST_SUITE(VimbleXmlLexerTest, CharacterTypes);
} // namespace

TYPED_TEST(VimbleXmlLexerTest, WellFormedMarkupGivesItsTokensInOrder)
{
    struct Case
    {
        std::string text;
        Tokens expected;
    };
    const std::vector<Case> cases = {
        {"<a b=\"1\"/>", {"open", "name a", "name b", "value =", "value 1", "value /", "close"}},
        {"<?xml version=\"1.0\"?>", {"open", "declaration ?xml", "name version", "value =", "value 1.0", "close"}},
        {"<!---->", {"open", "comment !----", "close"}},
        {"<!-- a -- b->c -->", {"open", "comment !-- a -- b->c --", "close"}},
        {"<!DOCTYPE note><note/>", {"open", "comment !DOCTYPE note", "close", "open", "name note", "value /", "close"}},
        {"<a>  two  words  </a>",
         {"open", "name a", "close", "value two  words  ", "open", "value /", "name a", "close"}},
        {"<a b=\"x>y<z\n\"/>", {"open", "name a", "name b", "value =", "value x>y<z\n", "value /", "close"}},
        {"\t<a\r\n b = \"\" />", {"open", "name a", "name b", "value =", "value ", "value /", "close"}},
        {"<a>x &amp; y</a>", {"open", "name a", "close", "value x &amp; y", "open", "value /", "name a", "close"}},
        {"<a:b-c_9 [x]=\"1\"/>", {"open", "name a:b-c_9", "name [x]", "value =", "value 1", "value /", "close"}},
        {"<?pi?><a/>", {"open", "declaration ?pi", "close", "open", "name a", "value /", "close"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        const VimbleBasicString<TypeParam> text = MakeString<TypeParam>(c.text);
        VimbleXmlLexer<TypeParam> lexer;
        EXPECT_TRUE(lexer.Tokenize(text));
        EXPECT_EQ(Describe(lexer, text), c.expected);
    }
}

TYPED_TEST(VimbleXmlLexerTest, MalformedMarkupFailsAndKeepsTheTokensBeforeTheFault)
{
    struct Case
    {
        std::string text;
        Tokens kept;
    };
    const std::vector<Case> cases = {
        {"", {}},
        {" \r\n\t", {}},
        {"<a", {"open"}},
        {"<a b=\"1", {"open", "name a", "name b", "value ="}},
        {"<a b='1'/>", {"open", "name a", "name b", "value ="}},
        {"<a>text", {"open", "name a", "close"}},
        {"<!x>", {"open"}},
        {"<!-->", {"open"}},
        {"<!--->", {"open"}},
        {"<!-- x", {"open"}},
        {"<!doctype x>", {"open"}},
        {"<!DOCTYPE x", {"open"}},
        {"<a<b>", {"open", "name a"}},
        {"<a.b/>", {"open", "name a"}},
        {"<1a/>", {"open"}},
        {"<\xE9/>", {"open"}},
        {"<a>x\0y</a>"s, {"open", "name a", "close"}},
        {"<a b=\"x\0y\"/>"s, {"open", "name a", "name b", "value ="}},
        {"<a/>\0"s, {"open", "name a", "value /", "close"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        const VimbleBasicString<TypeParam> text = MakeString<TypeParam>(c.text);
        VimbleXmlLexer<TypeParam> lexer;
        EXPECT_FALSE(lexer.Tokenize(text));
        EXPECT_EQ(Describe(lexer, text), c.kept);
    }
}

TYPED_TEST(VimbleXmlLexerTest, TokenizeAppendsToTheList)
{
    const VimbleBasicString<TypeParam> text = MakeString<TypeParam>("<a/>");
    VimbleXmlLexer<TypeParam> lexer;
    ASSERT_TRUE(lexer.Tokenize(text));
    ASSERT_TRUE(lexer.Tokenize(text));
    EXPECT_EQ(lexer.Size(), 8u);
    EXPECT_EQ(lexer[7].m_Kind, XmlToken::Close);
    EXPECT_EQ(lexer[7].m_Start, 3u);
}

TEST(VimbleXmlLexerWideTest, WideCharactersAboveLatin1AreNeitherNamesNorBreakText)
{
    MemorySystemScope memory;
    const VimbleBasicString<WChar> text(u"<a>\u20AC\u013C</a>");
    VimbleXmlLexer<WChar> lexer;
    ASSERT_TRUE(lexer.Tokenize(text));
    ASSERT_EQ(lexer.Size(), 8u);
    EXPECT_EQ(lexer[3].m_Kind, XmlToken::Value);
    EXPECT_EQ(lexer[3].m_Length, 2u);

    VimbleXmlLexer<WChar> names;
    EXPECT_FALSE(names.Tokenize(VimbleBasicString<WChar>(u"<\u0141/>")));
}
