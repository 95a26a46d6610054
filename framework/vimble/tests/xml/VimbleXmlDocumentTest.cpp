#include "vimble/xml/VimbleXmlDocument.h"

#include "support/FrameworkText.h"
#include "support/MemorySystemScope.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Vimble;
using VimbleTest::MakeString;
using VimbleTest::MemorySystemScope;
using VimbleTest::Narrow;

namespace
{
// A node and its subtree on one line: "?" before a declaration's name, a
// comment as "!(text)", then {attributes}, 'value' and [children].
template <class T> std::string Dump(const VimbleXmlNode<T>& node)
{
    using Node = VimbleXmlNode<T>;
    std::string text;
    if (node.GetType() == Node::Comment)
        text = "!(" + Narrow(node.GetName()) + ")";
    else
        text = (node.GetType() == Node::Declaration ? "?" : "") + Narrow(node.GetName());
    const typename Node::AttributeMap& attributes = node.GetAttributes();
    if (!attributes.Empty())
    {
        std::string list;
        for (typename Node::AttributeMap::ConstIterator it = attributes.Begin(); it != attributes.End(); ++it)
            list += (list.empty() ? "" : ",") + Narrow(it->m_First) + "=" + Narrow(it->m_Second);
        text += "{" + list + "}";
    }
    if (node.GetValue().Length() != 0)
        text += "'" + Narrow(node.GetValue()) + "'";
    if (node.HasChildNodes())
    {
        std::string list;
        for (const Node* child = node.GetFirstChild(); child; child = child->GetNextSibling())
            list += (list.empty() ? "" : " ") + Dump(*child);
        text += "[" + list + "]";
    }
    return text;
}

template <class T> class VimbleXmlDocumentTest : public ::testing::Test
{
protected:
    using Document = VimbleXmlDocument<T>;

    bool Parse(Document& document, const std::string& text) { return document.Parse(MakeString<T>(text)); }

    MemorySystemScope m_Memory;
};
using CharacterTypes = ::testing::Types<char, WChar>;
TYPED_TEST_SUITE(VimbleXmlDocumentTest, CharacterTypes);
} // namespace

TYPED_TEST(VimbleXmlDocumentTest, ParseBuildsTheTreeOfAWellFormedText)
{
    struct Case
    {
        std::string text;
        std::string tree; // the document's dump: its name is empty
    };
    const std::vector<Case> cases = {
        {"<?xml version=\"1.0\"?><!-- note --><a/>", "[?xml{version=1.0} !( note ) a]"},
        {"<!---->", "[!()]"},
        {"<?xml version=\"1.0\" encoding=\"x\" />", "[?xml{encoding=x,version=1.0}]"},
        {"<!DOCTYPE note><note>hi</note>", "[!(!DOCTYPE note) note'hi']"},
        {"<a>before<b/>after</a>", "[a'after'[b]]"},
        {"<a>  x  <b/>  </a>", "[a'x  '[b]]"},
        {"<a x=\"1\" y=\"&amp;lt;\" x=\"2\"/>", "[a{x=1,y=&lt;}]"},
        {"<a q=\"&quot;&apos;&lt;&gt;&amp;\">&lt;t&gt; &amp; u</a>", "[a{q=\"'<>&}'<t> & u']"},
        {"<a>&#60; &#x3C; &bogus; &lt &</a>", "[a'&#60; &#x3C; &bogus; &lt &']"},
        {"<a><b></b><c d=\"\"/></a>", "[a[b c{d=}]]"},
        {"<a><a>x</a></a>", "[a[a'x']]"},
        {"<a/><b/>", "[a b]"},
        {"<a/>mid<b/>", "'mid'[a b]"},
        {"<a><b>", "[a[b]]"},
        {"<x:y-z>1</x:y-z>", "[x:y-z'1']"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        typename TestFixture::Document document;
        EXPECT_TRUE(this->Parse(document, c.text));
        EXPECT_EQ(Dump(document), c.tree);
    }
}

TYPED_TEST(VimbleXmlDocumentTest, MalformedTextsFailAndLeaveTheDocumentEmpty)
{
    const std::vector<std::string> cases = {
        "",
        "   ",
        "text<a/>",
        "</a>",
        "<\"a\">",
        "<a b/>",
        "<a b c=\"1\"/>",
        "<a b=c/>",
        "<a b=\"1\"",
        "<a / b>",
        "<a/ >x",
        "<a></b>",
        "<abc></ab>",
        "<a></\"a\">",
        "<a></a b=\"1\">",
        "<a/></b>",
        "<a></a></a>",
        "<a b='1'/>",
        "<a>x</a>y",
        "<!-- x -- y",
        "<a><!-- c --/ ></a>",
    };
    for (const std::string& text : cases)
    {
        SCOPED_TRACE(text);
        typename TestFixture::Document document;
        ASSERT_TRUE(this->Parse(document, "<old k=\"v\">t</old>"));
        EXPECT_FALSE(this->Parse(document, text));
        EXPECT_EQ(Dump(document), "");
        EXPECT_EQ(document.GetFirstChild(), nullptr);
    }
}

TYPED_TEST(VimbleXmlDocumentTest, TopLevelNodesHangUnderAnInternalRootThatTheDocumentPresents)
{
    typename TestFixture::Document document;
    ASSERT_TRUE(this->Parse(document, "<a/><b/>"));
    const VimbleXmlNode<TypeParam>* const a = document.GetFirstChild();
    ASSERT_NE(a, nullptr);
    const VimbleXmlNode<TypeParam>* const root = a->GetParent();
    ASSERT_NE(root, nullptr);
    EXPECT_NE(root, &document);
    EXPECT_EQ(root->GetFirstChild(), a);
    EXPECT_EQ(a->GetNextSibling(), document.FindChildNode(MakeString<TypeParam>("b")));
    EXPECT_EQ(document.GetParent(), nullptr);
    EXPECT_EQ(document.GetName().Length(), 0u);
}

TYPED_TEST(VimbleXmlDocumentTest, ByNameQueriesFindTheFirstNodeAndTheAttributesOfIt)
{
    typename TestFixture::Document document;
    ASSERT_TRUE(this->Parse(document, "<root><item id=\"1\"/><other/><item id=\"2\" Data=\"1 2 3\"/></root>"));
    const auto S = [](const std::string& text) { return MakeString<TypeParam>(text); };
    const VimbleXmlNode<TypeParam>* const root = document.FindChildNode(S("root"));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetNextSibling(), nullptr);
    const VimbleXmlNode<TypeParam>* const first = root->FindChildNode(S("item"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Narrow(first->GetAttribute(S("id"))), "1");
    EXPECT_EQ(Narrow(first->GetAttribute(S("Data"))), "");
    const VimbleXmlNode<TypeParam>* const second = first->GetNextSibling()->GetNextSibling();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetNextSibling(), nullptr);
    EXPECT_EQ(Narrow(second->GetAttribute(S("Data").CZar())), "1 2 3");
    EXPECT_EQ(root->FindChildNode(S("Item")), nullptr);
    EXPECT_EQ(root->FindChildNode(S("ite")), nullptr);
}

