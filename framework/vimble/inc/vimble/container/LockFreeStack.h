// A stack of values that any number of threads push and pop at once without
// a lock; each entry sits in a node of a LockFreeNodeDispenser (the given one,
// or the dispenser of the value type). MBufPool keeps its free MBufs in one.
// Construction and destruction must not overlap any use.
#pragma once

#include "vimble/container/LockFreeNodeDispenser.h"

namespace Vimble
{
template <class T> class LockFreeStack
{
public:
    using Dispenser = LockFreeNodeDispenser<T>;

    // Without a dispenser, takes the dispenser of T; none at all is a fatal
    // error, and the stack then stays empty.
    explicit LockFreeStack(Dispenser* dispenser = nullptr)
        : m_pDispenser(dispenser ? dispenser : Dispenser::GetGlobal())
    {
        VIMBLE_VERIFY_FATAL(m_pDispenser != 0, "A lock-free stack needs a node dispenser");
    }

    // Returns the node of every entry left to the dispenser.
    ~LockFreeStack()
    {
        while (Node* const node = m_Head.Pop())
            m_pDispenser->Free(node);
    }

    LockFreeStack(const LockFreeStack&) = delete;
    LockFreeStack& operator=(const LockFreeStack&) = delete;

    // False, with nothing stored, when the dispenser has no node.
    bool Push(const T& value)
    {
        Node* const node = m_pDispenser ? m_pDispenser->Alloc() : nullptr;
        if (!node)
            return false;
        node->m_Value = value;
        m_Head.Push(node);
        return true;
    }

    // The top value in value; false, value untouched, when the stack is empty.
    bool Pop(T& value)
    {
        Node* const node = m_Head.Pop();
        if (!node)
            return false;
        value = node->m_Value;
        m_pDispenser->Free(node);
        return true;
    }

    // Entries on the stack; exact only while no Push or Pop runs.
    S32 GetCount() const { return m_Head.GetCount(); }
    Dispenser* GetDispenser() const { return m_pDispenser; }

private:
    using Node = typename Dispenser::Node;

    LockFreeTaggedHead<Node> m_Head;
    Dispenser* const m_pDispenser;
};
} // namespace Vimble
