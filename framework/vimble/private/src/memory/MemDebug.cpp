// [SECTION] Helpers
// [SECTION] Life cycle
// [SECTION] Allocation and reallocation
// [SECTION] Free, free queue and free to marker
// [SECTION] Other hook slots
// [SECTION] Verification
// [SECTION] Leaks, failure patterns and rogue pointers
// [SECTION] Console command
#include "vimble/memory/MemDebug.h"

#include "vimble/core/Config.h"
#include "vimble/core/Console.h"
#include "vimble/core/Platform.h"
#include "vimble/core/SingletonGuard.h"
#include "vimble/core/System.h"
#include "vimble/memory/MemHook.h"
#include "vimble/memory/MemOperation.h"
#include "vimble/memory/MemPageMarker.h"
#include "vimble/memory/MemStackInterface.h"
#include "vimble/string/CommandListHelper.h"

#include <cstring>
#include <new>

namespace Vimble
{
//-----------------------------------------------------------------------------
// [SECTION] Helpers
//-----------------------------------------------------------------------------
namespace
{
constexpr U32 BackFlagSize = sizeof(U32);
// Texts that begin with "[Vimble::MemDebug] CRITICAL:".
constexpr U32 TaggedCritical = Channel::ClassTagged | Channel::Critical;

U32 Log2(U32 value)
{
    U32 log = 0;
    while (value > 1)
    {
        value >>= 1;
        ++log;
    }
    return log;
}

// Addresses print in their 32-bit form, like every address the framework prints.
U32 AddressText(const void* pointer)
{
    return static_cast<U32>(reinterpret_cast<std::uintptr_t>(pointer));
}

// File names come from the callers and from headers that may be damaged.
const char* SafeText(const char* text)
{
    if (!text)
        return "<NULL>";
    return IsBadReadPointer(text, 1) ? "<Bad Pointer>" : text;
}

U32 ReadBackFlag(const MemDebugHeader& header)
{
    U32 flag;
    std::memcpy(&flag, header.GetData() + header.Size, sizeof flag);
    return flag;
}

void WriteGuardsAndFill(MemDebugHeader& header)
{
    U8* const data = header.GetData();
    const U32 wordCount = header.Size / sizeof(U32);
    FillWords(reinterpret_cast<U32*>(data), MemDebugHeader::FILL_VALUE, wordCount);
    std::memset(data + wordCount * sizeof(U32), MemDebugHeader::FILL_BYTE, header.Size % sizeof(U32));
    const U32 backFlag = MemDebugHeader::BACK_FLAG;
    std::memcpy(data + header.Size, &backFlag, sizeof backFlag);
}

U8* BlockStart(MemDebugHeader& header)
{
    return header.GetData() - MemDebug::GetHeaderOffset(header.GetAlignment());
}

// Stops in a debugger; without one a break point costs nothing.
void BreakIntoDebugger()
{
    if (IsDebuggerPresent())
        Platform::DebugBreak();
}

const CommandListHelper::Command s_SubCommands[] = {
    {"List", 0, 0, "", "List all registered allocators"},
    {"TestLeak", 0, 1, "[id]", "Verify for potential memory leaks"},
    {"SetLeak", 1, 1, "<Count>", "Set the leak threshold"},
    {"Verify", 0, 1, "[addr | AllocId]", "Test an allocated memory chunks integrity"},
    {"FreeQ", 0, 0, "", "Test All freed blocks integrity still in the queue"},
    {"FreeQSize", 1, 1, "<size>", "Set the Free Queue size in memory"},
    {"AllocFail", 3, 3, "<id> <no> <cnt>", "Setup allocation failure pattern"},
    {"View", 1, 1, "<addr>", "View info about a block at the given address"},
    {"Dump", 1, 1, "<addr>", "Same as View command plus, dump memory content"},
    {nullptr, 0, 0, nullptr, nullptr},
};

enum SubCommand : S32
{
    SUB_LIST,
    SUB_TEST_LEAK,
    SUB_SET_LEAK,
    SUB_VERIFY,
    SUB_FREE_QUEUE,
    SUB_FREE_QUEUE_SIZE,
    SUB_ALLOC_FAIL,
    SUB_VIEW,
    SUB_DUMP,
};
} // namespace

//-----------------------------------------------------------------------------
// [SECTION] Life cycle
//-----------------------------------------------------------------------------
MemDebug* MemDebug::ms_Instance = nullptr;

MemDebug::MemDebug()
{
    const Config& config = *GetConfig();
    m_NewNumberOnRealloc = config.m_MemDebugReallocNewNumber == VIMBLE_CFG_ON;
    m_FreeQueueMaxSize = config.m_MemDebugFreeQueueSize > 0 ? static_cast<U32>(config.m_MemDebugFreeQueueSize) : 0;
    m_FreeQueueLargestBlock = config.m_MemDebugFreeQueueLargestBlock != 0
                                  ? static_cast<U32>(config.m_MemDebugFreeQueueLargestBlock)
                                  : 0xFFFFFFFF;
    ms_Instance = this;
    if (config.m_MemDebug == VIMBLE_CFG_ON)
    {
        MemHook::GetInstance()->Register(*this);
        m_Enabled = true;
    }
}

MemDebug::~MemDebug()
{
    ReportAllLeaks(true, Channel::Error);
    TrimFreeQueue(0);
    if (m_Enabled)
        MemHook::GetInstance()->Unregister(*this);
    m_Enabled = false;
    ms_Instance = SingletonShutDownMark<MemDebug>();
}

MemDebug* MemDebug::GetInstance()
{
    VIMBLE_CHECK_SINGLETON(MemDebug, ms_Instance);
    return ms_Instance;
}

U32 MemDebug::GetHeaderOffset(U32 alignment)
{
    const U32 step = alignment != 0 ? alignment : 1;
    return (static_cast<U32>(sizeof(MemDebugHeader)) + step - 1) / step * step;
}

U32 MemDebug::GetSequenceCounter() const
{
    Guard guard(m_Lock);
    return m_SequenceNumber;
}

U32 MemDebug::GetLeakThreshold() const
{
    Guard guard(m_Lock);
    return m_LeakThreshold;
}

U32 MemDebug::GetFreeQueueBytes() const
{
    Guard guard(m_Lock);
    return m_FreeQueueBytes;
}

bool MemDebug::IsKnownAllocatorId(U32 id) const
{
    return id < VIMBLE_NB_ALLOCATOR_MAX && m_AllocatorTbl[id].pAllocator.load(std::memory_order_acquire) != nullptr;
}

//-----------------------------------------------------------------------------
// [SECTION] Allocation and reallocation
//-----------------------------------------------------------------------------
void* MemDebug::Alloc(U32 kind, U32 size, MemInterface& allocator, const void* parent, const char* tag,
                      const char* objectType, U32 line, const char* file)
{
    return AllocateAndTrack(kind, size, 8, allocator, parent, tag, objectType, line, file);
}

void* MemDebug::AllocAligned(U32 kind, U32 size, U32 alignment, MemInterface& allocator, const void* parent,
                             const char* tag, const char* objectType, U32 line, const char* file)
{
    return AllocateAndTrack(kind, size, alignment, allocator, parent, tag, objectType, line, file);
}

void* MemDebug::AllocateAndTrack(U32 kind, U32 size, U32 alignment, MemInterface& allocator, const void* parent,
                                 const char* tag, const char* objectType, U32 line, const char* file)
{
    if (HasAllocBreakPoints())
        CheckAllocBreakPoints(size, GetSequenceCounter(), line, file);
    void* const data =
        AllocateBlock(kind, size, alignment, allocator, parent, tag, objectType, line, file, Numbering::Next, 0);
    CheckBreakAddress(data);
    if (!data)
        VIMBLE_REPORT("MemDebug: Allocation returned a NULL pointer.\n");
    else if (m_pAllocCallback)
        m_pAllocCallback(data, size);
    return data;
}

void* MemDebug::AllocateBlock(U32 kind, U32 size, U32 alignment, MemInterface& allocator, const void* parent,
                              const char* tag, const char* objectType, U32 line, const char* file, Numbering numbering,
                              U32 keptNumber)
{
    const U32 AllocId = allocator.GetId();
    if (!VIMBLE_VERIFY(AllocId < VIMBLE_NB_ALLOCATOR_MAX))
        return nullptr;
    m_AllocatorTbl[AllocId].pAllocator.store(&allocator, std::memory_order_release);
    if (TakeForcedFailure(static_cast<U8>(AllocId)))
        return nullptr;

    const U32 headerOffset = GetHeaderOffset(alignment);
    MemoryHook* const next = GetNextHook();
    if (!next || size > 0xFFFFFFFFu - headerOffset - BackFlagSize)
        return nullptr;
    const U32 blockSize = size + headerOffset + BackFlagSize;
    U8* const block = static_cast<U8*>(
        alignment > 8 ? next->AllocAligned(kind, blockSize, alignment, allocator, parent, tag, objectType, line, file)
                      : next->Alloc(kind, blockSize, allocator, parent, tag, objectType, line, file));
    if (!block)
        return nullptr;
    // The header holds pointers: a block the allocator aligned less cannot carry it.
    if (!VIMBLE_VERIFY(VIMBLE_PTR_ALIGNED(block, alignof(MemDebugHeader))))
    {
        next->Free(kind + VIMBLE_MEMOP_FREE_OFFSET, block, allocator, line, file);
        return nullptr;
    }

    MemDebugHeader* const header = ::new (block + headerOffset - sizeof(MemDebugHeader)) MemDebugHeader;
    header->FrontFlag = MemDebugHeader::FRONT_FLAG;
    header->Size = size;
    header->Line = static_cast<U16>(line);
    header->Flags =
        static_cast<U8>(MemDebugHeader::FLAG_LIVE | ((kind << MemDebugHeader::KIND_SHIFT) & MemDebugHeader::KIND_MASK) |
                        (Log2(alignment) << MemDebugHeader::ALIGNMENT_SHIFT));
    header->AllocId = static_cast<U8>(AllocId);
    header->pFile = file;
    WriteGuardsAndFill(*header);

    Guard guard(m_Lock);
    header->SequenceNumber = numbering == Numbering::Next ? m_SequenceNumber++ : keptNumber;
    header->Checksum = header->ComputeChecksum();
    m_AllocatorTbl[AllocId].LiveBlocks.PushBack(header);
    return header->GetData();
}

bool MemDebug::TakeForcedFailure(U8 allocatorId)
{
    Guard guard(m_Lock);
    AllocatorRecord& record = m_AllocatorTbl[allocatorId];
    if (record.LetThrough != 0)
    {
        --record.LetThrough;
        return false;
    }
    if (record.FailCount != 0)
    {
        --record.FailCount;
        return true;
    }
    return false;
}

void* MemDebug::Realloc(void* pointer, U32 size, MemInterface& allocator, U32 line, const char* file)
{
    return Reallocate(pointer, size, 8, allocator, line, file);
}

void* MemDebug::ReallocAligned(void* pointer, U32 size, U32 alignment, MemInterface& allocator, U32 line,
                               const char* file)
{
    return Reallocate(pointer, size, alignment, allocator, line, file);
}

void* MemDebug::Reallocate(void* pointer, U32 size, U32 alignment, MemInterface& allocator, U32 line, const char* file)
{
    const U32 AllocId = allocator.GetId();
    if (!VIMBLE_VERIFY(AllocId < VIMBLE_NB_ALLOCATOR_MAX))
        return nullptr;
    m_AllocatorTbl[AllocId].pAllocator.store(&allocator, std::memory_order_release);
    if (pointer && Verify(pointer, static_cast<U8>(AllocId), true, Channel::Critical) != VERIFY_OK)
        return nullptr;

    const MemDebugHeader* const oldHeader = pointer ? MemDebugHeader::FromData(pointer) : nullptr;
    const bool keepNumber = oldHeader && !m_NewNumberOnRealloc;
    const U32 number = keepNumber ? oldHeader->SequenceNumber : 0;
    if (HasAllocBreakPoints())
        CheckAllocBreakPoints(size, keepNumber ? number : GetSequenceCounter(), line, file);

    void* const data = size != 0
                           ? AllocateBlock(VIMBLE_MEMOP_ALLOC, size, alignment, allocator, nullptr, nullptr, nullptr,
                                           line, file, keepNumber ? Numbering::Keep : Numbering::Next, number)
                           : nullptr;
    CheckBreakAddress(data);
    if (!pointer)
        return data;
    if (data)
        std::memcpy(data, pointer, size < oldHeader->Size ? size : oldHeader->Size);
    if (data || size == 0)
        MemDebug::Free(VIMBLE_MEMOP_FREE, pointer, allocator, line, file);
    return data;
}

//-----------------------------------------------------------------------------
// [SECTION] Free, free queue and free to marker
//-----------------------------------------------------------------------------
void MemDebug::Free(U32 kind, void* pointer, MemInterface& allocator, U32 line, const char* file)
{
    if (!pointer)
        return;
    if (Verify(pointer, allocator.GetId(), true, Channel::Critical) != VERIFY_OK)
        return;
    FreeBlock(kind, *MemDebugHeader::FromData(pointer), allocator, line, file, true);
}

void MemDebug::FreeBlock(U32 kind, MemDebugHeader& header, MemInterface& allocator, U32 line, const char* file,
                         bool useQueue)
{
    U8* const data = header.GetData();
    bool claimed = false;
    {
        // Taking the block off its live list and clearing its live bit in one
        // step lets exactly one of two racing frees through.
        Guard guard(m_Lock);
        if (header.IsLive())
        {
            m_AllocatorTbl[header.AllocId].LiveBlocks.Remove(&header);
            header.Flags = static_cast<U8>(header.Flags & ~MemDebugHeader::FLAG_LIVE);
            header.Checksum = header.ComputeChecksum();
            claimed = true;
        }
    }
    if (!claimed)
    {
        ConsolePrintf(TaggedCritical, "[Vimble::MemDebug] CRITICAL: %s(%u) : Buffer freed twice (0x%08lx)\n",
                      SafeText(file), line, AddressText(data));
        VIMBLE_REPORT("MemDebug: Buffer freed twice\n");
        return;
    }

    if (m_pFreeCallback)
        m_pFreeCallback(data, header.Size);
    if (m_BreakPoints.ExactSequence != 0 && header.SequenceNumber == m_BreakPoints.ExactSequence)
        BreakIntoDebugger();
    CheckBreakAddress(data);

    const U32 allocKind = header.GetKind();
    if (kind != allocKind + VIMBLE_MEMOP_FREE_OFFSET)
    {
        ConsolePrintf(
            Channel::Critical,
            "%s(%u): Error detected on Buffer #%u [0x%08lx]. Allocated with %s, but released with %s\n%s(%u)\n",
            SafeText(header.pFile), header.Line, header.SequenceNumber, AddressText(data),
            GetMemOperationName(allocKind), GetMemOperationName(kind), SafeText(file), line);
        VIMBLE_REPORT("MemDebug: Error detected on Buffer\n");
    }

    header.Line = static_cast<U16>(line);
    header.pFile = file;
    FillWords(reinterpret_cast<U32*>(data), MemDebugHeader::WIPE_VALUE, header.Size / sizeof(U32));
    header.Checksum = header.ComputeChecksum();

    if (useQueue && Enqueue(header))
        return;
    if (MemoryHook* const next = GetNextHook())
        next->Free(kind, BlockStart(header), allocator, line, file);
}

bool MemDebug::Enqueue(MemDebugHeader& header)
{
    U32 maxBytes;
    {
        Guard guard(m_Lock);
        maxBytes = m_FreeQueueMaxSize;
        if (maxBytes == 0 || header.Size > maxBytes || header.Size > m_FreeQueueLargestBlock)
            return false;
        m_FreeQueue.PushFront(&header);
        m_FreeQueueBytes += header.Size;
    }
    TrimFreeQueue(maxBytes);
    return true;
}

void MemDebug::TrimFreeQueue(U32 maxBytes)
{
    BlockList released;
    {
        Guard guard(m_Lock);
        while (m_FreeQueueBytes > maxBytes && !m_FreeQueue.Empty())
        {
            MemDebugHeader* const oldest = m_FreeQueue.GetTail();
            m_FreeQueue.Remove(oldest);
            m_FreeQueueBytes -= oldest->Size;
            released.PushBack(oldest);
        }
    }
    ReleaseQueuedBlocks(released);
}

void MemDebug::ReleaseQueuedBlocks(BlockList& blocks)
{
    while (MemDebugHeader* const header = blocks.PopFront())
        ReleaseQueuedBlock(*header);
}

void MemDebug::ReleaseQueuedBlock(MemDebugHeader& header)
{
    // A damaged block stays out of the queue and unreleased.
    if (Verify(header.GetData(), ANY_ALLOCATOR, true, Channel::Critical) != VERIFY_OK)
        return;
    CheckWipe(header, true, Channel::Error);
    MemInterface* const allocator = m_AllocatorTbl[header.AllocId].pAllocator.load(std::memory_order_acquire);
    if (!allocator)
    {
        ReportAssert("m_AllocatorTbl[pHeader->AllocId].pAllocator", "", __FILE__, __LINE__, 0);
        return;
    }
    if (MemoryHook* const next = GetNextHook())
        next->Free(header.GetKind() + VIMBLE_MEMOP_FREE_OFFSET, BlockStart(header), *allocator, header.Line,
                   header.pFile);
}

bool MemDebug::CheckWipe(const MemDebugHeader& header, bool report, U32 channel)
{
    const U32* const words = reinterpret_cast<const U32*>(header.GetData());
    const U32* const changed = FindFirstDifferentWord(words, MemDebugHeader::WIPE_VALUE, header.Size / sizeof(U32));
    if (!changed)
        return true;
    if (report)
    {
        ConsolePrintf(channel, "%s(%u): Memory write on a freed buffer detected at address 0x%08x. No. %d\n",
                      SafeText(header.pFile), header.Line, AddressText(changed), header.SequenceNumber);
        VIMBLE_REPORT("MemDebug: Memory write on a freed buffer detected\n");
    }
    return false;
}

void MemDebug::FreeToMarker(void* marker, MemStackInterface& allocator, U32 line, const char* file)
{
    const void* const pMarker = marker;
    VIMBLE_ASSERT(pMarker);
    const U32 AllocId = allocator.GetId();
    if (pMarker && VIMBLE_VERIFY(AllocId < VIMBLE_NB_ALLOCATOR_MAX))
    {
        Guard guard(m_Lock);
        const U8* const low = static_cast<const U8*>(pMarker);
        const U8* const high = static_cast<const U8*>(allocator.GetIndex());
        MemDebugHeader* header = m_AllocatorTbl[AllocId].LiveBlocks.GetHead();
        while (header)
        {
            MemDebugHeader* const following = BlockList::GetNext(header);
            const U8* const data = header->GetData();
            if (data >= low && data < high &&
                Verify(data, static_cast<U8>(AllocId), true, Channel::Critical) == VERIFY_OK)
                FreeBlock(header->GetKind() + VIMBLE_MEMOP_FREE_OFFSET, *header, allocator, line, file, false);
            header = following;
        }
    }
    MemoryHook::FreeToMarker(marker, allocator, line, file);
}

//-----------------------------------------------------------------------------
// [SECTION] Other hook slots
//-----------------------------------------------------------------------------
U32 MemDebug::GetSize(const void* pointer, MemInterface& allocator, U32* overhead)
{
    if (!pointer || !VIMBLE_PTR_ALIGNED(pointer, alignof(MemDebugHeader)))
        return MemoryHook::GetSize(pointer, allocator, overhead);
    const U32 headerOffset = GetHeaderOffset(MemDebugHeader::FromData(pointer)->GetAlignment());
    const U32 size = MemoryHook::GetSize(static_cast<const U8*>(pointer) - headerOffset, allocator, overhead);
    if (overhead)
        *overhead += headerOffset + BackFlagSize;
    return size;
}

U32 MemDebug::GetOverhead(U32 alignment)
{
    return GetHeaderOffset(alignment) + BackFlagSize + MemoryHook::GetOverhead(alignment);
}

void MemDebug::OnAllocatorDestroy(MemInterface& allocator)
{
    const U32 AllocId = allocator.GetId();
    if (VIMBLE_VERIFY(AllocId < VIMBLE_NB_ALLOCATOR_MAX))
    {
        ReportLeaks(static_cast<U8>(AllocId), true, Channel::Error);
        BlockList released;
        {
            Guard guard(m_Lock);
            MemDebugHeader* header = m_FreeQueue.GetHead();
            while (header)
            {
                MemDebugHeader* const following = BlockList::GetNext(header);
                if (header->AllocId == AllocId)
                {
                    m_FreeQueue.Remove(header);
                    m_FreeQueueBytes -= header->Size;
                    released.PushBack(header);
                }
                header = following;
            }
        }
        ReleaseQueuedBlocks(released);

        Guard guard(m_Lock);
        AllocatorRecord& record = m_AllocatorTbl[AllocId];
        record.LiveBlocks.RemoveAll();
        record.pAllocator.store(nullptr, std::memory_order_release);
        record.LetThrough = 0;
        record.FailCount = 0;
    }
    MemoryHook::OnAllocatorDestroy(allocator);
}

U32 MemDebug::GetUnusedBytes(const void* pointer)
{
    if (!m_Enabled || !pointer || !VIMBLE_PTR_ALIGNED(pointer, alignof(MemDebugHeader)))
        return 0;
    const MemDebugHeader& header = *MemDebugHeader::FromData(pointer);
    if (!VerifyIntegrity(header))
    {
        ReportAssert("VerifyIntegrity(pHeader)", "", __FILE__, __LINE__, 0);
        return 0;
    }
    const U32* const words = static_cast<const U32*>(pointer);
    const U32* const written = FindLastDifferentWord(words, MemDebugHeader::FILL_VALUE, header.Size / sizeof(U32));
    if (!written)
        return header.Size;
    return header.Size - static_cast<U32>(written + 1 - words) * static_cast<U32>(sizeof(U32));
}

U32 MemDebug::GetSequenceNumber(const void* pointer)
{
    if (!m_Enabled || !pointer || !VIMBLE_PTR_ALIGNED(pointer, alignof(MemDebugHeader)))
        return 0;
    return MemDebugHeader::FromData(pointer)->SequenceNumber;
}

bool MemDebug::HasAllocBreakPoints() const
{
    const BreakPoints& points = m_BreakPoints;
    return points.ExactSequence != 0 || points.LowSequence != 0 || points.HighSequence != 0 || points.Size != 0 ||
           points.pFile != nullptr || points.Line != 0;
}

void MemDebug::CheckAllocBreakPoints(U32 size, U32 sequenceNumber, U32 line, const char* file) const
{
    const BreakPoints& points = m_BreakPoints;
    const bool matches = (points.ExactSequence == 0 || sequenceNumber == points.ExactSequence) &&
                         (points.LowSequence == 0 || sequenceNumber >= points.LowSequence) &&
                         (points.HighSequence == 0 || sequenceNumber <= points.HighSequence) &&
                         (points.Size == 0 || size == points.Size) &&
                         (points.pFile == nullptr || (file && std::strcmp(file, points.pFile) == 0)) &&
                         (points.Line == 0 || line == points.Line);
    if (matches)
        BreakIntoDebugger();
}

void MemDebug::CheckBreakAddress(const void* pointer) const
{
    if (m_pBreakAddress && pointer == m_pBreakAddress)
        BreakIntoDebugger();
}

//-----------------------------------------------------------------------------
// [SECTION] Verification
//-----------------------------------------------------------------------------
S32 MemDebug::Verify(const void* pointer, U8 allocatorId, bool report, U32 channel)
{
    if (!pointer)
    {
        if (report)
        {
            ConsolePrintf(channel, "MemDebug called with a NULL pointer\n");
            VIMBLE_REPORT("MemDebug: Called with a NULL pointer\n");
        }
        return VERIFY_NULL_POINTER;
    }
    if (!VIMBLE_PTR_ALIGNED(pointer, alignof(MemDebugHeader)))
    {
        if (report)
        {
            ConsolePrintf(channel, "MemDebug detects an unaligned pointer for buffer [0x%08lx]\n",
                          AddressText(pointer));
            VIMBLE_REPORT("MemDebug: Detected an unaligned pointer\n");
        }
        return VERIFY_UNALIGNED_POINTER;
    }

    const MemDebugHeader& header = *MemDebugHeader::FromData(pointer);
    if (allocatorId == header.AllocId && !header.IsLive())
    {
        if (report)
        {
            ConsolePrintf(channel, "%s(%u): MemDebug called with a freed buffer #%u [0x%08lx] <double free?>\n",
                          SafeText(header.pFile), header.Line, header.SequenceNumber, AddressText(pointer));
            VIMBLE_REPORT("MemDebug: MemDebug called with a freed buffer\n");
        }
        return VERIFY_FREED_BLOCK;
    }
    if (!VerifyIntegrity(header))
    {
        if (report)
        {
            ConsolePrintf(
                channel,
                "MemDebug detects a corrupted header for buffer #%u [0x%08lx] - Checksum: 0x%08X <memory spill?>\n",
                header.SequenceNumber, AddressText(pointer), header.ComputeChecksum());
            VIMBLE_REPORT("MemDebug: Detected a corrupted header\n");
        }
        return VERIFY_CORRUPTED_HEADER;
    }
    if (allocatorId != ANY_ALLOCATOR && allocatorId != header.AllocId)
    {
        if (report)
        {
            ConsolePrintf(
                channel,
                "%s(%u): MemDebug called with wrong allocator on Buffer #%u [0x%08lx] (Id=%u instead of Id=%u)\n",
                SafeText(header.pFile), header.Line, header.SequenceNumber, AddressText(pointer), U32{allocatorId},
                U32{header.AllocId});
            VIMBLE_REPORT("MemDebug: Called with wrong allocator\n");
        }
        return VERIFY_WRONG_ALLOCATOR;
    }
    if (ReadBackFlag(header) != MemDebugHeader::BACK_FLAG)
    {
        if (report)
        {
            ConsolePrintf(channel,
                          "%s(%u): Overflow detected on Buffer #%u [0x%08lx]. Data overwritten at address 0x%08lx\n",
                          SafeText(header.pFile), header.Line, header.SequenceNumber, AddressText(pointer),
                          AddressText(header.GetData() + header.Size));
            VIMBLE_REPORT("MemDebug: Overflow detected on Buffer\n");
        }
        return VERIFY_OVERFLOW;
    }
    return VERIFY_OK;
}

bool MemDebug::VerifyIntegrity(const MemDebugHeader& header)
{
    if (header.FrontFlag != MemDebugHeader::FRONT_FLAG)
    {
        ConsolePrintf(TaggedCritical,
                      "[Vimble::MemDebug] CRITICAL: Header offset integrity failed. Checking for lower address.\n");
        // A front flag found a few words lower means the caller passed a pointer
        // into the data rather than its start: typically the address of a base
        // class that does not sit at offset 0 of the object, or an array whose
        // element count was stored in front of it. The words searched lie in the
        // header's links, inside the block.
        const U32* const frontFlag = &header.FrontFlag;
        for (U32 words = 1; words <= 3; ++words)
        {
            U32 lower;
            std::memcpy(&lower, frontFlag - words, sizeof lower);
            if (lower == MemDebugHeader::FRONT_FLAG)
            {
                ReportAssert("pHeader->FrontFlag == FRONT_FLAG",
                             "The data pointer was in the middle of a block. See code comment for possible cause.",
                             __FILE__, __LINE__, 0);
                break;
            }
        }
    }
    return header.Checksum == header.ComputeChecksum();
}

S32 MemDebug::VerifyAllocator(U8 allocatorId, bool report, U32 channel)
{
    if (allocatorId >= VIMBLE_NB_ALLOCATOR_MAX)
        return VERIFY_OK;
    Guard guard(m_Lock);
    S32 firstFailure = VERIFY_OK;
    for (MemDebugHeader* header = m_AllocatorTbl[allocatorId].LiveBlocks.GetHead(); header;
         header = BlockList::GetNext(header))
    {
        const S32 code = Verify(header->GetData(), allocatorId, report, channel);
        if (firstFailure == VERIFY_OK)
            firstFailure = code;
    }
    return firstFailure;
}

U32 MemDebug::VerifyAll(bool report, U32 channel)
{
    U32 failures = 0;
    for (U32 id = 0; id < VIMBLE_NB_ALLOCATOR_MAX; ++id)
    {
        if (VerifyAllocator(static_cast<U8>(id), report, channel) != VERIFY_OK)
            ++failures;
    }
    return failures + VerifyFreeQueue(report, channel);
}

U32 MemDebug::VerifyFreeQueue(bool report, U32 channel)
{
    Guard guard(m_Lock);
    U32 damaged = 0;
    for (MemDebugHeader* header = m_FreeQueue.GetHead(); header; header = BlockList::GetNext(header))
    {
        if (Verify(header->GetData(), ANY_ALLOCATOR, report, channel) != VERIFY_OK ||
            !CheckWipe(*header, report, channel))
            ++damaged;
    }
    return damaged;
}

S32 MemDebug::VerifyAddress(const void* pointer)
{
    if (!pointer)
        return VERIFY_NULL_POINTER;
    MemPageMarker* const marker = MemPageMarker::GetInstance();
    if (!IsSingletonLive(marker) || !marker->IsOwned(pointer))
        return VERIFY_NULL_POINTER;
    Guard guard(m_Lock);
    if (!FindBlock(reinterpret_cast<std::uintptr_t>(pointer), false))
        return VERIFY_CORRUPTED_HEADER;
    return Verify(pointer, ANY_ALLOCATOR, false, Channel::Critical);
}

MemDebugHeader* MemDebug::FindBlock(std::uintptr_t address, bool lowBitsOnly)
{
    const auto matches = [address, lowBitsOnly](const MemDebugHeader* header)
    {
        const auto data = reinterpret_cast<std::uintptr_t>(header->GetData());
        return lowBitsOnly ? static_cast<U32>(data) == static_cast<U32>(address) : data == address;
    };
    for (AllocatorRecord& record : m_AllocatorTbl)
    {
        for (MemDebugHeader* header = record.LiveBlocks.GetHead(); header; header = BlockList::GetNext(header))
        {
            if (matches(header))
                return header;
        }
    }
    for (MemDebugHeader* header = m_FreeQueue.GetHead(); header; header = BlockList::GetNext(header))
    {
        if (matches(header))
            return header;
    }
    return nullptr;
}

//-----------------------------------------------------------------------------
// [SECTION] Leaks, failure patterns and rogue pointers
//-----------------------------------------------------------------------------
U32 MemDebug::ReportLeaks(U8 allocatorId, bool report, U32)
{
    if (allocatorId >= VIMBLE_NB_ALLOCATOR_MAX)
        return 0;
    Guard guard(m_Lock);
    U32 leaks = 0;
    for (MemDebugHeader* header = m_AllocatorTbl[allocatorId].LiveBlocks.GetHead(); header;
         header = BlockList::GetNext(header))
    {
        if (header->SequenceNumber < m_LeakThreshold)
            continue;
        ++leaks;
        if (m_pLeakCallback)
            m_pLeakCallback(header->GetData(), *header);
        if (report)
            ConsolePrintf(Channel::Error, "%s(%u): Memory leak detected of %d bytes at address 0x%08x. No. %d\n",
                          SafeText(header->pFile), header->Line, header->Size, AddressText(header->GetData()),
                          header->SequenceNumber);
    }
    return leaks;
}

U32 MemDebug::ReportAllLeaks(bool report, U32 channel)
{
    U32 leaks = 0;
    for (U32 id = 0; id < VIMBLE_NB_ALLOCATOR_MAX; ++id)
        leaks += ReportLeaks(static_cast<U8>(id), report, channel);
    return leaks;
}

void MemDebug::SetLeakThreshold(U32 sequenceNumber)
{
    Guard guard(m_Lock);
    m_LeakThreshold = sequenceNumber;
}

U32 MemDebug::ResetLeakThreshold()
{
    Guard guard(m_Lock);
    const U32 previous = m_LeakThreshold;
    m_LeakThreshold = m_SequenceNumber;
    return previous;
}

void MemDebug::SetFreeQueueSize(U32 bytes)
{
    {
        Guard guard(m_Lock);
        m_FreeQueueMaxSize = bytes;
    }
    TrimFreeQueue(bytes);
}

void MemDebug::SetAllocFailure(const MemInterface& allocator, U32 letThrough, U32 failCount)
{
    const U32 AllocId = allocator.GetId();
    if (!VIMBLE_VERIFY(AllocId < VIMBLE_NB_ALLOCATOR_MAX))
        return;
    Guard guard(m_Lock);
    m_AllocatorTbl[AllocId].LetThrough = letThrough;
    m_AllocatorTbl[AllocId].FailCount = failCount;
}

bool MemDebug::FindRoguePointers(U8 allocatorId, bool report, S32 sizeLimit)
{
    if (allocatorId >= VIMBLE_NB_ALLOCATOR_MAX || sizeLimit == 0)
        return false;
    Guard guard(m_Lock);
    bool found = false;
    for (const MemDebugHeader* live = m_AllocatorTbl[allocatorId].LiveBlocks.GetHead(); live;
         live = BlockList::GetNext(live))
    {
        // Pointers are whole words of the data.
        const U8* const liveData = live->GetData();
        const U32 wordCount = live->Size / sizeof(std::uintptr_t);
        for (U32 word = 0; word < wordCount; ++word)
        {
            std::uintptr_t value;
            std::memcpy(&value, liveData + word * sizeof value, sizeof value);
            for (const MemDebugHeader* freed = m_FreeQueue.GetHead(); freed; freed = BlockList::GetNext(freed))
            {
                const auto freedData = reinterpret_cast<std::uintptr_t>(freed->GetData());
                const U32 range = sizeLimit < 0 || static_cast<U32>(sizeLimit) > freed->Size
                                      ? freed->Size
                                      : static_cast<U32>(sizeLimit);
                if (value < freedData || value >= freedData + range)
                    continue;
                found = true;
                if (report)
                    ConsolePrintf(Channel::Error,
                                  "%s(%u): Rogue pointer may have been found in allocated memory. Alloc buf = 0x%08X + "
                                  "%u(No. %d). Freed buf = 0x%08X + %u(No. %d)\n    %s(%u): Possible source for the "
                                  "rogue pointer.\n",
                                  SafeText(live->pFile), live->Line, AddressText(liveData),
                                  word * static_cast<U32>(sizeof value), live->SequenceNumber,
                                  AddressText(freed->GetData()), static_cast<U32>(value - freedData),
                                  freed->SequenceNumber, SafeText(freed->pFile), freed->Line);
            }
        }
    }
    return found;
}

//-----------------------------------------------------------------------------
// [SECTION] Console command
//-----------------------------------------------------------------------------
S32 MemDebug::Command(U32 channel, S32 argumentCount, const char* const* arguments)
{
    ConsolePrintf(channel, "\n");
    CommandListHelper helper(s_SubCommands);
    const S32 subCommand = helper.Parse(argumentCount, arguments, channel);
    const bool hasParameter = argumentCount > 1;
    const U32 parameter = helper.GetParam(0);
    switch (subCommand)
    {
    case SUB_LIST:
        PrintAllocatorList(channel);
        break;
    case SUB_TEST_LEAK:
        if (!hasParameter)
            ReportAllLeaks(true, channel);
        else if (IsKnownAllocatorId(parameter))
            ReportLeaks(static_cast<U8>(parameter), true, channel);
        else
            ConsolePrintf(channel, "Error, invalid Allocator Id!\n\n");
        break;
    case SUB_SET_LEAK:
        SetLeakThreshold(parameter);
        break;
    case SUB_VERIFY:
        if (!hasParameter)
        {
            VerifyAll(true, channel);
        }
        else if (IsKnownAllocatorId(parameter))
        {
            VerifyAllocator(static_cast<U8>(parameter), true, channel);
        }
        else
        {
            Guard guard(m_Lock);
            if (const MemDebugHeader* const header = FindBlock(parameter, true))
                Verify(header->GetData(), ANY_ALLOCATOR, true, channel);
            else
                ConsolePrintf(channel, "Error, invalid memory block\n\n");
        }
        break;
    case SUB_FREE_QUEUE:
        VerifyFreeQueue(true, channel);
        break;
    case SUB_FREE_QUEUE_SIZE:
        SetFreeQueueSize(parameter);
        break;
    case SUB_ALLOC_FAIL:
        if (IsKnownAllocatorId(parameter))
            SetAllocFailure(*m_AllocatorTbl[parameter].pAllocator.load(std::memory_order_acquire), helper.GetParam(1),
                            helper.GetParam(2));
        else
            ConsolePrintf(channel, "Error, invalid Allocator Id!\n\n");
        break;
    case SUB_VIEW:
    case SUB_DUMP:
    {
        Guard guard(m_Lock);
        const MemDebugHeader* const header = FindBlock(parameter, true);
        if (!header)
        {
            ConsolePrintf(channel, "Error, invalid memory block\n\n");
            break;
        }
        PrintBlockReport(*header, channel);
        if (subCommand == SUB_DUMP)
            ConsoleHexDump(channel, header->GetData(), header->Size);
        break;
    }
    default:
        PrintStatus(channel);
        ConsolePrintf(channel, "\nList of all sub commands:\n");
        helper.PrintHelp("  ", channel);
        break;
    }
    ConsolePrintf(channel, "\n");
    return -1;
}

void MemDebug::PrintStatus(U32 channel) const
{
    U32 allocatorCount = 0;
    U32 systemMemory = 0;
    for (const AllocatorRecord& record : m_AllocatorTbl)
    {
        if (const MemInterface* const allocator = record.pAllocator.load(std::memory_order_acquire))
        {
            ++allocatorCount;
            systemMemory += allocator->GetSystemMemoryAllocated();
        }
    }
    U32 sequenceNumber;
    U32 queueBytes;
    U32 queueMaximum;
    U32 largestQueuedBlock;
    {
        Guard guard(m_Lock);
        sequenceNumber = m_SequenceNumber;
        queueBytes = m_FreeQueueBytes;
        queueMaximum = m_FreeQueueMaxSize;
        largestQueuedBlock = m_FreeQueueLargestBlock;
    }
    ConsolePrintf(channel, "- MemDebug tool is currently %sABLED\n", m_Enabled ? "EN" : "DIS");
    ConsolePrintf(channel, "- MemDebug overhead on each allocation is %u bytes\n", GetHeaderOffset(8));
    ConsolePrintf(channel, "- FillValue=0x%02x  WipeValue=0x%02x  TopFlag=0x%08lx  BottomFlag=0x%08lx\n",
                  MemDebugHeader::FILL_VALUE, MemDebugHeader::WIPE_VALUE, MemDebugHeader::FRONT_FLAG,
                  MemDebugHeader::BACK_FLAG);
    ConsolePrintf(channel, "- Current Allocation Sequence Number = %u\n", sequenceNumber);
    ConsolePrintf(channel, "- The free queue is currently %u bytes long on a maximum of %u bytes\n", queueBytes,
                  queueMaximum);
    ConsolePrintf(channel, "- Memory chuck larger than %u bytes will NOT be put in the free queue\n",
                  largestQueuedBlock);
    ConsolePrintf(channel, "There is currently %u allocator(s) registered\n", allocatorCount);
    ConsolePrintf(channel, "Total system memory allocated: %u bytes\n", systemMemory);
}

void MemDebug::PrintAllocatorList(U32 channel) const
{
    ConsolePrintf(channel, "LIST OF ALL REGISTERED ALLOCATORS\n");
    for (U32 id = 0; id < VIMBLE_NB_ALLOCATOR_MAX; ++id)
    {
        const MemInterface* const allocator = m_AllocatorTbl[id].pAllocator.load(std::memory_order_acquire);
        if (!allocator)
            continue;
        ConsolePrintf(channel, "\nID %u : %s, Version %s\n", id, allocator->GetName(), allocator->GetVersion());
        ConsolePrintf(channel, "  - System Memory Allocated    : %u bytes\n", allocator->GetSystemMemoryAllocated());
        ConsolePrintf(channel, "  - Alignement                 : %u bytes\n", allocator->GetAlignment());
        ConsolePrintf(channel, "  - Max Allocation size        : %u bytes\n", allocator->GetMaxAllocationSize());
        ConsolePrintf(channel, "  - Overhead Min/Max           : %u/%u\n", allocator->GetOverheadMin(),
                      allocator->GetOverheadMax());
    }
}

void MemDebug::PrintBlockReport(const MemDebugHeader& header, U32 channel) const
{
    ConsolePrintf(channel, "Memory Block Internal Address : 0x%08lx\n", AddressText(&header));
    ConsolePrintf(channel, "Total Size                    : %u bytes\n", header.Size);
    ConsolePrintf(channel, "Alignment                     : %u bytes\n", header.GetAlignment());
    ConsolePrintf(channel, "Allocator ID                  : %u\n", U32{header.AllocId});
    ConsolePrintf(channel, "Sequence Number               : %u\n", header.SequenceNumber);
    ConsolePrintf(channel, "Operation Type                : %s\n", GetMemOperationName(header.GetKind()));
    ConsolePrintf(channel, "Allocated in file             : %s, Line %u\n", SafeText(header.pFile), U32{header.Line});
}
} // namespace Vimble
