// Hands out and takes back the nodes of the lock-free stacks (LockFreeStack)
// without a lock: a lock-free free list over nodes that are either
// pre-allocated once, the count being a hard limit, or allocated one at a
// time and recycled, never freed while the dispenser lives. At most one
// dispenser per value type exists; the framework's one for MBuf pointers is
// built at start-up (MBufNodeDispenserHolder). Alloc and Free: any thread.
#pragma once

#include "vimble/container/LockFreeNode.h"
#include "vimble/container/LockFreeTaggedHead.h"
#include "vimble/container/VimbleArray.h"
#include "vimble/core/Assert.h"
#include "vimble/core/FatalBreak.h"
#include "vimble/core/Platform.h"
#include "vimble/memory/MemAlloc.h"
#include "vimble/memory/MemDefaultAllocator.h"

#include <atomic>
#include <cstdint>

namespace Vimble
{
template <class T> class LockFreeNodeDispenser
{
public:
    using Node = LockFreeNode<T>;

    static constexpr const char* NodeTag = "Vimble::Lockfree node dispenser";
    static constexpr const char* NodeTypeName = "LockFreeNode<T>";
    static constexpr const char* TooSmallMessage = "Pre-allocated dispenser setting too small";

    // Becomes the dispenser of its value type; a second one is a fatal error
    // and stays out of the global pointer. With a count, that many nodes are
    // allocated now, the first of the array on top. A null allocator is the
    // framework's default allocator.
    explicit LockFreeNodeDispenser(U32 preAllocatedCount = 0, MemInterface* allocator = nullptr)
        : m_FreeList(&ms_EndOfFreeList)
        , m_pAllocator(allocator ? allocator : MemDefaultAllocator::GetInstance())
    {
        LockFreeNodeDispenser* const global = ms_pGlobalDispenser.load(std::memory_order_acquire);
        if (VIMBLE_VERIFY_FATAL(global == 0, "Only one lock-free node dispenser may exist"))
            ms_pGlobalDispenser.store(this, std::memory_order_release);
        if (preAllocatedCount == 0)
            return;
        m_Nodes.GetInterface().SetAllocator(m_pAllocator);
        m_Nodes.Resize(preAllocatedCount, Node{});
        for (U32 index = m_Nodes.Size(); index-- > 0;)
            m_FreeList.Push(&m_Nodes[index]);
    }

    // Without pre-allocation, frees the nodes of the free list; nodes still
    // out are lost. Must not overlap any use.
    ~LockFreeNodeDispenser()
    {
        if (ms_pGlobalDispenser.load(std::memory_order_acquire) == this)
            ms_pGlobalDispenser.store(nullptr, std::memory_order_release);
        if (IsPreAllocated())
            return;
        while (Node* const node = m_FreeList.Pop())
            MemDelete(node, m_pAllocator, __LINE__, __FILE__);
    }

    LockFreeNodeDispenser(const LockFreeNodeDispenser&) = delete;
    LockFreeNodeDispenser& operator=(const LockFreeNodeDispenser&) = delete;

    // A node with a null link. Null when the pre-allocated nodes are all out
    // (a fatal error: the count is too small) or the allocator has no memory.
    Node* Alloc()
    {
        if (Node* const node = m_FreeList.Pop())
            return node;
        if (IsPreAllocated())
        {
            Platform::DebugOutput(TooSmallMessage);
            FatalBreak("", TooSmallMessage, __FILE__, __LINE__);
            return nullptr;
        }
        return MemNew<Node>(m_pAllocator, this, NodeTag, NodeTypeName, __LINE__, __FILE__);
    }

    // Takes a node back. A node still linked (on a list, or freed already)
    // and, with pre-allocation, a node of no dispenser's array are fatal
    // errors and stay out of the free list.
    void Free(Node* node)
    {
        if (!VIMBLE_VERIFY(node))
            return;
        if (!VIMBLE_VERIFY_FATAL(IsUnlinked(node), "A node still linked can't be freed"))
            return;
        if (IsPreAllocated() && !VIMBLE_VERIFY_FATAL(IsArrayNode(node), "The node doesn't come from this dispenser"))
            return;
        m_FreeList.Push(node);
    }

    // Nodes on the free list; exact only while no Alloc or Free runs.
    S32 GetFreeCount() const { return m_FreeList.GetCount(); }
    U32 GetPreAllocatedCount() const { return m_Nodes.Size(); }
    bool IsPreAllocated() const { return m_Nodes.Size() != 0; }
    MemInterface* GetAllocator() const { return m_pAllocator; }

    // The dispenser of this value type, or null.
    static LockFreeNodeDispenser* GetGlobal() { return ms_pGlobalDispenser.load(std::memory_order_acquire); }

private:
    using FreeList = LockFreeTaggedHead<Node>;

    static bool IsUnlinked(Node* node) { return FreeList::Link(node).load(std::memory_order_relaxed) == nullptr; }

    bool IsArrayNode(const Node* node) const
    {
        const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(m_Nodes.GetData());
        const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(node);
        return address >= first && address < first + U64{m_Nodes.Size()} * sizeof(Node);
    }

    // Free nodes link to the next free node and the last to this end mark, so
    // a node on the free list always reads as linked: freeing it again is seen.
    static inline Node ms_EndOfFreeList{};
    static inline std::atomic<LockFreeNodeDispenser*> ms_pGlobalDispenser{nullptr};

    FreeList m_FreeList;
    VimbleArray<Node> m_Nodes;
    MemInterface* m_pAllocator;
};
} // namespace Vimble
