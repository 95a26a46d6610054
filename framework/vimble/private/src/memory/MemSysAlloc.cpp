#include "vimble/memory/MemSysAlloc.h"

#include "vimble/core/Assert.h"
#include "vimble/memory/MemHook.h"
#include "vimble/memory/MemPageHook.h"
#include "vimble/thread/ScopedLock.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace Vimble
{
namespace
{
constexpr U32 NATURAL_ALIGNMENT = 8;

bool IsPowerOfTwo(U32 value)
{
    return value != 0 && (value & (value - 1)) == 0;
}
} // namespace

MemSysAlloc* MemSysAlloc::ms_OnlyInstance = nullptr;

MemSysAlloc::MemSysAlloc(bool makeDefault)
{
    if (ms_OnlyInstance != nullptr)
        ReportAssert("s_onlyInstance == 0", "", __FILE__, __LINE__, 0);
    else
        ms_OnlyInstance = this;
    if (MemoryPageHook* const pageHook = MemPageHook::GetHook())
    {
        if (makeDefault)
            pageHook->SetDefaultAllocator(*this);
        else
            pageHook->RegisterAllocator(*this);
    }
}

MemSysAlloc::~MemSysAlloc()
{
    if (MemoryHook* const hook = MemHook::GetHook())
        hook->OnAllocatorDestroy(*this);
    if (ms_OnlyInstance == this)
        ms_OnlyInstance = nullptr;
    if (GetId() != VOID_ALLOC_ID)
    {
        if (MemoryPageHook* const pageHook = MemPageHook::GetHook())
            pageHook->UnregisterAllocator(*this);
    }
    for (const auto& block : m_Blocks)
        std::free(const_cast<void*>(block.first));
}

void* MemSysAlloc::Allocate(U32 size, U32 alignment)
{
    if (size == 0)
        return nullptr;
    if (!IsPowerOfTwo(alignment))
    {
        VIMBLE_ASSERT_MSG(IsPowerOfTwo(alignment), "The alignment must be a power of two");
        return nullptr;
    }
    void* pointer = nullptr;
    if (::posix_memalign(&pointer, std::max<std::size_t>(alignment, sizeof(void*)), size) != 0)
        return nullptr;
    ScopedLock<SpinLock> guard(m_Lock);
    m_Blocks.emplace(pointer, size);
    return pointer;
}

void* MemSysAlloc::Alloc(U32 size)
{
    return Allocate(size, NATURAL_ALIGNMENT);
}

void* MemSysAlloc::AllocAligned(U32 size, U32 alignment)
{
    return Allocate(size, alignment);
}

void* MemSysAlloc::Resize(void* pointer, U32 size, U32 alignment)
{
    if (!pointer)
        return Allocate(size, alignment);
    if (size == 0)
    {
        Free(pointer);
        return nullptr;
    }
    U32 oldSize = 0;
    {
        ScopedLock<SpinLock> guard(m_Lock);
        const auto block = m_Blocks.find(pointer);
        const bool found = block != m_Blocks.end();
        if (!found)
        {
            VIMBLE_ASSERT_MSG(found, "MemSysAlloc: the pointer is not a block of this allocator");
            return nullptr;
        }
        oldSize = block->second;
    }
    void* const resized = Allocate(size, alignment);
    if (!resized)
        return nullptr;
    std::memcpy(resized, pointer, std::min(oldSize, size));
    Free(pointer);
    return resized;
}

void* MemSysAlloc::Realloc(void* pointer, U32 size)
{
    return Resize(pointer, size, NATURAL_ALIGNMENT);
}

void* MemSysAlloc::ReallocAligned(void* pointer, U32 size, U32 alignment)
{
    return Resize(pointer, size, alignment);
}

void MemSysAlloc::Free(void* pointer)
{
    if (!pointer)
        return;
    {
        ScopedLock<SpinLock> guard(m_Lock);
        const bool found = m_Blocks.erase(pointer) != 0;
        if (!found)
        {
            VIMBLE_ASSERT_MSG(found, "MemSysAlloc: the pointer is not a block of this allocator");
            return;
        }
    }
    std::free(pointer);
}

U32 MemSysAlloc::GetMaxAllocationSize() const
{
    return 0xFFFFFFFFu;
}

U32 MemSysAlloc::GetSize(const void* pointer, U32* overhead) const
{
    if (overhead)
        *overhead = 0;
    ScopedLock<SpinLock> guard(m_Lock);
    const auto block = m_Blocks.find(pointer);
    return block != m_Blocks.end() ? block->second : 0;
}

U32 MemSysAlloc::GetAlignment() const
{
    return NATURAL_ALIGNMENT;
}

const char* MemSysAlloc::GetName() const
{
    return "System Allocator";
}
} // namespace Vimble
