// The framework's circular byte buffer: a SacCircularBuffer of bytes over the
// memory system, its slots tagged "Vimble::CircularBufferItem", whose writes
// fill only the free room. Resize sets the capacity and can keep the unread
// bytes. The decompressing file reader keeps its read-ahead in one. Owned by
// one thread at a time; no lock.
#pragma once

#include "standalone/container/SacCircularBuffer.h"
#include "vimble/container/VimbleDefaultContainerInterface.h"

namespace Vimble
{
class CircularBuffer : public SacCircularBuffer<U8, VimbleDefaultContainerInterface, TagMarker<1>>
{
public:
    // What memory reports show for the scratch block of a keeping Resize.
    static constexpr const char* File = "framework/vimble/inc/vimble/container/CircularBuffer.h";
    static constexpr U32 ScratchAllocLine = 163;
    static constexpr U32 ScratchFreeLine = 175;
    static constexpr const char* ScratchTag = "Vimble::circularbuffer_temp";
    static constexpr const char* StorageTag = "Vimble::CircularBufferItem";

    // Null allocates from the framework's default allocator.
    explicit CircularBuffer(MemInterface* allocator = nullptr);

    // capacity slots. With keepContent the oldest unread bytes that fit stay,
    // in order; otherwise the buffer ends empty. True when the capacity is not
    // 0. When memory runs out the failure is reported, nothing changes and the
    // answer is false.
    bool Resize(U32 capacity, bool keepContent);
};
} // namespace Vimble
