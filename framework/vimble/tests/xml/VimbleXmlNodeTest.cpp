#include "vimble/xml/VimbleXmlNode.h"

#include "vimble/memory/MemAlloc.h"
#include "vimble/memory/MemDefaultAllocator.h"

#include "support/FrameworkText.h"
#include "support/MemorySystemScope.h"
#include "support/RecordingAssertHandler.h"
#include "support/RecordingMemoryHook.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Vimble;
using VimbleTest::MakeString;
using VimbleTest::MemorySystemScope;
using VimbleTest::Narrow;
using VimbleTest::RecordingAssertHandler;

namespace
{
template <class T> class VimbleXmlNodeTest : public ::testing::Test
{
protected:
    using Node = VimbleXmlNode<T>;

    // A node as the document makes them, for a parent to own.
    static Node* NewNode(const std::string& name, U32 type = Node::Element)
    {
        MemInterface* const allocator = MemDefaultAllocator::GetInstance();
        Node* const node =
            MemNew<Node>(allocator, nullptr, Node::NodeTag, Node::NodeType, __LINE__, __FILE__, allocator);
        node->SetName(MakeString<T>(name));
        node->SetType(type);
        return node;
    }
    static std::string NameOf(const Node* node) { return node ? Narrow(node->GetName()) : "(null)"; }

    MemorySystemScope m_Memory;
};
using CharacterTypes = ::testing::Types<char, WChar>;
TYPED_TEST_SUITE(VimbleXmlNodeTest, CharacterTypes);
} // namespace

TYPED_TEST(VimbleXmlNodeTest, ChildrenKeepTheirOrderAndKnowTheirParentAndNextSibling)
{
    using Node = VimbleXmlNode<TypeParam>;
    Node parent;
    EXPECT_FALSE(parent.HasChildNodes());
    EXPECT_EQ(parent.GetFirstChild(), nullptr);
    Node* const a = parent.AddChild(this->NewNode("a"));
    Node* const b = parent.AddChild(this->NewNode("b"));
    Node* const a2 = parent.AddChild(this->NewNode("a"));
    ASSERT_TRUE(a && b && a2);
    EXPECT_TRUE(parent.HasChildNodes());
    EXPECT_EQ(parent.GetFirstChild(), a);
    EXPECT_EQ(a->GetParent(), &parent);
    EXPECT_EQ(a->GetNextSibling(), b);
    EXPECT_EQ(b->GetNextSibling(), a2);
    EXPECT_EQ(a2->GetNextSibling(), nullptr);
    EXPECT_EQ(parent.GetNextSibling(), nullptr);
    EXPECT_EQ(parent.FindChildNode(MakeString<TypeParam>("a")), a);
    EXPECT_EQ(parent.FindChildNode(MakeString<TypeParam>("b").CZar()), b);
    EXPECT_EQ(parent.FindChildNode(MakeString<TypeParam>("A")), nullptr);
    EXPECT_EQ(parent.FindChildNode(MakeString<TypeParam>("")), nullptr);
}

TYPED_TEST(VimbleXmlNodeTest, CommentsAndDeclarationsTakeNoChildrenAndAChildIsAddedOnce)
{
    using Node = VimbleXmlNode<TypeParam>;
    for (const U32 type : {U32{Node::Comment}, U32{Node::Declaration}})
    {
        Node node;
        node.SetType(type);
        Node* const child = this->NewNode("c");
        EXPECT_EQ(node.AddChild(child), nullptr);
        EXPECT_FALSE(node.HasChildNodes());
        EXPECT_EQ(child->GetParent(), nullptr);
        MemDelete(child, __LINE__, __FILE__);
    }

    Node parent;
    Node* const child = parent.AddChild(this->NewNode("c"));
    RecordingAssertHandler asserts;
    EXPECT_EQ(parent.AddChild(child), nullptr);
    ASSERT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(asserts.Records()[0].message, "Node already in childs list");
    EXPECT_EQ(child->GetNextSibling(), nullptr);
}

TYPED_TEST(VimbleXmlNodeTest, AttributesAreAddedOnceUnderValidNamesAndReadBackAsCopies)
{
    using Node = VimbleXmlNode<TypeParam>;
    Node node;
    const auto S = [](const std::string& text) { return MakeString<TypeParam>(text); };
    EXPECT_TRUE(node.SetAttribute(S("b"), S("1")));
    EXPECT_FALSE(node.SetAttribute(S("b"), S("2")));
    EXPECT_FALSE(node.SetAttribute(S("a b"), S("3")));
    EXPECT_TRUE(node.SetAttribute(S(""), S("4")));
    EXPECT_EQ(Narrow(node.GetAttribute(S("b"))), "1");
    EXPECT_EQ(Narrow(node.GetAttribute(S("b").CZar())), "1");
    EXPECT_EQ(Narrow(node.GetAttribute(S("a b"))), "");
    EXPECT_EQ(Narrow(node.GetAttribute(S("missing"))), "");
    EXPECT_EQ(Narrow(node.GetAttribute(S(""))), "4");
}

TYPED_TEST(VimbleXmlNodeTest, ANameIsValidWithoutMarkupCharactersAndIsStoredEitherWay)
{
    struct Case
    {
        std::string name;
        bool valid;
    };
    const std::vector<Case> cases = {
        {"", true},      {"a:b-c_d.e", true}, {"\xE9", true}, {"a=b", false}, {"a>", false}, {"<a", false},
        {"?xml", false}, {"!x", false},       {"a b", false}, {"a/b", false}, {"\"", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        VimbleXmlNode<TypeParam> node;
        EXPECT_EQ(node.SetName(MakeString<TypeParam>(c.name)), c.valid);
        EXPECT_EQ(Narrow(node.GetName()), c.name);
    }
}

TYPED_TEST(VimbleXmlNodeTest, DestroyingANodeDeletesItsWholeSubtree)
{
    using Node = VimbleXmlNode<TypeParam>;
    VimbleTest::RecordingMemoryHook hook;
    {
        Node root;
        Node* const child = root.AddChild(this->NewNode("child"));
        child->AddChild(this->NewNode("grandchild"))->SetValue(MakeString<TypeParam>("text"));
    }
    U32 created = 0;
    U32 deleted = 0;
    for (const VimbleTest::HookCall& call : hook.Calls())
    {
        if (call.tag == "Vimble::VimbleXmlNode")
        {
            EXPECT_EQ(call.objectType, "VimbleXmlNode<T>");
            EXPECT_EQ(call.kind, VIMBLE_MEMOP_NEW);
            ++created;
        }
        deleted += call.slot == "Free" && call.kind == VIMBLE_MEMOP_DELETE ? 1 : 0;
    }
    EXPECT_EQ(created, 2u);
    EXPECT_EQ(deleted, 2u);
}
