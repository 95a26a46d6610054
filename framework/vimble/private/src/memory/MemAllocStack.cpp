#include "vimble/memory/MemAllocStack.h"

#include "vimble/core/Assert.h"
#include "vimble/memory/MemHook.h"
#include "vimble/memory/MemPageHook.h"
#include "vimble/thread/ScopedLock.h"

#include "MemSizeMath.h"

#include <cstdint>
#include <cstring>

namespace Vimble
{
namespace
{
constexpr U32 NATURAL_ALIGNMENT = 8;

bool Verify(bool held, const char* condition, const char* message, U32 line)
{
    if (!held)
        ReportAssert(condition, message, __FILE__, line, 0);
    return held;
}

std::uintptr_t AddressOf(const void* pointer)
{
    return reinterpret_cast<std::uintptr_t>(pointer);
}
} // namespace

MemAllocStack::MemAllocStack(U32 maximumSize, U32 alignment, MemPageInterface& pages)
    : m_pPages(&pages)
    , m_Alignment(alignment)
{
    const bool sizeHeld = Verify(maximumSize > 0, "MaximumSize > 0", "", __LINE__);
    if (!Verify(MemSize::IsPowerOf2(alignment), "IsPowerOf2(Alignment)", "", __LINE__))
        m_Alignment = NATURAL_ALIGNMENT;
    const U64 blockSize = MemSize::RoundUp(maximumSize, VIMBLE_HW_MEM_PAGE_SIZE);
    if (!sizeHeld || !Verify(blockSize <= MemSize::MAX_PAGE_ALIGNED_SIZE, "m_BlockSize <= MAX_PAGE_ALIGNED_SIZE",
                             "The block does not fit a run of pages", __LINE__))
        return;

    MemoryPageHook* const pageHook = MemPageHook::GetHook();
    if (!pageHook || !pageHook->RegisterAllocator(*this))
        return;
    constexpr U32 flags = MemPageInterface::PAGE_COMMIT | MemPageInterface::PAGE_TOP_DOWN;
    U8* const block = static_cast<U8*>(pageHook->AllocPages(nullptr, static_cast<U32>(blockSize), flags, this, pages));
    if (!Verify(block != nullptr, "m_pMemoryBlock", "", __LINE__))
        return;
    std::memset(block, FILL_BYTE, static_cast<std::size_t>(blockSize));
    m_BlockSize = static_cast<U32>(blockSize);
    m_pMemoryBlock = block;
    m_pTop = block + blockSize;
    m_pIndex = block;
    m_pHighWaterMark = block;
    // Page trackers learn where the block lies.
    pageHook->CheckAllocator(*this);
}

MemAllocStack::~MemAllocStack()
{
    if (MemoryHook* const hook = MemHook::GetHook())
        hook->OnAllocatorDestroy(*this);
    if (GetId() == VOID_ALLOC_ID)
        return; // never registered: it holds no page
    MemoryPageHook* const pageHook = MemPageHook::GetHook();
    if (!pageHook)
        return;
    if (m_pMemoryBlock)
        pageHook->FreePages(m_pMemoryBlock, 0, MemPageInterface::PAGE_RELEASE, this, *m_pPages);
    m_pMemoryBlock = m_pTop = m_pIndex = m_pHighWaterMark = nullptr;
    pageHook->UnregisterAllocator(*this);
}

const char* MemAllocStack::GetName() const
{
    return "Vimble Stack Allocator";
}

void* MemAllocStack::Allocate(U32 size, U32 alignment)
{
    if (size == 0 || !m_pIndex)
        return nullptr;
    // In 64 bits: neither the padding nor the rounded size can wrap.
    const U64 padding = (U64{0} - AddressOf(m_pIndex)) & (alignment - 1);
    const U64 rounded = MemSize::RoundUp(size, m_Alignment);
    if (padding + rounded > static_cast<U64>(m_pTop - m_pIndex))
        return nullptr;
    U8* const start = m_pIndex + padding;
    m_pIndex = start + rounded;
    if (m_pIndex > m_pHighWaterMark)
        m_pHighWaterMark = m_pIndex;
    return start;
}

void* MemAllocStack::Alloc(U32 size)
{
    ScopedLock<SpinLock> lock(m_Lock);
    return Allocate(size, m_Alignment);
}

void* MemAllocStack::AllocAligned(U32 size, U32 alignment)
{
    if (!Verify(MemSize::IsPowerOf2(alignment), "IsPowerOf2(Alignment)", "", __LINE__))
        return nullptr;
    ScopedLock<SpinLock> lock(m_Lock);
    return Allocate(size, alignment);
}

void* MemAllocStack::Resize(void* pointer, U32 size, U32 alignment)
{
    ScopedLock<SpinLock> lock(m_Lock);
    // Bytes are copied from the old block: it must be a live part of this block.
    const bool live =
        !pointer || (AddressOf(pointer) >= AddressOf(m_pMemoryBlock) && AddressOf(pointer) < AddressOf(m_pIndex));
    if (!Verify(live, "(pData >= m_pMemoryBlock) && (pData < m_pIndex)",
                "Realloc of a pointer this allocator does not hold", __LINE__))
        return nullptr;
    U8* const resized = static_cast<U8*>(Allocate(size, alignment));
    if (resized && pointer)
    {
        const U8* const old = static_cast<const U8*>(pointer);
        const U64 distance = static_cast<U64>(resized - old);
        std::memcpy(resized, old, static_cast<std::size_t>(distance < size ? distance : size));
    }
    return resized;
}

void* MemAllocStack::Realloc(void* pointer, U32 size)
{
    return Resize(pointer, size, m_Alignment);
}

void* MemAllocStack::ReallocAligned(void* pointer, U32 size, U32 alignment)
{
    if (!Verify(MemSize::IsPowerOf2(alignment), "IsPowerOf2(Alignment)", "", __LINE__))
        return nullptr;
    return Resize(pointer, size, alignment);
}

void MemAllocStack::Free(void* pointer)
{
    if (!pointer)
        return;
    // m_pMemoryBlock and m_pTop never change while the allocator is in use.
    Verify(AddressOf(pointer) >= AddressOf(m_pMemoryBlock) && AddressOf(pointer) < AddressOf(m_pTop),
           "(pData >= m_pMemoryBlock) && (pData < m_pTop)", "Free of a pointer outside the stack's block", __LINE__);
}

U32 MemAllocStack::GetMaxAllocationSize() const
{
    ScopedLock<SpinLock> lock(m_Lock);
    return static_cast<U32>(m_pTop - m_pIndex);
}

U32 MemAllocStack::GetSize(const void*, U32* overhead) const
{
    if (overhead)
        *overhead = 0;
    return 0;
}

void* MemAllocStack::GetMarker()
{
    ScopedLock<SpinLock> lock(m_Lock);
    return m_pIndex;
}

void MemAllocStack::FreeToMarker(void* marker)
{
    U8* const pMarker = static_cast<U8*>(marker);
    ScopedLock<SpinLock> lock(m_Lock);
    if (!Verify(AddressOf(pMarker) >= AddressOf(m_pMemoryBlock) && AddressOf(pMarker) <= AddressOf(m_pTop),
                "(pMarker >= m_pMemoryBlock) && (pMarker <= m_pTop)", "", __LINE__) ||
        !Verify(AddressOf(pMarker) <= AddressOf(m_pIndex), "pMarker <= m_pIndex", "", __LINE__))
        return;
    if (pMarker != m_pIndex)
        std::memset(pMarker, FILL_BYTE, static_cast<std::size_t>(m_pIndex - pMarker));
    m_pIndex = pMarker;
}

U32 MemAllocStack::GetUsedBytes() const
{
    ScopedLock<SpinLock> lock(m_Lock);
    return static_cast<U32>(m_pIndex - m_pMemoryBlock);
}

void* MemAllocStack::GetIndex() const
{
    ScopedLock<SpinLock> lock(m_Lock);
    return m_pIndex;
}

U8* MemAllocStack::GetHighWaterMark() const
{
    ScopedLock<SpinLock> lock(m_Lock);
    return m_pHighWaterMark;
}
} // namespace Vimble
