// In-order iterator of the intrusive BinaryTree. Elements have no parent link,
// so the iterator keeps the ancestors of its current node on a fixed stack of
// 32 levels; deeper trees must be balanced first. Owned by the caller, valid
// while the tree is not changed.
#pragma once

#include "vimble/container/BinaryTreeIterator.h"
#include "vimble/core/Assert.h"
#include "vimble/core/Types.h"

namespace Vimble
{
template <typename Tree> class BinaryTreeStackIterator : public BinaryTreeIterator<Tree>
{
public:
    using Element = typename Tree::Element;

    static constexpr S8 BINARYTREELEVEL = 32;

    explicit BinaryTreeStackIterator(const Tree& tree) : BinaryTreeIterator<Tree>(tree)
    {
        for (Element*& entry : m_Stack)
            entry = nullptr;
    }

    // The elements in ascending key order, then null. The first call runs First.
    Element* Next()
    {
        VIMBLE_ASSERT_MSG(this->m_CurrentStackLevel < BINARYTREELEVEL,
                          "Too much level in binary tree, the tree must be balance or auto-balanced before calling "
                          "this method, this will reduce greatly the number or level in the binary tree.");
        if (m_CurrentStackLevel >= BINARYTREELEVEL)
            return Finish();
        if (this->m_pTree->Empty())
            return nullptr;
        if (m_CurrentStackLevel == 0)
            return First();

        Element* node = this->m_pIndex;
        if (Element* right = Tree::GetRight(*node))
        {
            if (!Push(node))
                return Finish();
            node = right;
            while (Element* left = Tree::GetLeft(*node))
            {
                if (!Push(node))
                    return Finish();
                node = left;
            }
            return Stand(node);
        }

        Element* entry = Pop();
        while (entry != nullptr && Tree::GetRight(*entry) == node)
        {
            node = entry;
            entry = Pop();
        }
        if (entry == nullptr)
            return Finish();
        return Stand(entry);
    }

    // Descends from the current node to the leftmost node below it and rebuilds
    // the stack for that path.
    Element* First()
    {
        VIMBLE_ASSERT(this->m_pIndex != 0);
        if (this->m_pIndex == nullptr)
            return Finish();
        for (Element*& entry : m_Stack)
            entry = nullptr;
        m_CurrentStackLevel = 0;

        Element* node = this->m_pIndex;
        while (Element* left = Tree::GetLeft(*node))
        {
            if (!Push(this->m_pParent))
                return Finish();
            this->m_pParent = node;
            node = left;
        }
        if (!Push(this->m_pParent))
            return Finish();
        this->m_pIndex = node;
        return node;
    }

private:
    bool Push(Element* parent)
    {
        VIMBLE_ASSERT_MSG(this->m_CurrentStackLevel < BINARYTREELEVEL,
                          "Too much level in binary tree, the tree must be balance or auto-balanced before calling "
                          "this method, this will reduce greatly the number or level in the binary tree.");
        if (m_CurrentStackLevel >= BINARYTREELEVEL)
            return false;
        m_Stack[m_CurrentStackLevel++] = parent;
        return true;
    }

    Element* Pop() { return m_CurrentStackLevel > 0 ? m_Stack[--m_CurrentStackLevel] : nullptr; }

    // The stack holds the ancestors of the current node: its parent is on top.
    Element* Stand(Element* node)
    {
        this->m_pIndex = node;
        this->m_pParent = m_CurrentStackLevel > 0 ? m_Stack[m_CurrentStackLevel - 1] : nullptr;
        return node;
    }

    // The walk is over: nothing current, an empty stack.
    Element* Finish()
    {
        this->m_pIndex = nullptr;
        this->m_pParent = nullptr;
        m_CurrentStackLevel = 0;
        return nullptr;
    }

    Element* m_Stack[BINARYTREELEVEL];
    S8 m_CurrentStackLevel = 0;
};
} // namespace Vimble
