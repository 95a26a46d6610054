// Test helpers for the containers over the red-black tree, which see the tree
// only through the header their End iterator holds: the red-black rules, and
// the shape of a tree (colours and links) in a form two trees can compare.
#pragma once

#include "vimble/container/SacRBTree.h"

#include <string>
#include <vector>

namespace VimbleTest
{
// One node, in in-order: its colour and the in-order ranks of its parent (-1
// for the header) and children (-1 for none).
struct RedBlackNodeShape
{
    Vimble::U32 colour;
    int parent;
    int left;
    int right;

    bool operator==(const RedBlackNodeShape&) const = default;
};

std::vector<RedBlackNodeShape> ShapeOf(const Vimble::SacRBTree::NodeBase* header);

// The first broken rule of the tree of header holding count nodes (header
// colour and links, parent links, no red child of a red node, equal black
// heights, node count), or an empty text.
std::string CheckRedBlack(const Vimble::SacRBTree::NodeBase* header, Vimble::U32 count);
} // namespace VimbleTest
