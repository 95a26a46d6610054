// Search iterator of the intrusive BinaryTree: stands on one node and
// remembers the node it came from, so a caller can walk down from the root
// and relink at the place it reached. Owned by the caller; no lock.
#pragma once

#include "vimble/core/Assert.h"

namespace Vimble
{
template <typename Tree> class BinaryTreeIterator
{
public:
    using Element = typename Tree::Element;

    explicit BinaryTreeIterator(const Tree& tree) : m_pTree(&tree), m_pIndex(tree.GetRoot()), m_pParent(nullptr) {}

    // True once the walk has left the tree (or the tree was empty).
    bool Empty() const { return m_pIndex == nullptr; }

    Element* Get() const { return m_pIndex; }
    Element* GetParent() const { return m_pParent; }

    void GoLeft()
    {
        VIMBLE_ASSERT(this->m_pIndex);
        if (m_pIndex == nullptr)
            return;
        m_pParent = m_pIndex;
        m_pIndex = Tree::GetLeft(*m_pIndex);
    }

    void GoRight()
    {
        VIMBLE_ASSERT(this->m_pIndex);
        if (m_pIndex == nullptr)
            return;
        m_pParent = m_pIndex;
        m_pIndex = Tree::GetRight(*m_pIndex);
    }

protected:
    const Tree* m_pTree;
    Element* m_pIndex;
    Element* m_pParent;
};
} // namespace Vimble
