#include "support/RecordingAllocator.h"

#include "vimble/memory/MemHook.h"
#include "vimble/memory/MemPageHook.h"

#include <algorithm>
#include <cstdlib>

namespace VimbleTest
{
RecordingAllocator::RecordingAllocator()
{
    if (Vimble::MemoryPageHook* const pageHook = Vimble::MemPageHook::GetHook())
        pageHook->RegisterAllocator(*this);
}

RecordingAllocator::~RecordingAllocator()
{
    if (Vimble::MemoryHook* const hook = Vimble::MemHook::GetHook())
        hook->OnAllocatorDestroy(*this);
    if (GetId() != VOID_ALLOC_ID)
        Vimble::MemPageHook::GetHook()->UnregisterAllocator(*this);
    for (void* block : m_Blocks)
        std::free(block);
}

void* RecordingAllocator::Serve(Vimble::U32 size, Vimble::U32 alignment)
{
    if (m_ServedBeforeFailing > 0)
        --m_ServedBeforeFailing;
    else if (m_FailuresLeft > 0)
    {
        --m_FailuresLeft;
        return nullptr;
    }
    if (m_pForcedAnswer)
        return m_pForcedAnswer;
    void* block = nullptr;
    if (::posix_memalign(&block, std::max<std::size_t>(alignment, sizeof(void*)), size ? size : 1) != 0)
        return nullptr;
    m_Blocks.push_back(block);
    return block;
}

void* RecordingAllocator::Alloc(Vimble::U32 size)
{
    void* const block = Serve(size, 8);
    m_Calls.push_back({"Alloc", block, size, 0});
    return block;
}

void* RecordingAllocator::AllocAligned(Vimble::U32 size, Vimble::U32 alignment)
{
    void* const block = Serve(size, alignment);
    m_Calls.push_back({"AllocAligned", block, size, alignment});
    return block;
}

void* RecordingAllocator::Realloc(void* pointer, Vimble::U32 size)
{
    m_Calls.push_back({"Realloc", pointer, size, 0});
    return Serve(size, 8);
}

void* RecordingAllocator::ReallocAligned(void* pointer, Vimble::U32 size, Vimble::U32 alignment)
{
    m_Calls.push_back({"ReallocAligned", pointer, size, alignment});
    return Serve(size, alignment);
}

void RecordingAllocator::Free(void* pointer)
{
    m_Calls.push_back({"Free", pointer, 0, 0});
    const auto block = std::find(m_Blocks.begin(), m_Blocks.end(), pointer);
    if (block != m_Blocks.end())
    {
        std::free(*block);
        m_Blocks.erase(block);
    }
}

Vimble::U32 RecordingAllocator::GetSize(const void*, Vimble::U32* overhead) const
{
    if (overhead)
        *overhead = 0;
    return 0;
}
} // namespace VimbleTest
