// The allocator interface that every heap of the memory system implements.
// An allocator registers with the page marker, which gives it an id; blocks are
// requested through the allocation calls (MemAlloc.h), which pass down the
// memory hooks (MemHook) to these operations. Each allocator locks itself: its
// operations may be called from any thread.
#pragma once

#include "vimble/memory/MemBaseInterface.h"

namespace Vimble
{
// Size of the pages the page marker tracks.
inline constexpr U32 VIMBLE_HW_MEM_PAGE_SIZE = 4096;
// Allocators that may be registered at a time; their ids are 0 to 126.
inline constexpr U32 VIMBLE_NB_ALLOCATOR_MAX = 127;

class MemInterface : public MemBaseInterface
{
public:
    // The id of an allocator that is not registered.
    static constexpr U8 VOID_ALLOC_ID = 255;

    // The destructor of a concrete allocator must first announce itself through
    // the memory hooks (OnAllocatorDestroy), give back its pages and unregister.
    ~MemInterface() override;
    MemInterface(const MemInterface&) = delete;
    MemInterface& operator=(const MemInterface&) = delete;

    // The operations only: they never pass through the hooks, never consult
    // the out-of-memory handler and never report a null result.
    virtual void* Alloc(U32 size) = 0;
    virtual void* AllocAligned(U32 size, U32 alignment) = 0;
    virtual void* Realloc(void* pointer, U32 size) = 0;
    virtual void* ReallocAligned(void* pointer, U32 size, U32 alignment) = 0;
    virtual void Free(void* pointer) = 0;

    virtual U32 GetMaxAllocationSize() const = 0;
    // Bytes the block occupies; when overhead is given, how many of them are
    // the allocator's bookkeeping.
    virtual U32 GetSize(const void* pointer, U32* overhead) const = 0;
    virtual U32 GetAlignment() const = 0;
    virtual const char* GetName() const = 0;
    virtual const char* GetVersion() const;
    virtual U32 GetOverheadMin() const;
    virtual U32 GetOverheadMax() const;
    // Per-allocator flag recorded by the memory logger.
    virtual bool GetTrackingFlag() const;
    // Gives unused memory back to the page layer.
    virtual void Trim();

    // Bytes of pages the allocator holds from the page layer.
    U32 GetSystemMemoryAllocated() const { return m_SystemMemoryAllocated; }
    U8 GetId() const { return m_Id; }
    bool IsReadyToDestroy() const { return m_ReadyToDestroy; }

protected:
    explicit MemInterface(U32 userWord = 0);

private:
    // The page marker keeps the id and the page count; the bottom memory hook
    // marks the allocator ready to destroy.
    friend class MemPageMarker;
    friend class MemoryHookDefault;

    U32 m_SystemMemoryAllocated = 0;
    bool m_ReadyToDestroy = false;
    U8 m_Id = VOID_ALLOC_ID;
    U32 m_UserWord;
};
} // namespace Vimble
