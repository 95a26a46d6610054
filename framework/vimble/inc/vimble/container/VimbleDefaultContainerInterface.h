// The container interface of almost every container and string of the
// program: element storage through the memory system, from the framework's
// default allocator unless the owner names another. A two-word value member of
// each container; not thread-safe, as the containers are not.
#pragma once

#include "vimble/memory/MemAlloc.h"

namespace Vimble
{
class VimbleDefaultContainerInterface
{
public:
    // File and lines that memory reports and assertions show for container blocks.
    static constexpr const char* File = "framework/vimble/inc/vimble/container/VimbleDefaultContainerInterface.h";
    static constexpr U32 AllocateLine = 59;
    static constexpr U32 FreeLine = 68;
    static constexpr U32 FreeByOwnerLine = 72;
    static constexpr U32 AssertLine = 81;

    // The framework's default allocator.
    VimbleDefaultContainerInterface();

    // Another allocator makes Free find each block's owner through the page
    // marker, so blocks taken before the change go back where they came from.
    void SetAllocator(MemInterface* allocator);
    MemInterface* GetAllocator() const { return m_pAllocator; }
    bool IsAllocatorUnchanged() const { return m_AllocatorUnchanged; }

    // Uninitialised storage for n elements ("Alloc"), or null: n is 0 (no call
    // is made), the size does not fit 32 bits, or the allocator has no memory.
    template <class T> T* Allocate(U32 n, const void* parent, const char* tag)
    {
        return MemAllocTyped<T>(VIMBLE_MEMOP_ALLOC, n, m_pAllocator, parent, tag, "T", AllocateLine, File);
    }

    // Returns a block of Allocate ("Free"); null is nothing to free.
    template <class T> void Free(T* block) { FreeBlock(const_cast<void*>(static_cast<const volatile void*>(block))); }

    // Reports a failed condition and lets the caller go on. With a message and
    // the critical channel enabled, also prints it on the console.
    // The test is inline, so a check that holds costs no call.
    static void Assert(bool condition, const char* message)
    {
        if (!condition)
            ReportFailure(message);
    }

private:
    static void ReportFailure(const char* message);
    void FreeBlock(void* block);

    MemInterface* m_pAllocator;
    bool m_AllocatorUnchanged = true;
};
} // namespace Vimble
