// One layer of the memory-hook stack kept by MemHook. Every allocation, free
// and allocator notification enters at the top hook; each operation of this
// base passes the call unchanged to the hook below, and the bottom hook
// (MemoryHookDefault) calls the allocator. Debug, statistics and tracking
// layers derive from it and lock what they share; the stack itself takes no lock.
#pragma once

#include "vimble/core/Types.h"
#include "vimble/pattern/BaseHook.h"

namespace Vimble
{
class MemInterface;
class MemStackInterface;

class MemoryHook : public BaseHook<MemoryHook>
{
public:
    MemoryHook() = default;
    virtual ~MemoryHook();
    MemoryHook(const MemoryHook&) = delete;
    MemoryHook& operator=(const MemoryHook&) = delete;

    virtual void* Alloc(U32 kind, U32 size, MemInterface& allocator, const void* parent, const char* tag,
                        const char* objectType, U32 line, const char* file);
    virtual void* AllocAligned(U32 kind, U32 size, U32 alignment, MemInterface& allocator, const void* parent,
                               const char* tag, const char* objectType, U32 line, const char* file);
    virtual void* Realloc(void* pointer, U32 size, MemInterface& allocator, U32 line, const char* file);
    virtual void* ReallocAligned(void* pointer, U32 size, U32 alignment, MemInterface& allocator, U32 line,
                                 const char* file);
    virtual void Free(U32 kind, void* pointer, MemInterface& allocator, U32 line, const char* file);
    virtual void* GetMarker(MemStackInterface& allocator, U32 line, const char* file);
    virtual void FreeToMarker(void* marker, MemStackInterface& allocator, U32 line, const char* file);
    virtual U32 GetSize(const void* pointer, MemInterface& allocator, U32* overhead);
    // Bytes the hook layers add to a block of the given alignment.
    virtual U32 GetOverhead(U32 alignment);
    virtual void PushContext(const char* text);
    virtual void PopContext();
    virtual void SetLabel(const char* text);
    // Each layer drops what it knows of the allocator; the bottom hook marks it
    // ready to destroy.
    virtual void OnAllocatorDestroy(MemInterface& allocator);
    virtual U32 GetUnusedBytes(const void* pointer);
    virtual U32 GetSequenceNumber(const void* pointer);
};
} // namespace Vimble
