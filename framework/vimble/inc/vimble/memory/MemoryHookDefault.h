// The bottom of the memory-hook stack: calls the allocator's own operation.
// Owned by MemHook; runs on the calling thread and relies on the allocator's lock.
#pragma once

#include "vimble/memory/MemoryHook.h"

namespace Vimble
{
class MemoryHookDefault : public MemoryHook
{
public:
    void* Alloc(U32 kind, U32 size, MemInterface& allocator, const void* parent, const char* tag,
                const char* objectType, U32 line, const char* file) override;
    void* AllocAligned(U32 kind, U32 size, U32 alignment, MemInterface& allocator, const void* parent, const char* tag,
                       const char* objectType, U32 line, const char* file) override;
    void* Realloc(void* pointer, U32 size, MemInterface& allocator, U32 line, const char* file) override;
    void* ReallocAligned(void* pointer, U32 size, U32 alignment, MemInterface& allocator, U32 line,
                         const char* file) override;
    void Free(U32 kind, void* pointer, MemInterface& allocator, U32 line, const char* file) override;
    void* GetMarker(MemStackInterface& allocator, U32 line, const char* file) override;
    void FreeToMarker(void* marker, MemStackInterface& allocator, U32 line, const char* file) override;
    U32 GetSize(const void* pointer, MemInterface& allocator, U32* overhead) override;
    U32 GetOverhead(U32 alignment) override;
    void PushContext(const char* text) override;
    void PopContext() override;
    void SetLabel(const char* text) override;
    void OnAllocatorDestroy(MemInterface& allocator) override;
    U32 GetUnusedBytes(const void* pointer) override;
    U32 GetSequenceNumber(const void* pointer) override;
};
} // namespace Vimble
