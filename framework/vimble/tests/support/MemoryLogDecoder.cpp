#include "support/MemoryLogDecoder.h"

#include <algorithm>
#include <cstring>

namespace VimbleTest
{
namespace
{
using Vimble::U16;
using Vimble::U32;
using Vimble::U8;

// Bits of the header's option word.
enum OptionBit : U32
{
    OPTION_TIME = 0,
    OPTION_THREAD = 1,
    OPTION_OVERHEAD = 2,
    OPTION_SPARE = 3,
    OPTION_OWNER = 4,
    OPTION_TAG = 5,
    OPTION_TYPE = 6,
    OPTION_FILE = 7,
    OPTION_CALL_STACKS = 8,
    OPTION_NEVER_WRITTEN = 9,
    OPTION_VERSION = 10,
    OPTION_MIN_OVERHEAD = 11,
    OPTION_MAX_OVERHEAD = 12,
    OPTION_TRACKING = 13,
};

enum Flag : U16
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

constexpr std::size_t HeaderSize = 32;
} // namespace

bool MemoryLogDecoder::Fail(const std::string& reason)
{
    m_Error = reason + " at byte " + std::to_string(m_Position);
    return false;
}

bool MemoryLogDecoder::Read(void* pValue, std::size_t size)
{
    if (m_pLog->size() - m_Position < size)
        return false;
    std::memcpy(pValue, m_pLog->data() + m_Position, size);
    m_Position += size;
    return true;
}

bool MemoryLogDecoder::ReadAddress(std::uintptr_t& value)
{
    if (m_Header.m_AddressWidth == 64)
    {
        Vimble::U64 wide = 0;
        if (!Read(&wide, 8))
            return false;
        value = static_cast<std::uintptr_t>(wide);
        return true;
    }
    U32 narrow = 0;
    if (!ReadU32(narrow))
        return false;
    value = narrow;
    return true;
}

bool MemoryLogDecoder::ReadVarint(U32& value)
{
    if ((m_Header.m_Flags & 0x04) == 0)
        return ReadU32(value);
    value = 0;
    for (U32 shift = 0; shift < 35; shift += 7)
    {
        U8 byte = 0;
        if (!ReadU8(byte))
            return false;
        value |= static_cast<U32>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0)
            return true;
    }
    return false;
}

bool MemoryLogDecoder::ReadText(std::string& text)
{
    U8 length = 0;
    if (!ReadU8(length) || length > 32 || m_pLog->size() - m_Position < length)
        return false;
    text.assign(m_pLog->data() + m_Position, length);
    m_Position += length;
    return true;
}

bool MemoryLogDecoder::ReadCallStack(MemoryLogPacket& packet)
{
    U8 equal = 0;
    if (!ReadU8(equal))
        return false;
    std::vector<std::uintptr_t> frames;
    for (;;)
    {
        std::uintptr_t frame = 0;
        if (!ReadAddress(frame))
            return false;
        if (frame == 0)
            break;
        frames.push_back(frame);
    }
    const std::vector<std::uintptr_t>& previous = m_State.m_CallStack;
    if (equal > previous.size())
        return false;
    frames.insert(frames.end(), previous.end() - equal, previous.end());
    m_State.m_CallStack = frames;
    packet.m_EqualFrames = equal;
    return true;
}

bool MemoryLogDecoder::Decode(const std::string& log)
{
    m_pLog = &log;
    m_Position = 0;
    m_Packets.clear();
    m_State = MemoryLogPacket{};
    std::fill(std::begin(m_TrackingFlags), std::end(m_TrackingFlags), false);
    m_SequenceCounter = 0;
    m_HasEnd = false;

    if (log.size() < HeaderSize)
        return Fail("no header");
    m_Header.m_Magic = log.substr(0, 16);
    m_Position = 16;
    ReadU8(m_Header.m_Format);
    ReadU8(m_Header.m_Flags);
    ReadU8(m_Header.m_AddressWidth);
    ReadU32(m_Header.m_TimeStamp);
    ReadU8(m_Header.m_CallStackDepth);
    m_Position += 2;
    ReadU16(m_Header.m_OptionWord);
    m_Position = HeaderSize;

    while (m_Position < log.size())
    {
        MemoryLogPacket packet;
        packet.m_Offset = m_Position;
        if (!ReadPacket(packet))
            return m_Error.empty() ? Fail("packet cut short") : false;
        packet.m_ByteCount = m_Position - packet.m_Offset;
        m_Packets.push_back(packet);
        if (packet.m_Kind == 0xBB)
        {
            m_HasEnd = true;
            if (m_Position != log.size())
                return Fail("bytes after the end");
        }
    }
    return true;
}

