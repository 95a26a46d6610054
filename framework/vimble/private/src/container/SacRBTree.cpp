#include "vimble/container/SacRBTree.h"

#include "vimble/core/Assert.h"

#include <utility>

namespace Vimble
{
namespace
{
using NodeBase = SacRBTree::NodeBase;

bool IsRed(const NodeBase* node)
{
    return node != nullptr && node->m_Colour == SacRBTree::Red;
}

bool IsDetached(const NodeBase* node)
{
    return node->m_pLeft == nullptr && node->m_pRight == nullptr && node->m_pParent == nullptr;
}

// The link of node's parent (or the root link) that holds node.
NodeBase*& LinkOf(NodeBase* node, NodeBase*& root)
{
    if (node == root)
        return root;
    NodeBase* parent = node->m_pParent;
    return parent->m_pLeft == node ? parent->m_pLeft : parent->m_pRight;
}

void RotateLeft(NodeBase* node, NodeBase*& root)
{
    NodeBase* right = node->m_pRight;
    node->m_pRight = right->m_pLeft;
    if (right->m_pLeft != nullptr)
        right->m_pLeft->m_pParent = node;
    LinkOf(node, root) = right;
    right->m_pParent = node->m_pParent;
    right->m_pLeft = node;
    node->m_pParent = right;
}

void RotateRight(NodeBase* node, NodeBase*& root)
{
    NodeBase* left = node->m_pLeft;
    node->m_pLeft = left->m_pRight;
    if (left->m_pRight != nullptr)
        left->m_pRight->m_pParent = node;
    LinkOf(node, root) = left;
    left->m_pParent = node->m_pParent;
    left->m_pRight = node;
    node->m_pParent = left;
}

// Restores the rules after node, red, was linked below a possibly red parent.
void RebalanceAfterInsert(NodeBase* node, NodeBase*& root)
{
    while (node != root && node->m_pParent->m_Colour == SacRBTree::Red)
    {
        NodeBase* parent = node->m_pParent;
        NodeBase* grandParent = parent->m_pParent;
        if (parent == grandParent->m_pLeft)
        {
            NodeBase* uncle = grandParent->m_pRight;
            if (IsRed(uncle))
            {
                parent->m_Colour = SacRBTree::Black;
                uncle->m_Colour = SacRBTree::Black;
                grandParent->m_Colour = SacRBTree::Red;
                node = grandParent;
                continue;
            }
            if (node == parent->m_pRight)
            {
                node = parent;
                RotateLeft(node, root);
            }
            node->m_pParent->m_Colour = SacRBTree::Black;
            grandParent->m_Colour = SacRBTree::Red;
            RotateRight(grandParent, root);
        }
        else
        {
            NodeBase* uncle = grandParent->m_pLeft;
            if (IsRed(uncle))
            {
                parent->m_Colour = SacRBTree::Black;
                uncle->m_Colour = SacRBTree::Black;
                grandParent->m_Colour = SacRBTree::Red;
                node = grandParent;
                continue;
            }
            if (node == parent->m_pLeft)
            {
                node = parent;
                RotateRight(node, root);
            }
            node->m_pParent->m_Colour = SacRBTree::Black;
            grandParent->m_Colour = SacRBTree::Red;
            RotateLeft(grandParent, root);
        }
    }
    root->m_Colour = SacRBTree::Black;
}

// Restores the rules after a black node left the place now held by node (maybe
// null) below parent: node carries one black too few.
void RebalanceAfterErase(NodeBase* node, NodeBase* parent, NodeBase*& root)
{
    while (node != root && !IsRed(node))
    {
        if (node == parent->m_pLeft)
        {
            NodeBase* sibling = parent->m_pRight;
            if (IsRed(sibling))
            {
                sibling->m_Colour = SacRBTree::Black;
                parent->m_Colour = SacRBTree::Red;
                RotateLeft(parent, root);
                sibling = parent->m_pRight;
            }
            if (!IsRed(sibling->m_pLeft) && !IsRed(sibling->m_pRight))
            {
                sibling->m_Colour = SacRBTree::Red;
                node = parent;
                parent = parent->m_pParent;
                continue;
            }
            if (!IsRed(sibling->m_pRight))
            {
                sibling->m_pLeft->m_Colour = SacRBTree::Black;
                sibling->m_Colour = SacRBTree::Red;
                RotateRight(sibling, root);
                sibling = parent->m_pRight;
            }
            sibling->m_Colour = parent->m_Colour;
            parent->m_Colour = SacRBTree::Black;
            sibling->m_pRight->m_Colour = SacRBTree::Black;
            RotateLeft(parent, root);
            break;
        }

        NodeBase* sibling = parent->m_pLeft;
        if (IsRed(sibling))
        {
            sibling->m_Colour = SacRBTree::Black;
            parent->m_Colour = SacRBTree::Red;
            RotateRight(parent, root);
            sibling = parent->m_pLeft;
        }
        if (!IsRed(sibling->m_pLeft) && !IsRed(sibling->m_pRight))
        {
            sibling->m_Colour = SacRBTree::Red;
            node = parent;
            parent = parent->m_pParent;
            continue;
        }
        if (!IsRed(sibling->m_pLeft))
        {
            sibling->m_pRight->m_Colour = SacRBTree::Black;
            sibling->m_Colour = SacRBTree::Red;
            RotateLeft(sibling, root);
            sibling = parent->m_pLeft;
        }
        sibling->m_Colour = parent->m_Colour;
        parent->m_Colour = SacRBTree::Black;
        sibling->m_pLeft->m_Colour = SacRBTree::Black;
        RotateRight(parent, root);
        break;
    }
    if (node != nullptr)
        node->m_Colour = SacRBTree::Black;
}
} // namespace

void SacRBTree::InitHeader()
{
    m_Header.m_pParent = nullptr;
    m_Header.m_pLeft = &m_Header;
    m_Header.m_pRight = &m_Header;
    m_Header.m_Colour = Red;
    m_Count = 0;
}

bool SacRBTree::IsHeader(const NodeBase* node)
{
    if (node == nullptr || node->m_Colour != Red)
        return false;
    if (node->m_pParent == nullptr)
        return node->m_pLeft == node;
    // Only the root's parent has the root as its parent; the root is black.
    return node->m_pParent->m_pParent == node;
}

SacRBTree::NodeBase* SacRBTree::Minimum(NodeBase* node)
{
    if (node == nullptr)
        return nullptr;
    while (node->m_pLeft != nullptr)
        node = node->m_pLeft;
    return node;
}

SacRBTree::NodeBase* SacRBTree::Maximum(NodeBase* node)
{
    if (node == nullptr)
        return nullptr;
    while (node->m_pRight != nullptr)
        node = node->m_pRight;
    return node;
}

SacRBTree::NodeBase* SacRBTree::Increment(NodeBase* node)
{
    if (node == nullptr || node->m_pParent == nullptr)
        return node;
    if (node->m_pRight != nullptr)
        return Minimum(node->m_pRight);
    NodeBase* parent = node->m_pParent;
    while (node == parent->m_pRight)
    {
        node = parent;
        parent = parent->m_pParent;
    }
    // The climb from the rightmost node passes through the header and stops
    // on the root; the header is then the answer.
    return node->m_pRight != parent ? parent : node;
}

SacRBTree::NodeBase* SacRBTree::Decrement(NodeBase* node)
{
    if (node == nullptr || node->m_pParent == nullptr)
        return node;
    if (IsHeader(node))
        return node->m_pRight;
    if (node->m_pLeft != nullptr)
        return Maximum(node->m_pLeft);
    NodeBase* parent = node->m_pParent;
    while (node == parent->m_pLeft)
    {
        node = parent;
        parent = parent->m_pParent;
    }
    return node->m_pLeft != parent ? parent : node;
}

bool SacRBTree::InsertAndRebalance(NodeBase* node, NodeBase* parent, bool insertLeft)
{
    VIMBLE_ASSERT_MSG(node != nullptr && IsDetached(node), "The node is already linked");
    VIMBLE_ASSERT_MSG(parent != nullptr, "No place given for the node");
    if (node == nullptr || !IsDetached(node) || parent == nullptr)
        return false;

    // The header takes only the root of an empty tree, and always on its left.
    const bool intoEmptyTree = parent == &m_Header;
    const bool placeIsFree = intoEmptyTree ? Empty() : (insertLeft ? parent->m_pLeft : parent->m_pRight) == nullptr;
    VIMBLE_ASSERT_MSG(placeIsFree, "The place of the new node is taken");
    if (!placeIsFree)
        return false;

    if (intoEmptyTree)
    {
        m_Header.m_pParent = node;
        m_Header.m_pLeft = node;
        m_Header.m_pRight = node;
    }
    else if (insertLeft)
    {
        parent->m_pLeft = node;
        if (parent == m_Header.m_pLeft)
            m_Header.m_pLeft = node;
    }
    else
    {
        parent->m_pRight = node;
        if (parent == m_Header.m_pRight)
            m_Header.m_pRight = node;
    }
    node->m_pParent = parent;
    node->m_Colour = Red;
    RebalanceAfterInsert(node, m_Header.m_pParent);
    ++m_Count;
    return true;
}

SacRBTree::NodeBase* SacRBTree::RebalanceForErase(NodeBase* node, NodeBase& header)
{
    NodeBase*& root = header.m_pParent;
    NodeBase*& leftmost = header.m_pLeft;
    NodeBase*& rightmost = header.m_pRight;

    // child takes the place that is left; childParent is its parent afterwards.
    NodeBase* child = nullptr;
    NodeBase* childParent = nullptr;
    U32 removedColour = node->m_Colour;
    if (node->m_pLeft != nullptr && node->m_pRight != nullptr)
    {
        // Two children: the successor takes node's place, links and colour.
        NodeBase* successor = Minimum(node->m_pRight);
        child = successor->m_pRight;
        if (successor == node->m_pRight)
        {
            childParent = successor;
        }
        else
        {
            childParent = successor->m_pParent;
            if (child != nullptr)
                child->m_pParent = childParent;
            childParent->m_pLeft = child;
            successor->m_pRight = node->m_pRight;
            node->m_pRight->m_pParent = successor;
        }
        successor->m_pLeft = node->m_pLeft;
        node->m_pLeft->m_pParent = successor;
        LinkOf(node, root) = successor;
        successor->m_pParent = node->m_pParent;
        removedColour = successor->m_Colour;
        std::swap(successor->m_Colour, node->m_Colour);
    }
    else
    {
        child = node->m_pLeft != nullptr ? node->m_pLeft : node->m_pRight;
        childParent = node->m_pParent;
        if (child != nullptr)
            child->m_pParent = childParent;
        LinkOf(node, root) = child;
        if (leftmost == node)
            leftmost = node->m_pRight == nullptr ? node->m_pParent : Minimum(child);
        if (rightmost == node)
            rightmost = node->m_pLeft == nullptr ? node->m_pParent : Maximum(child);
    }

    if (removedColour != Red)
        RebalanceAfterErase(child, childParent, root);

    node->m_pLeft = nullptr;
    node->m_pRight = nullptr;
    node->m_pParent = nullptr;
    return node;
}

SacRBTree::NodeBase* SacRBTree::Unlink(NodeBase* node)
{
    if (node == &m_Header)
        return node;
    if (!Contains(node))
    {
        VIMBLE_ASSERT_MSG(Contains(node), "Erasing a node that is not in this tree");
        return &m_Header;
    }
    NodeBase* next = Increment(node);
    RebalanceForErase(node, m_Header);
    --m_Count;
    return next;
}

bool SacRBTree::Contains(const NodeBase* node) const
{
    if (node == nullptr || node == &m_Header)
        return false;
    for (; node != nullptr; node = node->m_pParent)
    {
        if (node == &m_Header)
            return true;
        if (IsHeader(node))
            return false;
    }
    return false;
}
} // namespace Vimble
