#include "vimble/container/LockFreeTaggedHead.h"

#include "vimble/container/LockFreeNode.h"

#include <gtest/gtest.h>

using Vimble::LockFreeNode;
using Vimble::U64;

namespace
{
using Node = LockFreeNode<int>;
using Head = Vimble::LockFreeTaggedHead<Node>;
} // namespace

TEST(LockFreeTaggedHeadTest, PopsInReverseOrderOfPushAndCountsEveryChange)
{
    Head head;
    Node nodes[3];
    for (Node& node : nodes)
        head.Push(&node);
    EXPECT_EQ(head.GetCount(), 3);
    EXPECT_EQ(head.GetModificationCount(), 3u);
    EXPECT_EQ(nodes[2].m_pNext, &nodes[1]);
    EXPECT_EQ(nodes[0].m_pNext, nullptr);

    for (Node* expected : {&nodes[2], &nodes[1], &nodes[0]})
    {
        Node* const popped = head.Pop();
        EXPECT_EQ(popped, expected);
        EXPECT_EQ(popped->m_pNext, nullptr);
    }
    EXPECT_EQ(head.Pop(), nullptr);
    EXPECT_EQ(head.GetCount(), 0);
    EXPECT_EQ(head.GetModificationCount(), 6u);
}

// A top popped and pushed back is the same node, but not the same head: an
// exchange prepared before would fail.
TEST(LockFreeTaggedHeadTest, ATopPushedBackCarriesANewCounter)
{
    Head head;
    Node below;
    Node top;
    head.Push(&below);
    head.Push(&top);
    const U64 before = head.GetModificationCount();
    head.Push(head.Pop());
    EXPECT_EQ(head.GetModificationCount(), before + 2);
    EXPECT_EQ(head.Pop(), &top);
    EXPECT_EQ(head.Pop(), &below);
}

TEST(LockFreeTaggedHeadTest, AListEndingInAMarkNodeReadsAsEmptyAtTheMark)
{
    Node end;
    Head head(&end);
    EXPECT_EQ(head.Pop(), nullptr);
    Node node;
    head.Push(&node);
    EXPECT_EQ(node.m_pNext, &end);
    EXPECT_TRUE(head.IsEnd(node.m_pNext));
    EXPECT_EQ(head.Pop(), &node);
    EXPECT_EQ(head.Pop(), nullptr);
}
