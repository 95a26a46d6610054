// A node of the lock-free stacks: the link to the next node, then the value.
// Nodes come from a LockFreeNodeDispenser and go back to it; while a node sits
// on a stack its link belongs to the stack (see LockFreeTaggedHead).
#pragma once

namespace Vimble
{
template <class T> struct LockFreeNode
{
    LockFreeNode* m_pNext = nullptr;
    T m_Value{};
};
} // namespace Vimble
