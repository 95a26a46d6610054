// Turns the memory operations the memory trackers report (allocations,
// reallocations, frees, stack markers, pages, allocator registrations,
// contexts and labels) into compact binary packets, each one leaving out the
// values that did not change since the packet before, and writes them through
// its GenericLogger base so that the log writer appends them to the memory-log
// file. Any thread: packets are built in one buffer under the logger's write
// lock; the log writer's own operations are dropped.
//
// File: a 32-byte header ("MEMORYLOGGERFILE", format, options), then packets.
// A packet is its kind byte, for most kinds a 16-bit word of the values that
// follow (written last, at bytes 1-2), then the values. Addresses take the
// address width given to Init (4 or 8 bytes), little-endian like every value.
#pragma once

#include "vimble/logging/GenericLogger.h"

#include <cstdint>

namespace Vimble
{
class CallStackTrace;

class GenericMemoryLogger : public GenericLogger
{
public:
    static constexpr U32 INIT_FLAG = 0x00BABE00;
    static constexpr U32 s_SafeGuardValue = 0x54FE54FE;
    static constexpr U32 LogBufferSize = 16384;
    // Frames a packet's call stack keeps at most.
    static constexpr U32 MaxCallStackDepth = 256;
    // The depth that keeps every frame.
    static constexpr U8 NoDepthLimit = 255;
    // Texts are cut to this many characters.
    static constexpr U32 MaxTextLength = 32;
    // The longest packet: 1161 bytes with 4-byte addresses; each byte more per
    // address adds one per frame and per address of the packet.
    static constexpr U32 s_MaxWritePacketSize =
        1161 + static_cast<U32>(sizeof(std::uintptr_t) - 4) * (MaxCallStackDepth + 3);
    static constexpr U32 FileHeaderSize = 32;

    enum PacketKind : U8
    {
        PACKET_ALLOCATOR = 1,
        PACKET_LABEL = 2,
        PACKET_ALLOC = 3, // 3 to 5: allocation kind + 2
        PACKET_FREE = 6,  // 6 to 8: free kind + 2
        PACKET_PAGE_ALLOC = 9,
        PACKET_PAGE_FREE = 10,
        PACKET_REALLOC = 11,
        PACKET_MARKER = 12,
        PACKET_MARKER_TRACKED = 13,
        PACKET_MODULE = 14,
        PACKET_SEQUENCE = 15,
        PACKET_FREE_TO_MARKER = 16,
        PACKET_CONTEXT_PUSH = 32,
        PACKET_CONTEXT_POP = 33,
        PACKET_STACK_RANGE = 34,
        PACKET_END = 0xBB,
    };

    // Bits of a packet's flag word: which values follow.
    enum ValueFlag : U16
    {
        FLAG_TIME = 0x0001,
        FLAG_THREAD = 0x0002,
        FLAG_SIZE = 0x0004,
        FLAG_OVERHEAD = 0x0008,
        FLAG_SPARE = 0x0010,
        FLAG_ALLOCATOR = 0x0020,
        FLAG_TAG = 0x0080,
        FLAG_TYPE = 0x0100,
        FLAG_FILE = 0x0200,
        FLAG_LINE = 0x0400,
        FLAG_NEVER_WRITTEN = 0x0800,
        FLAG_VERSION = 0x1000,
        FLAG_CONTEXT = 0x2000,
        FLAG_TRACKING = 0x4000,
    };

    // Bits of the file header's flag byte.
    enum HeaderFlag : U8
    {
        HEADER_FLAG_ARGUMENT = 0x02,
        HEADER_FLAG_COMPRESSED = 0x04,
        HEADER_FLAG_ALWAYS = 0x08,
        HEADER_FLAG_OPTION = 0x10,
    };

    // The sixteen switches; the file header's option word has one bit per
    // switch, in this order, up to the tracking flag.
    struct Options
    {
        bool m_Time = true;
        bool m_Thread = true;
        bool m_Overhead = true;
        bool m_Spare = true;
        bool m_Owner = true;
        bool m_Tag = true;
        bool m_Type = true;
        bool m_File = true;
        bool m_CallStacks = false;
        bool m_NeverWritten = true;
        bool m_Version = true;
        bool m_MinOverhead = true;
        bool m_MaxOverhead = true;
        bool m_TrackingFlag = true;
        // Varints in base-128 form.
        bool m_CompressedNumbers = false;
        // Recorded in the file header only.
        bool m_HeaderOption = false;

        U16 GetOptionWord() const;
    };

    // The common values of a packet: when (ms) and on which thread.
    struct Stamp
    {
        U32 m_Time;
        U32 m_ThreadId;
    };

    // A block as an allocation or reallocation reports it.
    struct BlockInfo
    {
        const void* m_pPointer = nullptr;
        U32 m_Size = 0;
        U8 m_AllocatorId = 0;
        U16 m_Overhead = 0;
        U16 m_Spare = 0;
        const void* m_pOwner = nullptr;
        const char* m_pTag = nullptr;
        const char* m_pType = nullptr;
        U32 m_Line = 0;
        const char* m_pFile = nullptr;
        U32 m_SequenceNumber = 0;
        bool m_TrackingFlag = false;
    };

    GenericMemoryLogger();
    // Writes the end of the log and leaves the logger registry.
    ~GenericMemoryLogger() override;

    // Before Init. Without a path the packets are built but not written.
    void SetOptionalFlags(const Options& options, U8 callStackDepth, const char* pPath);
    // Sets the buffer and the path and writes the file header.
    // addressWidth: 32 or 64 (bits of every address written).
    void Init(U32 timeStamp, U8 addressWidth, bool flag);
    bool IsInitialized() const { return m_InitFlag == INIT_FLAG; }
    const Options& GetOptions() const { return m_Options; }

