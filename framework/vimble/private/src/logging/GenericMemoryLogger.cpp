#include "vimble/logging/GenericMemoryLogger.h"

#include "vimble/core/Assert.h"
#include "vimble/core/Error.h"
#include "vimble/dbghelp/CallStackTrace.h"
#include "vimble/device/File.h"
#include "vimble/logging/GenericLoggerManager.h"
#include "vimble/memory/MemInterface.h"
#include "vimble/memory/MemOperation.h"

#include <algorithm>
#include <cstring>

namespace Vimble
{
namespace
{
constexpr char FileMagic[] = "MEMORYLOGGERFILE";
constexpr U8 FileFormat = 0x1C;

// Packet writers leave the calling thread's error code as they found it.
class ErrorKeeper
{
public:
    ErrorKeeper()
        : m_Saved(Error::Get())
    {
    }
    ~ErrorKeeper() { Error::Set(m_Saved); }
    ErrorKeeper(const ErrorKeeper&) = delete;
    ErrorKeeper& operator=(const ErrorKeeper&) = delete;

private:
    U32 m_Saved;
};

// The file name without its folders.
const char* FileName(const char* pPath)
{
    const char* pName = pPath;
    for (const char* p = pPath; *p; ++p)
    {
        if (*p == '/' || *p == '\\')
            pName = p + 1;
    }
    return pName;
}

// A field is written only when its option is on and it differs from the value
// written last; it then raises its flag in the packet and becomes the last.
template <class T, class Put> void PutIfChanged(bool enabled, T value, T& last, U16& flags, U16 flag, Put put)
{
    if (!enabled || value == last)
        return;
    put(value);
    flags = static_cast<U16>(flags | flag);
    last = value;
}
} // namespace

// Every packet is written under the logger's write lock, leaves the calling
// thread's error code as it found it, and only once the log is initialised.
template <class Body> void GenericMemoryLogger::WriteLocked(Body&& body)
{
    ScopedWriteLock lock(*this);
    if (!lock.IsLocked())
        return;
    ErrorKeeper keeper;
    if (!CheckInit())
        return;
    body();
}

U16 GenericMemoryLogger::Options::GetOptionWord() const
{
    const bool switches[] = {m_Time,    m_Thread,      m_Overhead,    m_Spare,       m_Owner,
                             m_Tag,     m_Type,        m_File,        m_CallStacks,  m_NeverWritten,
                             m_Version, m_MinOverhead, m_MaxOverhead, m_TrackingFlag};
    U16 word = 0;
    for (U32 bit = 0; bit < sizeof switches / sizeof switches[0]; ++bit)
    {
        if (switches[bit])
            word = static_cast<U16>(word | (1u << bit));
    }
    return word;
}

GenericMemoryLogger::GenericMemoryLogger()
    : GenericLogger(File::WRITE | File::CREATE)
    , m_lastValues{}
{
    m_lastValues.m_BoundSafeGuard = s_SafeGuardValue;
}

GenericMemoryLogger::~GenericMemoryLogger()
{
    m_InitFlag = 0;
    if (GenericLoggerManager* const manager = GenericLoggerManager::FindInstance())
        manager->Unregister(this);
}

void GenericMemoryLogger::SetOptionalFlags(const Options& options, U8 callStackDepth, const char* pPath)
{
    VIMBLE_ASSERT_MSG(m_InitFlag != INIT_FLAG, "GenericMemoryLogger::SetOptionalFlags must be called before Init");
    m_Options = options;
    m_CallStackDepth = callStackDepth;
    m_pPath = pPath && *pPath ? pPath : nullptr;
}

void GenericMemoryLogger::Init(U32 timeStamp, U8 addressWidth, bool flag)
{
    VIMBLE_ASSERT(addressWidth == 32 || addressWidth == 64);
    m_AddressWidth = addressWidth == 64 ? 64 : 32;
    SetBuffer(m_LogBuffer, LogBufferSize);
    if (m_pPath)
        SetPath(m_pPath);

    ScopedWriteLock lock(*this);
    VIMBLE_ASSERT(lock.IsLocked());
    if (!lock.IsLocked())
        return;
    m_WritePacketBoundSafeGuard = s_SafeGuardValue;
    m_lastValues.m_BoundSafeGuard = s_SafeGuardValue;

    U8 header[FileHeaderSize];
    std::memcpy(header, FileMagic, 16);
    header[16] = FileFormat;
    header[17] = static_cast<U8>((flag ? HEADER_FLAG_ARGUMENT : 0) |
                                 (m_Options.m_CompressedNumbers ? HEADER_FLAG_COMPRESSED : 0) | HEADER_FLAG_ALWAYS |
                                 (m_Options.m_HeaderOption ? HEADER_FLAG_OPTION : 0));
    header[18] = m_AddressWidth;
    std::memcpy(header + 19, &timeStamp, 4);
    header[23] = m_Options.m_CallStacks ? m_CallStackDepth : 0;
    header[24] = 0;
    header[25] = 0;
    const U16 optionWord = m_Options.GetOptionWord();
    std::memcpy(header + 26, &optionWord, 2);
    header[28] = 1;
    header[29] = 0xFF;
    header[30] = 0xFF;
    header[31] = 0xFF;
    if (m_pPath)
    {
        const void* const blocks[] = {header};
        const U32 sizes[] = {FileHeaderSize};
        WriteBlocks(blocks, sizes, 1);
    }

    if (m_Options.m_CallStacks)
        std::fill(std::begin(m_lastValues.m_CallStack), std::end(m_lastValues.m_CallStack), 0);
    m_InitFlag = INIT_FLAG;
    m_SequenceCounter = 0;
}

bool GenericMemoryLogger::CheckInit() const
{
    VIMBLE_ASSERT(m_InitFlag == INIT_FLAG);
    return m_InitFlag == INIT_FLAG;
}

// ---------------------------------------------------------------------------
// Packets
// ---------------------------------------------------------------------------

void GenericMemoryLogger::WriteAlloc(const Stamp& stamp, U32 allocCall, const BlockInfo& block,
                                     const CallStackTrace* pCallStack)
{
    WriteLocked(
        [&]
        {
            VIMBLE_ASSERT(allocCall >= VIMBLE_MEMOP_ALLOC && allocCall <= (VIMBLE_MEMOP_ALLOC + 2));
            if (!block.m_pPointer)
            {
                Flush();
                return;
            }
            SyncSequence(block.m_SequenceNumber);
            BeginFlaggedPacket(static_cast<U8>(PACKET_ALLOC + (allocCall - VIMBLE_MEMOP_ALLOC)), stamp);
            PutAddress(block.m_pPointer);
            PutSize(block.m_Size);
            PutOverhead(block.m_Overhead);
            PutSpare(block.m_Spare);
            PutAllocatorId(block.m_AllocatorId);
            if (m_Options.m_Owner)
                PutAddress(block.m_pOwner);
            if (m_Options.m_Tag)
                PutCachedText(m_lastValues.m_Tag, block.m_pTag, FLAG_TAG);
            if (m_Options.m_Type)
                PutCachedText(m_lastValues.m_Type, block.m_pType, FLAG_TYPE);
            PutFileAndLine(block.m_pFile, block.m_Line);
            PutTrackingFlag(block.m_AllocatorId, block.m_TrackingFlag);
            WriteCallStack(pCallStack);
            EndPacket();
            ++m_SequenceCounter;
        });
}

void GenericMemoryLogger::WriteRealloc(const Stamp& stamp, const BlockInfo& block, const void* pOldPointer,
                                       const CallStackTrace* pCallStack)
{
    WriteLocked(
        [&]
        {
            SyncSequence(block.m_SequenceNumber);
            BeginFlaggedPacket(PACKET_REALLOC, stamp);
            PutAddress(block.m_pPointer);
            PutSize(block.m_Size);
            PutOverhead(block.m_Overhead);
            PutSpare(block.m_Spare);
            PutAllocatorId(block.m_AllocatorId);
            PutFileAndLine(block.m_pFile, block.m_Line);
            PutTrackingFlag(block.m_AllocatorId, block.m_TrackingFlag);
            WriteCallStack(pCallStack);
            PutAddress(pOldPointer);
            EndPacket();
            ++m_SequenceCounter;
        });
}

void GenericMemoryLogger::WriteFree(const Stamp& stamp, U32 freeCall, const void* pPointer, U32 neverWritten, U32 line,
                                    const char* pFile, const CallStackTrace* pCallStack)
{
    WriteLocked(
        [&]
        {
            VIMBLE_ASSERT(freeCall >= VIMBLE_MEMOP_FREE && freeCall <= (VIMBLE_MEMOP_FREE + 2));
            BeginFlaggedPacket(static_cast<U8>(PACKET_FREE + (freeCall - VIMBLE_MEMOP_FREE)), stamp);
            PutAddress(pPointer);
            PutFileAndLine(pFile, line);
            WriteCallStack(pCallStack);
            PutNeverWritten(neverWritten);
            EndPacket();
        });
}

void GenericMemoryLogger::WriteMarker(const Stamp& stamp, const void* pMarker, U8 allocatorId, U32 line,
                                      const char* pFile)
{
    WriteLocked(
        [&]
        {
            BeginFlaggedPacket(PACKET_MARKER, stamp);
            PutAddress(pMarker);
            PutAllocatorId(allocatorId);
            PutFileAndLine(pFile, line);
            EndPacket();
        });
}

void GenericMemoryLogger::WriteMarker(const Stamp& stamp, const void* pMarker, U8 allocatorId, U32 line,
                                      const char* pFile, bool trackingFlag)
{
    WriteLocked(
        [&]
        {
            BeginFlaggedPacket(PACKET_MARKER_TRACKED, stamp);
            PutAddress(pMarker);
            PutAllocatorId(allocatorId);
            PutFileAndLine(pFile, line);
            PutTrackingFlag(allocatorId, trackingFlag);
            EndPacket();
        });
}

void GenericMemoryLogger::WriteFreeToMarker(const Stamp& stamp, const void* pMarker, const void* pLower,
                                            const void* pUpper, U8 allocatorId, U32 line, const char* pFile,
                                            bool trackingFlag)
{
    WriteLocked(
        [&]
        {
            BeginFlaggedPacket(PACKET_FREE_TO_MARKER, stamp);
            PutAddress(pMarker);
            PutAddress(pLower);
            PutAddress(pUpper);
            PutAllocatorId(allocatorId);
            PutFileAndLine(pFile, line);
            PutTrackingFlag(allocatorId, trackingFlag);
            EndPacket();
        });
}

void GenericMemoryLogger::WritePageAlloc(const Stamp& stamp, const void* pAddress, U32 size, U8 allocatorId,
                                         U16 overhead, U16 spare)
{
    WriteLocked(
        [&]
        {
            if (!pAddress)
            {
                Flush();
                return;
            }
            constexpr U32 PageMask = VIMBLE_HW_MEM_PAGE_SIZE - 1;
            BeginFlaggedPacket(PACKET_PAGE_ALLOC, stamp);
            PutAddress(pAddress);
            PutSize(size > 0xFFFFFFFFu - PageMask ? ~PageMask : (size + PageMask) & ~PageMask);
            PutOverhead(overhead);
            PutSpare(spare);
            PutAllocatorId(allocatorId);
            EndPacket();
        });
}

void GenericMemoryLogger::WritePageFree(const Stamp& stamp, const void* pAddress)
{
    WriteLocked(
        [&]
        {
            if (!pAddress)
                Flush();
            BeginFlaggedPacket(PACKET_PAGE_FREE, stamp);
            PutAddress(pAddress);
            EndPacket();
        });
}

void GenericMemoryLogger::WriteAllocator(const Stamp& stamp, U8 allocatorId, const char* pName, const char* pVersion,
                                         U32 minOverhead, U32 maxOverhead)
{
    WriteLocked(
        [&]
        {
            BeginFlaggedPacket(PACKET_ALLOCATOR, stamp);
            PutU8(allocatorId);
            PutText(pName);
            if (m_Options.m_Version)
                PutCachedText(m_lastValues.m_Version, pVersion, FLAG_VERSION);
            if (m_Options.m_MinOverhead)
                PutU32(minOverhead);
            if (m_Options.m_MaxOverhead)
                PutU32(maxOverhead);
            EndPacket();
        });
}

void GenericMemoryLogger::WriteStackRange(const Stamp& stamp, U8 allocatorId, const void* pStart, const void* pEnd)
{
    ScopedWriteLock lock(*this);
    if (!lock.IsLocked())
        return;
    ErrorKeeper keeper;
    if (!CheckInit() || !m_Options.m_TrackingFlag || !pStart || !pEnd)
        return;
    BeginFlaggedPacket(PACKET_STACK_RANGE, stamp);
    PutU8(allocatorId);
    PutAddress(pStart);
    PutAddress(pEnd);
    EndPacket();
}

void GenericMemoryLogger::WriteContextPush(U32 threadId, const char* pText)
{
    WriteLocked(
        [&]
        {
            BeginFlaggedPacket(PACKET_CONTEXT_PUSH, Stamp{0, threadId});
            PutCachedText(m_lastValues.m_Context, pText, FLAG_CONTEXT);
            EndPacket();
        });
}

void GenericMemoryLogger::WriteContextPop(U32 threadId)
{
    WriteLocked(
        [&]
        {
            BeginFlaggedPacket(PACKET_CONTEXT_POP, Stamp{0, threadId});
            EndPacket();
        });
}

void GenericMemoryLogger::WriteLabel(const char* pLabel)
{
    WriteLocked(
        [&]
        {
            VIMBLE_ASSERT(pLabel);
            BeginPacket(PACKET_LABEL);
            PutText(pLabel);
            EndPacket();
        });
}

void GenericMemoryLogger::WriteModule(std::uintptr_t base, std::uintptr_t size, const char* pName)
{
    WriteLocked(
        [&]
        {
            BeginPacket(PACKET_MODULE);
            PutAddress(base);
            PutAddress(size);
            PutText(pName);
            EndPacket();
        });
}

void GenericMemoryLogger::SyncSequence(U32 sequenceNumber)
{
    if (sequenceNumber == 0 || sequenceNumber == static_cast<U32>(m_SequenceCounter))
        return;
    m_SequenceCounter = static_cast<S32>(sequenceNumber);
    BeginPacket(PACKET_SEQUENCE);
    PutU32(sequenceNumber);
    EndPacket();
}

void GenericMemoryLogger::OnClose()
{
    ScopedWriteLock lock(*this);
    if (!lock.IsLocked() || !m_pPath || GetHalfSize() == 0)
        return;
    const U8 end = PACKET_END;
    const void* const blocks[] = {&end};
    const U32 sizes[] = {1};
    WriteBlocks(blocks, sizes, 1);
}

// ---------------------------------------------------------------------------
// Packet building
// ---------------------------------------------------------------------------

void GenericMemoryLogger::BeginPacket(U8 kind)
{
    m_WritePacket[0] = kind;
    m_Index = 1;
    m_Flags = 0;
    m_Flagged = false;
    m_PacketOverflow = false;
}

void GenericMemoryLogger::BeginFlaggedPacket(U8 kind, const Stamp& stamp)
{
    BeginPacket(kind);
    m_Flagged = true;
    m_Index = 3;
    if (m_Options.m_Time && stamp.m_Time != m_lastValues.m_Time)
    {
        PutVarint(stamp.m_Time);
        m_Flags |= FLAG_TIME;
        m_lastValues.m_Time = stamp.m_Time;
    }
    if (m_Options.m_Thread && stamp.m_ThreadId != m_lastValues.m_ThreadId)
    {
        PutVarint(stamp.m_ThreadId);
        m_Flags |= FLAG_THREAD;
        m_lastValues.m_ThreadId = stamp.m_ThreadId;
    }
}

void GenericMemoryLogger::EndPacket()
{
    const U32 Index = m_Index;
    const bool bounded =
        m_WritePacketBoundSafeGuard == s_SafeGuardValue && Index <= s_MaxWritePacketSize && !m_PacketOverflow;
    if (!bounded)
    {
        ReportAssert("m_WritePacketBoundSafeGuard == s_SafeGuardValue && Index <= s_MaxWritePacketSize",
                     "Packet overflow!", __FILE__, static_cast<U32>(__LINE__), 0);
        return;
    }
    if (m_Flagged)
        std::memcpy(m_WritePacket + 1, &m_Flags, sizeof m_Flags);
    if (!m_pPath)
        return;
    const void* const blocks[] = {m_WritePacket};
    const U32 sizes[] = {Index};
    WriteBlocks(blocks, sizes, 1);
}

void GenericMemoryLogger::Put(const void* pData, U32 size)
{
    // A packet never grows past its buffer; EndPacket reports one that would have.
    if (size > s_MaxWritePacketSize - m_Index)
    {
        m_PacketOverflow = true;
        return;
    }
    std::memcpy(m_WritePacket + m_Index, pData, size);
    m_Index += size;
}

void GenericMemoryLogger::PutAddress(std::uintptr_t address)
{
    if (m_AddressWidth == 64)
    {
        const U64 wide = address;
        Put(&wide, sizeof wide);
    }
    else
    {
        PutU32(static_cast<U32>(address));
    }
}

void GenericMemoryLogger::PutVarint(U32 value)
{
    if (!m_Options.m_CompressedNumbers)
    {
        PutU32(value);
        return;
    }
    while (value >= 0x80)
    {
        PutU8(static_cast<U8>(value | 0x80));
        value >>= 7;
    }
    PutU8(static_cast<U8>(value));
}

void GenericMemoryLogger::PutText(const char* pText)
{
    const U32 length = pText ? static_cast<U32>(strnlen(pText, MaxTextLength)) : 0;
    PutU8(static_cast<U8>(length));
    if (length != 0)
        Put(pText, length);
}

void GenericMemoryLogger::PutCachedText(char* pCache, const char* pText, U16 flag)
{
    if (pText && std::strncmp(pCache, pText, MaxTextLength) == 0)
        return;
    if (pText)
    {
        std::strncpy(pCache, pText, MaxTextLength);
        pCache[MaxTextLength] = '\0';
    }
    else
    {
        pCache[0] = '\0';
    }
    PutText(pText);
    m_Flags |= flag;
}

void GenericMemoryLogger::PutSize(U32 size)
{
    PutIfChanged(true, size, m_lastValues.m_Size, m_Flags, FLAG_SIZE, [this](U32 value) { PutVarint(value); });
}

void GenericMemoryLogger::PutOverhead(U16 overhead)
{
    PutIfChanged(m_Options.m_Overhead, overhead, m_lastValues.m_Overhead, m_Flags, FLAG_OVERHEAD,
                 [this](U16 value) { PutU16(value); });
}

void GenericMemoryLogger::PutSpare(U16 spare)
{
    PutIfChanged(m_Options.m_Spare, spare, m_lastValues.m_Spare, m_Flags, FLAG_SPARE,
                 [this](U16 value) { PutU16(value); });
}

void GenericMemoryLogger::PutAllocatorId(U8 allocatorId)
{
    PutIfChanged(true, allocatorId, m_lastValues.m_AllocatorId, m_Flags, FLAG_ALLOCATOR,
                 [this](U8 value) { PutU8(value); });
}

void GenericMemoryLogger::PutFileAndLine(const char* pFile, U32 line)
{
    if (!m_Options.m_File)
        return;
    PutCachedText(m_lastValues.m_File, pFile ? FileName(pFile) : nullptr, FLAG_FILE);
    PutIfChanged(true, static_cast<U16>(line), m_lastValues.m_Line, m_Flags, FLAG_LINE,
                 [this](U16 value) { PutU16(value); });
}

void GenericMemoryLogger::PutNeverWritten(U32 neverWritten)
{
    PutIfChanged(m_Options.m_NeverWritten, neverWritten, m_lastValues.m_NeverWritten, m_Flags, FLAG_NEVER_WRITTEN,
                 [this](U32 value) { PutVarint(value); });
}

void GenericMemoryLogger::PutTrackingFlag(U8 allocatorId, bool trackingFlag)
{
    if (!m_Options.m_TrackingFlag)
        return;
    U32& bits = m_lastValues.m_TrackingFlags[allocatorId / 32];
    const U32 bit = 1u << (allocatorId % 32);
    if (trackingFlag == ((bits & bit) != 0))
        return;
    // A flag once set stays remembered: a later false is written every time.
    if (m_Options.m_CompressedNumbers)
        PutVarint(trackingFlag ? 1 : 0);
    else
        PutU8(trackingFlag ? 1 : 0);
    m_Flags |= FLAG_TRACKING;
    if (trackingFlag)
        bits |= bit;
}

void GenericMemoryLogger::WriteCallStack(const CallStackTrace* pCallStack)
{
    if (!m_Options.m_CallStacks)
        return;
    const U32 Index = m_Index;
    VIMBLE_ASSERT(Index < (s_MaxWritePacketSize - 1));
    VIMBLE_ASSERT(m_lastValues.m_BoundSafeGuard == s_SafeGuardValue);

    U32 count = pCallStack ? pCallStack->Size() : 0;
    if (m_CallStackDepth != NoDepthLimit)
        count = std::min<U32>(count, m_CallStackDepth);
    count = std::min(count, MaxCallStackDepth);
    // Frame k from the outermost is entry count - 1 - k of the trace (innermost first).
    const auto outermost = [pCallStack, count](U32 k) { return pCallStack->GetAddress(count - 1 - k); };
    U32 equal = 0;
    const std::uintptr_t* const remembered = m_lastValues.m_CallStack;
    while (equal < count && equal < 255 && remembered[equal] != 0 && remembered[equal] == outermost(equal))
        ++equal;

    PutU8(static_cast<U8>(equal));
    for (U32 i = 0; i + equal < count; ++i)
    {
        const std::uintptr_t address = pCallStack->GetAddress(i);
        if (address == 0)
            break;
        PutAddress(address);
    }
    PutAddress(std::uintptr_t{0});

    for (U32 k = 0; k < count; ++k)
        m_lastValues.m_CallStack[k] = outermost(k);
    m_lastValues.m_CallStack[count] = 0;
}
} // namespace Vimble
