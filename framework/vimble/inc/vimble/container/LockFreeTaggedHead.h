// The head of a lock-free singly linked list of nodes, used as a stack by
// LockFreeNodeDispenser and LockFreeStack: the top node and a modification
// counter, compared and exchanged as one 16-byte word (lock cmpxchg16b), and
// the number of nodes. Every push and pop raises the counter, so a top node
// popped and pushed back in between no longer compares equal (the ABA
// problem). Push and Pop run on any number of threads at once without a lock.
#pragma once

#include "vimble/core/Types.h"
#include "vimble/thread/LockContention.h"

#include <atomic>

// The __sync builtin compiles to an inline lock cmpxchg16b only with -mcx16;
// the __atomic builtins and std::atomic would call libatomic, which does not
// report 16-byte words as lock-free.
#ifndef __GCC_HAVE_SYNC_COMPARE_AND_SWAP_16
#error "the lock-free stacks need the 16-byte compare-and-exchange: compile with -mcx16"
#endif

namespace Vimble
{
template <class Node> class LockFreeTaggedHead
{
public:
    // end: the link that ends the list, null unless the owner marks the end
    // with a node of its own (which is never read).
    explicit LockFreeTaggedHead(Node* end = nullptr)
        : m_pEnd(end)
    {
        m_Head.m_Parts = Tagged{end, 0};
    }
    LockFreeTaggedHead(const LockFreeTaggedHead&) = delete;
    LockFreeTaggedHead& operator=(const LockFreeTaggedHead&) = delete;

    // Links node on top. Calls the lock-contention hook once when another
    // thread changed the head in between, then counts the node.
    void Push(Node* node)
    {
        bool contended = false;
        for (;; contended = true)
        {
            const Tagged snapshot = ReadHead();
            Link(node).store(snapshot.m_pTop, std::memory_order_relaxed);
            if (CompareExchange(snapshot, Tagged{node, snapshot.m_Counter + 1}))
                break;
        }
        if (contended)
            OnLockContention();
        m_Count.fetch_add(1, std::memory_order_relaxed);
    }

    // Unlinks the top node and answers it with a null link; null when the
    // list is empty.
    Node* Pop()
    {
        for (bool contended = false;; contended = true)
        {
            const Tagged snapshot = ReadHead();
            if (snapshot.m_pTop == m_pEnd)
            {
                if (contended)
                    OnLockContention();
                return nullptr;
            }
            // The node may have been popped meanwhile: its link is still
            // readable (nodes live as long as their dispenser) and the
            // exchange then fails.
            Node* const next = Link(snapshot.m_pTop).load(std::memory_order_relaxed);
            if (CompareExchange(snapshot, Tagged{next, snapshot.m_Counter + 1}))
            {
                m_Count.fetch_sub(1, std::memory_order_relaxed);
                if (contended)
                    OnLockContention();
                Link(snapshot.m_pTop).store(nullptr, std::memory_order_relaxed);
                return snapshot.m_pTop;
            }
        }
    }

    // Nodes on the list; only exact while no push or pop runs.
    S32 GetCount() const { return m_Count.load(std::memory_order_relaxed); }
    // Pushes and pops so far (wrapping).
    U64 GetModificationCount() const { return ReadHead().m_Counter; }
    bool IsEnd(const Node* link) const { return link == m_pEnd; }

    // The link of a node, read and written atomically: a thread that read the
    // node from a stale head may read the link while its owner writes it.
    static std::atomic_ref<Node*> Link(Node* node) { return std::atomic_ref<Node*>(node->m_pNext); }

private:
    struct Tagged
    {
        Node* m_pTop;
        U64 m_Counter;
    };
    static_assert(sizeof(Tagged) == 16, "the head is exchanged as one 16-byte word");

    union alignas(16) Word
    {
        __extension__ unsigned __int128 m_Whole;
        Tagged m_Parts;
    };

    // The two halves are read separately; the exchange validates them together.
    Tagged ReadHead() const
    {
        Tagged& parts = const_cast<Tagged&>(m_Head.m_Parts);
        const U64 counter = std::atomic_ref<U64>(parts.m_Counter).load(std::memory_order_acquire);
        Node* const top = std::atomic_ref<Node*>(parts.m_pTop).load(std::memory_order_acquire);
        return Tagged{top, counter};
    }

    // One locked 16-byte compare-and-exchange, a full barrier.
    bool CompareExchange(const Tagged& expected, const Tagged& desired)
    {
        Word expectedWord;
        expectedWord.m_Parts = expected;
        Word desiredWord;
        desiredWord.m_Parts = desired;
        return __sync_bool_compare_and_swap(&m_Head.m_Whole, expectedWord.m_Whole, desiredWord.m_Whole);
    }

    Word m_Head;
    std::atomic<S32> m_Count{0};
    Node* const m_pEnd;
};
} // namespace Vimble
