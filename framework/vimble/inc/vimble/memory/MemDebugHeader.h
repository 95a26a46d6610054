// The record the memory debugger (MemDebug) writes in front of every block it
// hands out: its links in the allocator's list of live blocks (or in the free
// queue), a front flag, size, origin, kind and sequence number, and a checksum
// over the fields a stray write would most likely hit. The data follows it
// directly; a back flag follows the data. Only MemDebug writes it, under its lock.
#pragma once

#include "vimble/container/DListNode.h"
#include "vimble/core/Types.h"

namespace Vimble
{
struct MemDebugHeader : public DListNode<1>
{
    static constexpr U32 FRONT_FLAG = 0xB123456B;
    static constexpr U32 BACK_FLAG = 0xE123456E;
    // New data holds FILL_VALUE in its whole words and FILL_BYTE in the rest;
    // the whole words of freed data hold WIPE_VALUE.
    static constexpr U32 FILL_VALUE = 0x7F8AFAFA;
    static constexpr U8 FILL_BYTE = 0xFA;
    static constexpr U32 WIPE_VALUE = 0x7F8EFEFE;

    // Flags: bit 0 live, bits 1-2 the allocation kind, bits 3-7 log2 of the alignment.
    static constexpr U8 FLAG_LIVE = 0x01;
    static constexpr U32 KIND_SHIFT = 1;
    static constexpr U8 KIND_MASK = 0x06;
    static constexpr U32 ALIGNMENT_SHIFT = 3;

    U32 FrontFlag;
    U32 Size;
    // Line and file of the allocation; after a free, of the free.
    U16 Line;
    U8 Flags;
    U8 AllocId;
    const char* pFile;
    U32 SequenceNumber;
    U32 Checksum;

    bool IsLive() const { return (Flags & FLAG_LIVE) != 0; }
    U32 GetKind() const { return (Flags & KIND_MASK) >> KIND_SHIFT; }
    U32 GetAlignment() const { return 1u << (Flags >> ALIGNMENT_SHIFT); }

    U8* GetData() { return reinterpret_cast<U8*>(this + 1); }
    const U8* GetData() const { return reinterpret_cast<const U8*>(this + 1); }
    static MemDebugHeader* FromData(const void* data)
    {
        return reinterpret_cast<MemDebugHeader*>(const_cast<U8*>(static_cast<const U8*>(data))) - 1;
    }

    // NOT (front flag + size x 2 + line x 4 + flags + allocator id), modulo 2^32.
    U32 ComputeChecksum() const { return ~(FrontFlag + Size * 2u + Line * 4u + Flags + AllocId); }
};
} // namespace Vimble
