#include "vimble/memory/MemAllocSmall.h"

#include "standalone/container/Algorithm.h"
#include "vimble/core/Assert.h"
#include "vimble/core/SingletonGuard.h"
#include "vimble/core/System.h"
#include "vimble/memory/MemAlloc.h"
#include "vimble/memory/MemAllocFixedWithFree.h"
#include "vimble/memory/MemDefaultAllocator.h"
#include "vimble/memory/MemHook.h"
#include "vimble/memory/MemPageHook.h"
#include "vimble/memory/MemPageMarker.h"
#include "vimble/thread/ScopedLock.h"

#include "MemSizeMath.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace Vimble
{
namespace
{
// Each page keeps the block size of its class in the word below its header.
constexpr U32 RESERVED_BYTES = sizeof(U32);

bool Verify(bool held, const char* condition, const char* message, U32 line)
{
    if (!held)
        ReportAssert(condition, message, __FILE__, line, 0);
    return held;
}

MemInterface* DefaultParent()
{
    MemDefaultAllocator* const instance = MemDefaultAllocator::GetInstance();
    return IsSingletonLive(instance) ? instance : nullptr;
}
} // namespace

MemAllocSmall::MemAllocSmall(U32 maxSize, U32 granularity, MemPageInterface& pages, MemInterface* parent)
    : m_pParent(parent ? parent : DefaultParent())
    , m_Granularity(granularity)
    , m_pPages(&pages)
    , m_GranularityShift(static_cast<U32>(std::countr_zero(granularity)))
{
    if (!CanBuildClasses() || !Verify(maxSize > 0, "MaxSize > 0", "", __LINE__))
        return;
    // The given maximum should be a multiple of the granularity; it is rounded up.
    U64 blockSize = MemSize::RoundUp(maxSize, granularity);
    Verify(blockSize == maxSize, "blockSize == MaxSize", "", __LINE__);
    const U32 largest = MemAllocFixedWithFree::GetLargestBlockSize(granularity, RESERVED_BYTES);
    if (!Verify(blockSize <= largest, "MaxSize <= MemAllocFixedWithFree::GetLargestBlockSize(Granularity, 4)",
                "Larger blocks are left to the parent", __LINE__))
        blockSize = largest;
    const U32 count = static_cast<U32>(blockSize / granularity);
    if (!AllocateSizeTable(count))
        return;
    for (U32 index = 0; index < count; ++index)
        m_maxSizePerAllocators[index] = (index + 1) * granularity;
    m_nbAllocators = count;
    m_maxSize = static_cast<U32>(blockSize);
    m_EvenlySpaced = true;
    CreateClasses();
}

MemAllocSmall::MemAllocSmall(const U32* sizeTable, U32 tableSize, U32 granularity, MemPageInterface& pages,
                             MemInterface* parent)
    : m_pParent(parent ? parent : DefaultParent())
    , m_Granularity(granularity)
    , m_pPages(&pages)
    , m_GranularityShift(static_cast<U32>(std::countr_zero(granularity)))
{
    if (!CanBuildClasses() || !Verify(tableSize != 0 && sizeTable, "TblSize != 0", "", __LINE__) ||
        !AllocateSizeTable(tableSize))
        return;
    const U32 largest = MemAllocFixedWithFree::GetLargestBlockSize(granularity, RESERVED_BYTES);
    U32 count = 0;
    for (U32 entry = 0; entry < tableSize; ++entry)
    {
        // An entry off the granularity serves its size rounded up; one that no
        // page can hold is left out.
        const U32 size = sizeTable[entry];
        Verify(size % granularity == 0, "(pTbl[i] % Granularity) == 0", "", __LINE__);
        const U64 blockSize = MemSize::RoundUp(size, granularity);
        if (Verify(blockSize > 0 && blockSize <= largest, "pTbl[i] > 0 && pTbl[i] <= largest block of a page", "",
                   __LINE__))
            m_maxSizePerAllocators[count++] = static_cast<U32>(blockSize);
    }
    Sort(m_maxSizePerAllocators, m_maxSizePerAllocators + count);
    // Equal sizes would make classes that are never chosen.
    m_nbAllocators =
        static_cast<U32>(std::unique(m_maxSizePerAllocators, m_maxSizePerAllocators + count) - m_maxSizePerAllocators);
    m_maxSize = m_nbAllocators ? m_maxSizePerAllocators[m_nbAllocators - 1] : 0;
    CreateClasses();
}

bool MemAllocSmall::CanBuildClasses()
{
    if (MemoryPageHook* const pageHook = MemPageHook::GetHook())
        pageHook->RegisterAllocator(*this);
    if (!m_pParent || GetId() == VOID_ALLOC_ID)
        return false;
    // The parent holds the classes: it cannot be the allocator they make up.
    return Verify(m_pParent != this && GetId() != GetAllocator().GetId(), "GetId() != GetAllocator().GetId()", "",
                  __LINE__) &&
           Verify(MemSize::IsPowerOf2(m_Granularity), "IsPowerOf2(Granularity)", "", __LINE__);
}

bool MemAllocSmall::AllocateSizeTable(U32 count)
{
    m_maxSizePerAllocators =
        MemAllocTyped<U32>(VIMBLE_MEMOP_NEW_ARRAY, count, m_pParent, this,
                           "Vimble::MemAllocSmall::MaxSizePerAllocatorsArray", "U32", __LINE__, __FILE__);
    m_fixedAllocators = MemAllocTyped<MemAllocFixedWithFree*>(VIMBLE_MEMOP_NEW_ARRAY, count, m_pParent, this,
                                                              "Vimble::MemAllocSmall::AllocatorsArray",
                                                              "MemAllocFixedWithFree*", __LINE__, __FILE__);
    if (m_maxSizePerAllocators && m_fixedAllocators)
        return true;
    MemFreeWithAllocator(VIMBLE_MEMOP_DELETE_ARRAY, m_maxSizePerAllocators, m_pParent, __LINE__, __FILE__);
    MemFreeWithAllocator(VIMBLE_MEMOP_DELETE_ARRAY, m_fixedAllocators, m_pParent, __LINE__, __FILE__);
    m_maxSizePerAllocators = nullptr;
    m_fixedAllocators = nullptr;
    return false;
}

void MemAllocSmall::CreateClasses()
{
    for (U32 index = 0; index < m_nbAllocators; ++index)
    {
        // A class whose allocator could not be made answers null.
        m_fixedAllocators[index] = MemNew<MemAllocFixedWithFree>(
            m_pParent, this, "Vimble::FixedAllocator", "MemAllocFixedWithFree", __LINE__, __FILE__,
            m_maxSizePerAllocators[index], m_Granularity, *m_pPages, RESERVED_BYTES, static_cast<MemInterface&>(*this));
        VIMBLE_ASSERT(m_fixedAllocators[index]);
        // A class that empties keeps its last page: one block taken and freed
        // over and over never takes and releases pages each time.
        if (m_fixedAllocators[index])
            m_fixedAllocators[index]->SetMinPagesKept(1);
    }
}

MemAllocSmall::~MemAllocSmall()
{
    if (m_fixedAllocators)
    {
        for (U32 index = 0; index < m_nbAllocators; ++index)
            MemDelete(m_fixedAllocators[index], m_pParent, __LINE__, __FILE__);
    }
    MemFreeWithAllocator(VIMBLE_MEMOP_DELETE_ARRAY, m_fixedAllocators, m_pParent, __LINE__, __FILE__);
    MemFreeWithAllocator(VIMBLE_MEMOP_DELETE_ARRAY, m_maxSizePerAllocators, m_pParent, __LINE__, __FILE__);
    m_fixedAllocators = nullptr;
    m_maxSizePerAllocators = nullptr;
    m_nbAllocators = 0;

    if (MemoryHook* const hook = MemHook::GetHook())
        hook->OnAllocatorDestroy(*this);
    if (GetId() == VOID_ALLOC_ID)
        return;
    if (MemoryPageHook* const pageHook = MemPageHook::GetHook())
    {
        {
            ScopedLock<SpinLock> lock(m_Lock);
            pageHook->FreeAllPages(*this, *m_pPages);
        }
        pageHook->UnregisterAllocator(*this);
    }
}

const char* MemAllocSmall::GetName() const
{
    return "Vimble Small Allocator";
}

const char* MemAllocSmall::GetVersion() const
{
    return "1.2";
}

U32 MemAllocSmall::GetClassBlockSize(U32 index) const
{
    return VIMBLE_VERIFY(index < m_nbAllocators) ? m_maxSizePerAllocators[index] : 0;
}

U32 MemAllocSmall::GetClassPageCount(U32 index) const
{
    if (!VIMBLE_VERIFY(index < m_nbAllocators) || !m_fixedAllocators[index])
        return 0;
    ScopedLock<SpinLock> lock(m_Lock);
    return m_fixedAllocators[index]->GetPageCount();
}

U32 MemAllocSmall::FindClass(U32 size) const
{
    const U32* const begin = m_maxSizePerAllocators;
    const U32* const end = begin + m_nbAllocators;
    // Classes of every multiple of the granularity: the size names its class.
    const U32* const position = m_EvenlySpaced ? begin + std::min<U32>((size >> m_GranularityShift) - 1, m_nbAllocators)
                                               : LowerBound(begin, end, size);
    if (!Verify(position < end, "&(position.GetData()) < &m_maxSizePerAllocators[m_nbAllocators]", "", __LINE__))
        return m_nbAllocators;
    return static_cast<U32>(position - m_maxSizePerAllocators);
}

bool MemAllocSmall::FindBlockClass(const void* pointer, U32& index) const
{
    const MemPageMarker* const marker = MemPageMarker::GetInstance();
    if (!IsSingletonLive(marker) || m_nbAllocators == 0 || GetId() == VOID_ALLOC_ID ||
        marker->GetAllocatorId(pointer) != GetId())
        return false;
    // Every page of this allocator is a page of one of its classes, all laid
    // out alike: the first class finds the word.
    U32 blockSize = 0;
    std::memcpy(&blockSize, m_fixedAllocators[0]->GetReservedBytes(pointer), sizeof blockSize);
    if (blockSize == 0 || blockSize > m_maxSize)
        return false;
    index = FindClass(blockSize);
    return m_maxSizePerAllocators[index] == blockSize && m_fixedAllocators[index] != nullptr;
}

void* MemAllocSmall::Alloc(U32 size)
{
    if (!Verify(size <= m_maxSize, "size <= m_maxSize", "", __LINE__) || size == 0)
        return nullptr;
    // No wrap: size is at most a page.
    const U32 index = FindClass(static_cast<U32>(MemSize::RoundUp(size, m_Granularity)));
    if (index >= m_nbAllocators || !m_fixedAllocators[index])
        return nullptr;
    MemAllocFixedWithFree& fixed = *m_fixedAllocators[index];
    const U32 blockSize = m_maxSizePerAllocators[index];

    ScopedLock<SpinLock> lock(m_Lock);
    void* const block = fixed.Alloc(blockSize);
    if (block)
        std::memcpy(fixed.GetReservedBytes(block), &blockSize, sizeof blockSize);
    return block;
}

void* MemAllocSmall::AllocAligned(U32 size, U32 alignment)
{
    // Blocks lie at multiples of their size from a page start: only the
    // granularity is kept for every class.
    if (!Verify(MemSize::IsPowerOf2(alignment), "IsPowerOf2(Alignment)", "", __LINE__) || alignment > m_Granularity)
        return nullptr;
    void* const pReturn = Alloc(size);
    VIMBLE_ASSERT(VIMBLE_PTR_ALIGNED(pReturn, alignment));
    return pReturn;
}

void MemAllocSmall::Free(void* pointer)
{
    if (!pointer)
        return;
    ScopedLock<SpinLock> lock(m_Lock);
    U32 index = 0;
    if (!Verify(FindBlockClass(pointer, index), "FindBlockClass(pointer, index)",
                "Free of a pointer this allocator never handed out", __LINE__))
        return;
    m_fixedAllocators[index]->Free(pointer);
}

void* MemAllocSmall::Resize(void* pointer, U32 size, U32 alignment)
{
    if (!pointer)
        return AllocAligned(size, alignment);
    if (size == 0)
    {
        Free(pointer);
        return nullptr;
    }
    ScopedLock<SpinLock> lock(m_Lock);
    U32 index = 0;
    if (!Verify(FindBlockClass(pointer, index), "FindBlockClass(pointer, index)",
                "Realloc of a pointer this allocator never handed out", __LINE__))
        return nullptr;
    const U32 blockSize = m_maxSizePerAllocators[index];
    if (size <= m_maxSize && FindClass(static_cast<U32>(MemSize::RoundUp(size, m_Granularity))) == index &&
        VIMBLE_PTR_ALIGNED(pointer, alignment))
        return pointer;
    void* const resized = AllocAligned(size, alignment);
    if (!resized)
        return nullptr;
    std::memcpy(resized, pointer, std::min(size, blockSize));
    m_fixedAllocators[index]->Free(pointer);
    return resized;
}

void* MemAllocSmall::Realloc(void* pointer, U32 size)
{
    return Resize(pointer, size, m_Granularity);
}

void* MemAllocSmall::ReallocAligned(void* pointer, U32 size, U32 alignment)
{
    if (!Verify(MemSize::IsPowerOf2(alignment), "IsPowerOf2(Alignment)", "", __LINE__))
        return nullptr;
    return Resize(pointer, size, alignment);
}

U32 MemAllocSmall::GetSize(const void* pointer, U32* overhead) const
{
    if (overhead)
        *overhead = 0;
    ScopedLock<SpinLock> lock(m_Lock);
    U32 index = 0;
    return FindBlockClass(pointer, index) ? m_maxSizePerAllocators[index] : 0;
}
} // namespace Vimble
