// Test helper: reads a memory log (file header and packets) the way a reader
// of the file would, filling in every value a packet left out from the
// packets before it, so that each decoded packet shows the full state.
#pragma once

#include "vimble/core/Types.h"

#include <cstdint>
#include <string>
#include <vector>

namespace VimbleTest
{
struct MemoryLogHeader
{
    std::string m_Magic;
    Vimble::U8 m_Format = 0;
    Vimble::U8 m_Flags = 0;
    Vimble::U8 m_AddressWidth = 0;
    Vimble::U32 m_TimeStamp = 0;
    Vimble::U8 m_CallStackDepth = 0;
    Vimble::U16 m_OptionWord = 0;
};

// One packet, with the reader's state after it.
struct MemoryLogPacket
{
    Vimble::U8 m_Kind = 0;
    Vimble::U16 m_Flags = 0;     // 0 for the kinds without a flag word
    std::size_t m_ByteCount = 0; // bytes the packet took in the log
    std::size_t m_Offset = 0;    // where it starts in the log

    Vimble::U32 m_Time = 0;
    Vimble::U32 m_ThreadId = 0;
    Vimble::U32 m_Size = 0;
    Vimble::U16 m_Overhead = 0;
    Vimble::U16 m_Spare = 0;
    Vimble::U8 m_AllocatorId = 0;
    std::string m_Tag;
    std::string m_Type;
    std::string m_File;
    Vimble::U32 m_Line = 0;
    Vimble::U32 m_NeverWritten = 0;
    std::string m_Version;
    std::string m_Context;
    bool m_TrackingFlag = false; // of the packet's allocator

    // The packet's own values.
    std::uintptr_t m_Pointer = 0; // block, marker, page, module base, stack start
    std::uintptr_t m_OldPointer = 0;
    std::uintptr_t m_Owner = 0;
    std::uintptr_t m_Lower = 0; // free to marker: released range
    std::uintptr_t m_Upper = 0;
    std::uintptr_t m_End = 0; // stack range end, module size
    std::string m_Name;       // allocator, module or label text
    Vimble::U32 m_MinOverhead = 0;
    Vimble::U32 m_MaxOverhead = 0;
    Vimble::U32 m_Number = 0;                // sequence packet: its value; allocations: the block's number
    Vimble::U8 m_EqualFrames = 0;            // call stack: outer frames taken from the stack before
    std::vector<std::uintptr_t> m_CallStack; // innermost first, rebuilt
};

class MemoryLogDecoder
{
public:
    // False, with the reason in Error(), when the log is cut short or holds an unknown packet.
    bool Decode(const std::string& log);

    const MemoryLogHeader& Header() const { return m_Header; }
    const std::vector<MemoryLogPacket>& Packets() const { return m_Packets; }
    const std::string& Error() const { return m_Error; }
    bool HasEnd() const { return m_HasEnd; }

private:
    bool Fail(const std::string& reason);
    bool Read(void* pValue, std::size_t size);
    bool ReadU8(Vimble::U8& value) { return Read(&value, 1); }
    bool ReadU16(Vimble::U16& value) { return Read(&value, 2); }
    bool ReadU32(Vimble::U32& value) { return Read(&value, 4); }
    bool ReadAddress(std::uintptr_t& value);
    bool ReadVarint(Vimble::U32& value);
    bool ReadText(std::string& text);
    bool ReadCallStack(MemoryLogPacket& packet);
    bool Option(Vimble::U32 bit) const { return (m_Header.m_OptionWord >> bit & 1u) != 0; }
    bool ReadPacket(MemoryLogPacket& packet);

    const std::string* m_pLog = nullptr;
    std::size_t m_Position = 0;
    MemoryLogHeader m_Header;
    MemoryLogPacket m_State;
    bool m_TrackingFlags[256] = {};
    Vimble::U32 m_SequenceCounter = 0;
    std::vector<MemoryLogPacket> m_Packets;
    std::string m_Error;
    bool m_HasEnd = false;
};

} // namespace VimbleTest