    // ---- Packets -----------------------------------------------------------------
    // Each takes the write lock and does nothing when it is refused.

    // allocCall: "Alloc", "New" or "New[]". A null pointer flushes the log instead.
    void WriteAlloc(const Stamp& stamp, U32 allocCall, const BlockInfo& block, const CallStackTrace* pCallStack);
    // The block's owner, tag and type are not written.
    void WriteRealloc(const Stamp& stamp, const BlockInfo& block, const void* pOldPointer,
                      const CallStackTrace* pCallStack);
    // freeCall: "Free", "Delete" or "Delete[]".
    void WriteFree(const Stamp& stamp, U32 freeCall, const void* pPointer, U32 neverWritten, U32 line,
                   const char* pFile, const CallStackTrace* pCallStack);
    void WriteMarker(const Stamp& stamp, const void* pMarker, U8 allocatorId, U32 line, const char* pFile);
    void WriteMarker(const Stamp& stamp, const void* pMarker, U8 allocatorId, U32 line, const char* pFile,
                     bool trackingFlag);
    void WriteFreeToMarker(const Stamp& stamp, const void* pMarker, const void* pLower, const void* pUpper,
                           U8 allocatorId, U32 line, const char* pFile, bool trackingFlag);
    // A null address flushes the log instead. The size is rounded up to whole pages.
    void WritePageAlloc(const Stamp& stamp, const void* pAddress, U32 size, U8 allocatorId, U16 overhead, U16 spare);
    // A null address flushes the log, and is written.
    void WritePageFree(const Stamp& stamp, const void* pAddress);
    void WriteAllocator(const Stamp& stamp, U8 allocatorId, const char* pName, const char* pVersion, U32 minOverhead,
                        U32 maxOverhead);
    // Written only with the tracking-flag option and both ends known.
    void WriteStackRange(const Stamp& stamp, U8 allocatorId, const void* pStart, const void* pEnd);
    void WriteContextPush(U32 threadId, const char* pText);
    void WriteContextPop(U32 threadId);
    void WriteLabel(const char* pLabel);
    void WriteModule(std::uintptr_t base, std::uintptr_t size, const char* pName);

    // The end byte.
    void OnClose() override;

private:
    // The values of the last packet written: a value equal to its last one is left out.
    struct LastValues
    {
        U32 m_Time;
        U32 m_ThreadId;
        U32 m_Size;
        U16 m_Overhead;
        U16 m_Spare;
        U8 m_AllocatorId;
        U16 m_Line;
        U32 m_NeverWritten;
        char m_Tag[MaxTextLength + 1];
        char m_Type[MaxTextLength + 1];
        char m_File[MaxTextLength + 1];
        char m_Version[MaxTextLength + 1];
        char m_Context[MaxTextLength + 1];
        // One bit per allocator id: its tracking flag as last written.
        U32 m_TrackingFlags[256 / 32];
        // Outermost frame first, 0-terminated.
        std::uintptr_t m_CallStack[MaxCallStackDepth + 1];
        U32 m_BoundSafeGuard;
    };

    // Asserts that Init ran; false when it did not.
    bool CheckInit() const;
    // Runs body as one packet write (see the source).
    template <class Body> void WriteLocked(Body&& body);
    // Starts a packet; a flagged one gets its flag word and the stamp's values.
    void BeginPacket(U8 kind);
    void BeginFlaggedPacket(U8 kind, const Stamp& stamp);
    // Checks the packet's bounds and hands it to the stream (when writing).
    void EndPacket();

    void Put(const void* pData, U32 size);
    void PutU8(U8 value) { Put(&value, 1); }
    void PutU16(U16 value) { Put(&value, 2); }
    void PutU32(U32 value) { Put(&value, 4); }
    void PutAddress(std::uintptr_t address);
    void PutAddress(const void* pAddress) { PutAddress(reinterpret_cast<std::uintptr_t>(pAddress)); }
    void PutVarint(U32 value);
    void PutText(const char* pText);
    // Written, with its flag, only when it differs from the cache in its first 32 characters.
    void PutCachedText(char* pCache, const char* pText, U16 flag);

    // The values compared with the last packet's.
    void PutSize(U32 size);
    void PutOverhead(U16 overhead);
    void PutSpare(U16 spare);
    void PutAllocatorId(U8 allocatorId);
    void PutFileAndLine(const char* pFile, U32 line);
    void PutNeverWritten(U32 neverWritten);
    void PutTrackingFlag(U8 allocatorId, bool trackingFlag);
    void WriteCallStack(const CallStackTrace* pCallStack);

    // Packet 15 when a block's number is not the next one expected.
    void SyncSequence(U32 sequenceNumber);

    U8 m_LogBuffer[LogBufferSize];
    U32 m_InitFlag = 0;
    S32 m_SequenceCounter = 0;
    U8 m_WritePacket[s_MaxWritePacketSize];
    U32 m_WritePacketBoundSafeGuard = s_SafeGuardValue;
    U32 m_Index = 0;
    U16 m_Flags = 0;
    bool m_Flagged = false;
    bool m_PacketOverflow = false;
    Options m_Options;
    const char* m_pPath = nullptr;
    U8 m_AddressWidth = 32;
    LastValues m_lastValues;
    U8 m_CallStackDepth = NoDepthLimit;
};
} // namespace Vimble
