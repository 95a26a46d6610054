#include "vimble/xml/TokenReplacer.h"

#include "support/FrameworkText.h"
#include "support/MemorySystemScope.h"
#include "support/RecordingMemoryHook.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Vimble;
using VimbleTest::MakeString;
using VimbleTest::MemorySystemScope;
using VimbleTest::Narrow;

namespace
{
template <class T> class TokenReplacerTest : public ::testing::Test
{
protected:
    // Each token text lives as long as the test, as the replacer requires.
    const T* Keep(const std::string& text)
    {
        m_Texts.push_back(MakeString<T>(text));
        return m_Texts.back().CZar();
    }
    std::string Replace(const TokenReplacer<T>& replacer, const std::string& text, U32 startIndex = 0)
    {
        VimbleBasicString<T> string = MakeString<T>(text);
        replacer.Replace(string, startIndex);
        return Narrow(string);
    }
    void AddEntities(TokenReplacer<T>& replacer)
    {
        replacer.AddToken(Keep("&lt;"), T('<'));
        replacer.AddToken(Keep("&gt;"), T('>'));
        replacer.AddToken(Keep("&quot;"), T('"'));
        replacer.AddToken(Keep("&apos;"), T('\''));
        replacer.AddToken(Keep("&amp;"), T('&'));
    }

    MemorySystemScope m_Memory;
    std::vector<VimbleBasicString<T>> m_Texts;
};
using CharacterTypes = ::testing::Types<char, WChar>;
TYPED_TEST_SUITE(TokenReplacerTest, CharacterTypes);
} // namespace

TYPED_TEST(TokenReplacerTest, TokensBecomeTheirCharactersInOneLeftToRightPass)
{
    TokenReplacer<TypeParam> replacer;
    this->AddEntities(replacer);
    struct Case
    {
        std::string input;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"a &lt; b &gt; c", "a < b > c"},
        {"&quot;&apos;&amp;", "\"'&"},
        {"&amp;lt;", "&lt;"},
        {"&amp;amp;amp;", "&amp;amp;"},
        {"&&lt;;", "&<;"},
        {"&#60; &#x3C; &nbsp; &lt &", "&#60; &#x3C; &nbsp; &lt &"},
        {"no tokens", "no tokens"},
        {"", ""},
        {"&lt;", "<"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(this->Replace(replacer, c.input), c.expected);
    }
}

TYPED_TEST(TokenReplacerTest, TheLongestTokenWinsARegisteredTokenAgainChangesItsCharacterAndEmptyTokensAreIgnored)
{
    TokenReplacer<TypeParam> replacer;
    replacer.AddToken(this->Keep("&a"), TypeParam('x'));
    replacer.AddToken(this->Keep("&ab"), TypeParam('y'));
    replacer.AddToken(this->Keep(""), TypeParam('z'));
    replacer.AddToken(nullptr, TypeParam('z'));
    EXPECT_EQ(this->Replace(replacer, "&ab&a&"), "yx&");
    replacer.AddToken(this->Keep("&ab"), TypeParam('w'));
    EXPECT_EQ(this->Replace(replacer, "&ab&a&"), "wx&");
}

TYPED_TEST(TokenReplacerTest, RegisteredCharactersBecomeTheirTextsFromTheStartIndexOn)
{
    TokenReplacer<TypeParam> replacer;
    replacer.AddCharacter('<', this->Keep("&lt;"));
    replacer.AddCharacter('&', this->Keep("&amp;"));
    replacer.AddCharacter('-', this->Keep(""));
    EXPECT_EQ(this->Replace(replacer, "<a-b&c>"), "&lt;ab&amp;c>");
    EXPECT_EQ(this->Replace(replacer, "<a<b&", 2), "<a&lt;b&amp;");
    EXPECT_EQ(this->Replace(replacer, "<a", 5), "<a");
    EXPECT_EQ(this->Replace(replacer, "plain"), "plain");
}

TEST(TokenReplacerWideTest, WideCharactersAboveLatin1HaveNoReplacement)
{
    MemorySystemScope memory;
    TokenReplacer<WChar> replacer;
    replacer.AddCharacter('<', u"&lt;");
    VimbleBasicString<WChar> text(u"\u013C<");
    replacer.Replace(text, 0);
    EXPECT_EQ(std::u16string(text.CZar(), text.Length()), u"\u013C&lt;");
}

TEST(TokenReplacerWideTest, TokensMayBeginWithWideCharactersAboveLatin1)
{
    MemorySystemScope memory;
    TokenReplacer<WChar> replacer;
    replacer.AddToken(u"\u0126x", u'h');
    replacer.AddToken(u"&y", u'a');
    struct Case
    {
        std::u16string text;
        std::u16string expected;
    };
    // U+0126 and U+0226 share their low byte (0x26, '&') with the narrow token's start.
    for (const Case& c : {Case{u"\u0126x&y", u"ha"}, Case{u"\u0226y\u0126y", u"\u0226y\u0126y"}})
    {
        VimbleBasicString<WChar> text(c.text.c_str());
        replacer.Replace(text, 0);
        EXPECT_EQ(std::u16string(text.CZar(), text.Length()), c.expected);
    }
}

TEST(TokenReplacerTagTest, ReplacementBuffersCarryTheReplacerTag)
{
    MemorySystemScope memory;
    TokenReplacer<char> replacer;
    replacer.AddToken("&lt;", '<');
    VimbleBasicString<char> text("a&lt;b");
    VimbleTest::RecordingMemoryHook hook;
    replacer.Replace(text, 0);
    ASSERT_FALSE(hook.Calls().empty());
    EXPECT_EQ(hook.Calls()[0].tag, "Vimble::TokenReplacer");
    EXPECT_EQ(hook.Calls()[0].objectType, "CHAR_TYPE");
    EXPECT_STREQ(text.CZar(), "a<b");
}
