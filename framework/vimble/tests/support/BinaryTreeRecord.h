// Test helpers for the intrusive binary tree: a keyed record with one or two
// link slots, a pool that detaches its records before they go (so tests that
// end with full trees report nothing), and a printable shape of a tree.
#pragma once

#include "vimble/container/BinaryTreeNode.h"
#include "vimble/core/Types.h"

#include <deque>
#include <string>

namespace VimbleTest
{
template <Vimble::U32 NBLIST> struct KeyedRecord : Vimble::BinaryTreeNode<KeyedRecord<NBLIST>, NBLIST>
{
    explicit KeyedRecord(Vimble::U32 key) : m_Key(key) {}
    Vimble::U32 GetKey() const { return m_Key; }

    Vimble::U32 m_Key;
};

using BinaryTreeRecord = KeyedRecord<1>;

template <typename Record> class RecordPool
{
public:
    RecordPool() = default;
    RecordPool(const RecordPool&) = delete;
    RecordPool& operator=(const RecordPool&) = delete;

    ~RecordPool()
    {
        for (Record& record : m_Records)
        {
            for (Vimble::U32 slot = 0; slot < Record::BinaryTreeNodeType::SlotCount; ++slot)
                record.Init(slot);
        }
    }

    Record& Make(Vimble::U32 key) { return m_Records.emplace_back(key); }

private:
    std::deque<Record> m_Records;
};

// "key(left,right)", "-" for an empty subtree, a leaf as its key alone.
template <typename Tree> std::string Shape(const typename Tree::Element* node)
{
    if (node == nullptr)
        return "-";
    const typename Tree::Element* left = Tree::GetLeft(*node);
    const typename Tree::Element* right = Tree::GetRight(*node);
    std::string text = std::to_string(node->GetKey());
    if (left != nullptr || right != nullptr)
    {
        text += '(';
        text += Shape<Tree>(left);
        text += ',';
        text += Shape<Tree>(right);
        text += ')';
    }
    return text;
}

template <typename Tree> std::string Shape(const Tree& tree)
{
    return Shape<Tree>(tree.GetRoot());
}
} // namespace VimbleTest
