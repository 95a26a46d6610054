// An allocator over the C run-time's aligned heap. One instance at a time;
// made the default owner, it answers for every page that no allocator marked,
// so frees of its blocks find it. It knows each block it handed out, so a
// pointer it never gave is reported and left alone. Locks itself: any thread.
#pragma once

#include "vimble/memory/MemInterface.h"
#include "vimble/thread/SpinLock.h"

#include <unordered_map>

namespace Vimble
{
class MemSysAlloc : public MemInterface
{
public:
    explicit MemSysAlloc(bool makeDefault);
    // Blocks still held are given back to the C run-time.
    ~MemSysAlloc() override;

    // Size 0 gives null.
    void* Alloc(U32 size) override;
    void* AllocAligned(U32 size, U32 alignment) override;
    // Null pointer: a new block; size 0: frees and answers null; a failed
    // resize keeps the old block and answers null.
    void* Realloc(void* pointer, U32 size) override;
    void* ReallocAligned(void* pointer, U32 size, U32 alignment) override;
    void Free(void* pointer) override;

    U32 GetMaxAllocationSize() const override;
    U32 GetSize(const void* pointer, U32* overhead) const override;
    U32 GetAlignment() const override;
    const char* GetName() const override;

private:
    void* Allocate(U32 size, U32 alignment);
    void* Resize(void* pointer, U32 size, U32 alignment);

    static MemSysAlloc* ms_OnlyInstance;

    mutable SpinLock m_Lock;
    // Size of every block handed out.
    std::unordered_map<const void*, U32> m_Blocks;
};
} // namespace Vimble