bool MemoryLogDecoder::ReadPacket(MemoryLogPacket& packet)
{
    U8 kind = 0;
    ReadU8(kind);
    packet.m_Kind = kind;
    const bool flagged = kind != 2 && kind != 14 && kind != 15 && kind != 0xBB;
    U16 flags = 0;
    if (flagged && !ReadU16(flags))
        return false;
    packet.m_Flags = flags;
    MemoryLogPacket& state = m_State;
    bool ok = true;
    U8 ownAllocatorId = 0;
    bool hasOwnAllocatorId = false;

    // Each value follows when its flag says so, in packet order.
    const auto varint = [&](U16 flag, U32& value) { return (flags & flag) == 0 || ReadVarint(value); };
    const auto u16 = [&](U16 flag, U16& value) { return (flags & flag) == 0 || ReadU16(value); };
    const auto text = [&](U16 flag, std::string& value) { return (flags & flag) == 0 || ReadText(value); };
    const auto common = [&] { return varint(FLAG_TIME, state.m_Time) && varint(FLAG_THREAD, state.m_ThreadId); };
    const auto allocator = [&] { return (flags & FLAG_ALLOCATOR) == 0 || ReadU8(state.m_AllocatorId); };
    const auto fileAndLine = [&]
    {
        U16 line = static_cast<U16>(state.m_Line);
        const bool read = text(FLAG_FILE, state.m_File) && u16(FLAG_LINE, line);
        state.m_Line = line;
        return read;
    };
    // A flag once written as set stays remembered as set, as the writer remembers it.
    bool trackingFlag = false;
    bool trackingWritten = false;
    const auto tracking = [&](U8 id)
    {
        trackingFlag = m_TrackingFlags[id];
        if ((flags & FLAG_TRACKING) == 0)
            return true;
        U32 value = 0;
        if ((m_Header.m_Flags & 0x04) != 0)
        {
            if (!ReadVarint(value))
                return false;
        }
        else
        {
            U8 byte = 0;
            if (!ReadU8(byte))
                return false;
            value = byte;
        }
        trackingFlag = value != 0;
        trackingWritten = true;
        m_TrackingFlags[id] = m_TrackingFlags[id] || trackingFlag;
        return true;
    };
    const auto callStack = [&] { return !Option(OPTION_CALL_STACKS) || ReadCallStack(packet); };
    const auto sizes = [&]
    {
        return varint(FLAG_SIZE, state.m_Size) && u16(FLAG_OVERHEAD, state.m_Overhead) &&
               u16(FLAG_SPARE, state.m_Spare) && allocator();
    };

    switch (kind)
    {
    case 3:
    case 4:
    case 5:
        ok = common() && ReadAddress(packet.m_Pointer) && sizes() &&
             (!Option(OPTION_OWNER) || ReadAddress(packet.m_Owner)) && text(FLAG_TAG, state.m_Tag) &&
             text(FLAG_TYPE, state.m_Type) && fileAndLine() && tracking(state.m_AllocatorId) && callStack();
        packet.m_Number = m_SequenceCounter++;
        break;
    case 11:
        ok = common() && ReadAddress(packet.m_Pointer) && sizes() && fileAndLine() && tracking(state.m_AllocatorId) &&
             callStack() && ReadAddress(packet.m_OldPointer);
        packet.m_Number = m_SequenceCounter++;
        break;
    case 6:
    case 7:
    case 8:
        ok = common() && ReadAddress(packet.m_Pointer) && fileAndLine() && callStack() &&
             varint(FLAG_NEVER_WRITTEN, state.m_NeverWritten);
        break;
    case 12:
    case 13:
        ok = common() && ReadAddress(packet.m_Pointer) && allocator() && fileAndLine() &&
             (kind == 12 || tracking(state.m_AllocatorId));
        break;
    case 16:
        ok = common() && ReadAddress(packet.m_Pointer) && ReadAddress(packet.m_Lower) && ReadAddress(packet.m_Upper) &&
             allocator() && fileAndLine() && tracking(state.m_AllocatorId);
        break;
    case 9:
        ok = common() && ReadAddress(packet.m_Pointer) && sizes();
        break;
    case 10:
        ok = common() && ReadAddress(packet.m_Pointer);
        break;
    // The id of these two is always written and is no part of the values compared.
    case 1:
        hasOwnAllocatorId = true;
        ok = common() && ReadU8(ownAllocatorId) && ReadText(packet.m_Name) && text(FLAG_VERSION, state.m_Version) &&
             (!Option(OPTION_MIN_OVERHEAD) || ReadU32(packet.m_MinOverhead)) &&
             (!Option(OPTION_MAX_OVERHEAD) || ReadU32(packet.m_MaxOverhead));
        break;
    case 34:
        hasOwnAllocatorId = true;
        ok = common() && ReadU8(ownAllocatorId) && ReadAddress(packet.m_Pointer) && ReadAddress(packet.m_End);
        break;
    case 32:
        ok = common() && text(FLAG_CONTEXT, state.m_Context);
        break;
    case 33:
        ok = common();
        break;
    case 2:
        ok = ReadText(packet.m_Name);
        break;
    case 14:
        ok = ReadAddress(packet.m_Pointer) && ReadAddress(packet.m_End) && ReadText(packet.m_Name);
        break;
    case 15:
        ok = ReadU32(packet.m_Number);
        m_SequenceCounter = packet.m_Number;
        break;
    case 0xBB:
        break;
    default:
        return Fail("unknown packet " + std::to_string(kind));
    }
    if (!ok)
        return false;

    // The packet shows the reader's whole state, and its own values.
    MemoryLogPacket own = packet;
    packet = state;
    packet.m_Kind = own.m_Kind;
    packet.m_Flags = own.m_Flags;
    packet.m_Offset = own.m_Offset;
    packet.m_Pointer = own.m_Pointer;
    packet.m_OldPointer = own.m_OldPointer;
    packet.m_Owner = own.m_Owner;
    packet.m_Lower = own.m_Lower;
    packet.m_Upper = own.m_Upper;
    packet.m_End = own.m_End;
    packet.m_Name = own.m_Name;
    packet.m_MinOverhead = own.m_MinOverhead;
    packet.m_MaxOverhead = own.m_MaxOverhead;
    packet.m_Number = own.m_Number;
    packet.m_EqualFrames = own.m_EqualFrames;
    packet.m_TrackingFlag = trackingWritten ? trackingFlag : m_TrackingFlags[state.m_AllocatorId];
    if (hasOwnAllocatorId)
        packet.m_AllocatorId = ownAllocatorId;
    return true;
}
} // namespace VimbleTest