TYPED_TEST(VimbleXmlDocumentTest, CommentsAndDeclarationsOfAParsedTreeNeverTakeChildren)
{
    using Node = VimbleXmlNode<TypeParam>;
    typename TestFixture::Document document;
    ASSERT_TRUE(this->Parse(document, "<?xml version=\"1.0\"?><!-- c --><a/>"));
    Node* const declaration = document.GetFirstChild();
    Node* const comment = declaration->GetNextSibling();
    ASSERT_EQ(declaration->GetType(), U32{Node::Declaration});
    ASSERT_EQ(comment->GetType(), U32{Node::Comment});
    Node spare;
    EXPECT_EQ(declaration->AddChild(&spare), nullptr);
    EXPECT_EQ(comment->AddChild(&spare), nullptr);
    EXPECT_FALSE(comment->HasChildNodes());
}

TYPED_TEST(VimbleXmlDocumentTest, EachParseReplacesTheTreeEvenWhenTheTextComesFromIt)
{
    typename TestFixture::Document document;
    ASSERT_TRUE(this->Parse(document, "<a>&lt;b x=&quot;1&quot;/&gt;</a>"));
    EXPECT_EQ(Dump(document), "[a'<b x=\"1\"/>']");
    ASSERT_TRUE(document.Parse(document.GetFirstChild()->GetValue()));
    EXPECT_EQ(Dump(document), "[b{x=1}]");
}

TYPED_TEST(VimbleXmlDocumentTest, NestingIsLimitedToMaxDepthLevels)
{
    const U32 depth = TestFixture::Document::MaxDepth;
    std::string deepest;
    for (U32 i = 0; i < depth; ++i)
        deepest += "<a>";
    typename TestFixture::Document document;
    EXPECT_TRUE(this->Parse(document, deepest));
    EXPECT_TRUE(this->Parse(document, deepest.substr(3) + "<a/>"));
    EXPECT_FALSE(this->Parse(document, deepest + "<a/>"));
    EXPECT_FALSE(this->Parse(document, deepest + "<a>"));

    // Far deeper nesting fails the same way instead of exhausting the stack.
    std::string hostile;
    for (U32 i = 0; i < 100000; ++i)
        hostile += "<a>";
    EXPECT_FALSE(this->Parse(document, hostile));
    EXPECT_EQ(document.GetFirstChild(), nullptr);
}

TEST(VimbleXmlDocumentWideTest, WideTextKeepsCharactersAboveLatin1)
{
    MemorySystemScope memory;
    VimbleXmlDocument<WChar> document;
    ASSERT_TRUE(document.Parse(VimbleBasicString<WChar>(u"<a v=\"\u20AC&amp;\">\u013C&lt;</a>")));
    const VimbleXmlNode<WChar>* const a = document.FindChildNode(u"a");
    ASSERT_NE(a, nullptr);
    const VimbleBasicString<WChar> value = a->GetAttribute(u"v");
    EXPECT_EQ(std::u16string(value.CZar(), value.Length()), u"\u20AC&");
    EXPECT_EQ(std::u16string(a->GetValue().CZar(), a->GetValue().Length()), u"\u013C<");
}
