// The reading side of the framework's streams: typed values, blocks and
// skips, all through the stream's buffer. Values are copied in memory byte
// order; no conversion. Serializers and the engine's stream wrappers read
// through this interface; one thread at a time.
#pragma once

#include "vimble/stream/StreamInterface.h"

#include <cstring>

namespace Vimble
{
class InputStreamInterface : public StreamInterface
{
public:
    // Each answers the bytes obtained: the width, less only at the end of the data.
    U32 Read8(U8& value) { return ReadValue(value); }
    U32 Read16(U16& value) { return ReadValue(value); }
    U32 Read16(WChar& value) { return ReadValue(value); }
    U32 Read32(U32& value) { return ReadValue(value); }
    U32 Read64(U64& value) { return ReadValue(value); }

    // Copies the next size bytes; 0 for size 0 without touching the stream.
    U32 ReadBlock(void* pUserData, U32 size)
    {
        if (size == 0 || !VIMBLE_VERIFY(pUserData))
            return 0;
        return ReadInto(static_cast<U8*>(pUserData), size);
    }

    // Passes over size bytes; 0 for size 0.
    U32 Skip(U32 size)
    {
        if (size == 0)
            return 0;
        return Transfer(size, [](const U8*, U32) {});
    }

private:
    template <class T> U32 ReadValue(T& value) { return ReadInto(reinterpret_cast<U8*>(&value), sizeof(T)); }

    U32 ReadInto(U8* pUserData, U32 size)
    {
        return Transfer(size,
                        [&pUserData](const U8* pBufData, U32 count)
                        {
                            std::memcpy(pUserData, pBufData, count);
                            pUserData += count;
                        });
    }
};
} // namespace Vimble
