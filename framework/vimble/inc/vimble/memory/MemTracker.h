// Memory tracking: a layer of the memory-hook stack that reports every
// allocation, reallocation, free, stack marker, context and label to the
// memory log (MemoryLogger), with the sizes, overhead and sequence number the
// stack below gives each block. Tracking can be switched off as a whole or per
// allocator; the operations pass down in any case. A framework singleton built
// at start-up; it installs itself when configuration field 78 is on. Any
// thread: it holds no shared state beyond its switches, the log locks itself.
#pragma once

#include "vimble/logging/GenericMemoryLogger.h"
#include "vimble/memory/MemInterface.h"
#include "vimble/memory/MemoryHook.h"

#include <atomic>

namespace Vimble
{
class MemoryLogger;

class MemTracker : public MemoryHook
{
public:
    // Reports to the memory log singleton; installs itself when field 78 is on.
    MemTracker();
    ~MemTracker() override;
    MemTracker(const MemTracker&) = delete;
    MemTracker& operator=(const MemTracker&) = delete;

    static MemTracker* GetInstance();

    void* Alloc(U32 kind, U32 size, MemInterface& allocator, const void* parent, const char* tag,
                const char* objectType, U32 line, const char* file) override;
    void* AllocAligned(U32 kind, U32 size, U32 alignment, MemInterface& allocator, const void* parent, const char* tag,
                       const char* objectType, U32 line, const char* file) override;
    void* Realloc(void* pointer, U32 size, MemInterface& allocator, U32 line, const char* file) override;
    void* ReallocAligned(void* pointer, U32 size, U32 alignment, MemInterface& allocator, U32 line,
                         const char* file) override;
    // A free of null is neither logged nor passed on.
    void Free(U32 kind, void* pointer, MemInterface& allocator, U32 line, const char* file) override;
    void* GetMarker(MemStackInterface& allocator, U32 line, const char* file) override;
    void FreeToMarker(void* marker, MemStackInterface& allocator, U32 line, const char* file) override;
    // Contexts are always logged; labels only while tracking is on.
    void PushContext(const char* text) override;
    void PopContext() override;
    void SetLabel(const char* text) override;

    void SetTracking(bool on) { m_Enabled.store(on, std::memory_order_relaxed); }
    bool IsTracking() const { return m_Enabled.load(std::memory_order_relaxed); }
    void SetAllocatorTracking(const MemInterface& allocator, bool on);
    bool IsInstalled() const { return m_Installed; }

private:
    // Whether operations of the allocator are logged; asserts a registered id.
    bool IsTracked(const MemInterface& allocator) const;
    // What the stack below knows of a block: overhead, spare bytes, number.
    GenericMemoryLogger::BlockInfo DescribeBlock(const void* pointer, U32 size, MemInterface& allocator, U32 line,
                                                 const char* file);
    void LogAllocation(U32 kind, const void* pointer, U32 size, MemInterface& allocator, const void* parent,
                       const char* tag, const char* objectType, U32 line, const char* file);
    void LogReallocation(const void* pointer, const void* oldPointer, U32 size, MemInterface& allocator, U32 line,
                         const char* file);

    static MemTracker* ms_Instance;

    MemoryLogger* m_pLogger;
    std::atomic<bool> m_Enabled{true};
    std::atomic<bool> m_AllocatorEnabled[VIMBLE_NB_ALLOCATOR_MAX];
    bool m_Installed = false;
};
} // namespace Vimble
