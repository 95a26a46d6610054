// Benchmark helper: counts the allocations (and their bytes) that pass the
// framework's memory-hook stack while it is installed, on top of the stack,
// for the rules library's benchmarks. Main thread only.
#pragma once

#include "vimble/memory/MemoryHook.h"

namespace RulekeepBench
{
class AllocationCounter : public Vimble::MemoryHook
{
public:
    AllocationCounter();
    ~AllocationCounter() override;
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    void* Alloc(Vimble::U32 kind, Vimble::U32 size, Vimble::MemInterface& allocator, const void* parent,
                const char* tag, const char* objectType, Vimble::U32 line, const char* file) override;
    void* AllocAligned(Vimble::U32 kind, Vimble::U32 size, Vimble::U32 alignment, Vimble::MemInterface& allocator,
                       const void* parent, const char* tag, const char* objectType, Vimble::U32 line,
                       const char* file) override;
    void* Realloc(void* pointer, Vimble::U32 size, Vimble::MemInterface& allocator, Vimble::U32 line,
                  const char* file) override;

    // Allocations and reallocations so far, and the bytes they asked for.
    Vimble::U64 Count() const { return m_Count; }
    Vimble::U64 Bytes() const { return m_Bytes; }

private:
    Vimble::U64 m_Count = 0;
    Vimble::U64 m_Bytes = 0;
};
} // namespace RulekeepBench
