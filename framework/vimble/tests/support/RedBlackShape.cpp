#include "support/RedBlackShape.h"

#include <unordered_map>

namespace VimbleTest
{
namespace
{
using Vimble::SacRBTree;
using NodeBase = SacRBTree::NodeBase;

void InOrder(const NodeBase* node, std::vector<const NodeBase*>& nodes, size_t limit)
{
    if (node == nullptr || nodes.size() > limit)
        return;
    InOrder(node->m_pLeft, nodes, limit);
    nodes.push_back(node);
    InOrder(node->m_pRight, nodes, limit);
}

bool IsRed(const NodeBase* node)
{
    return node != nullptr && node->m_Colour == SacRBTree::Red;
}

// Black nodes from node down to any missing child, the missing child counted;
// -1 once a rule is broken (error says which).
int BlackHeight(const NodeBase* node, const NodeBase* parent, std::string& error)
{
    if (node == nullptr)
        return 1;
    if (node->m_pParent != parent)
        error = "wrong parent link";
    else if (node->m_Colour != SacRBTree::Red && node->m_Colour != SacRBTree::Black)
        error = "colour out of range";
    else if (IsRed(node) && (IsRed(node->m_pLeft) || IsRed(node->m_pRight)))
        error = "red node with a red child";
    if (!error.empty())
        return -1;
    const int left = BlackHeight(node->m_pLeft, node, error);
    const int right = BlackHeight(node->m_pRight, node, error);
    if (error.empty() && left != right)
        error = "black heights differ";
    return error.empty() ? left + (IsRed(node) ? 0 : 1) : -1;
}
} // namespace

std::vector<RedBlackNodeShape> ShapeOf(const NodeBase* header)
{
    std::vector<const NodeBase*> nodes;
    InOrder(header->m_pParent, nodes, 1u << 20);
    std::unordered_map<const NodeBase*, int> rank{{nullptr, -1}, {header, -1}};
    for (size_t index = 0; index < nodes.size(); ++index)
        rank[nodes[index]] = static_cast<int>(index);
    std::vector<RedBlackNodeShape> shape;
    for (const NodeBase* node : nodes)
        shape.push_back({node->m_Colour, rank.at(node->m_pParent), rank.at(node->m_pLeft), rank.at(node->m_pRight)});
    return shape;
}

std::string CheckRedBlack(const NodeBase* header, Vimble::U32 count)
{
    if (header->m_Colour != SacRBTree::Red)
        return "header is not red";
    const NodeBase* root = header->m_pParent;
    if (root == nullptr)
    {
        const bool clean = header->m_pLeft == header && header->m_pRight == header && count == 0;
        return clean ? "" : "empty tree with a stale header or count";
    }
    if (root->m_Colour != SacRBTree::Black)
        return "root is red";
    std::string error;
    BlackHeight(root, header, error);
    if (!error.empty())
        return error;
    std::vector<const NodeBase*> nodes;
    InOrder(root, nodes, count);
    if (nodes.size() != count)
        return "count " + std::to_string(count) + " for " + std::to_string(nodes.size()) + " nodes";
    if (header->m_pLeft != nodes.front() || header->m_pRight != nodes.back())
        return "leftmost or rightmost out of date";
    return "";
}
} // namespace VimbleTest
