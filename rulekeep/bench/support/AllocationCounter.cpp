#include "support/AllocationCounter.h"

#include "vimble/memory/MemHook.h"

namespace RulekeepBench
{
AllocationCounter::AllocationCounter()
{
    Vimble::MemHook::GetInstance()->Register(*this);
}

AllocationCounter::~AllocationCounter()
{
    Vimble::MemHook::GetInstance()->Unregister(*this);
}

void* AllocationCounter::Alloc(Vimble::U32 kind, Vimble::U32 size, Vimble::MemInterface& allocator,
                               const void* parent, const char* tag, const char* objectType, Vimble::U32 line,
                               const char* file)
{
    ++m_Count;
    m_Bytes += size;
    return MemoryHook::Alloc(kind, size, allocator, parent, tag, objectType, line, file);
}

void* AllocationCounter::AllocAligned(Vimble::U32 kind, Vimble::U32 size, Vimble::U32 alignment,
                                      Vimble::MemInterface& allocator, const void* parent, const char* tag,
                                      const char* objectType, Vimble::U32 line, const char* file)
{
    ++m_Count;
    m_Bytes += size;
    return MemoryHook::AllocAligned(kind, size, alignment, allocator, parent, tag, objectType, line, file);
}

void* AllocationCounter::Realloc(void* pointer, Vimble::U32 size, Vimble::MemInterface& allocator,
                                 Vimble::U32 line, const char* file)
{
    ++m_Count;
    m_Bytes += size;
    return MemoryHook::Realloc(pointer, size, allocator, line, file);
}
} // namespace RulekeepBench
