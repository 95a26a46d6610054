// The writing side of the framework's streams: typed values, blocks, texts
// and runs of one byte, all through the stream's buffer. Values are copied in
// memory byte order. Serializers and the framework's log writers write through
// this interface; one thread at a time.
#pragma once

#include "vimble/stream/StreamInterface.h"
#include "vimble/string/Zar.h"

#include <cstring>

namespace Vimble
{
class OutputStreamInterface : public StreamInterface
{
public:
    // Each answers the bytes accepted.
    U32 Write8(U8 value) { return WriteValue(value); }
    U32 Write16(U16 value) { return WriteValue(value); }
    U32 Write16(WChar value) { return WriteValue(value); }
    U32 Write32(U32 value) { return WriteValue(value); }
    U32 Write64(U64 value) { return WriteValue(value); }

    // Appends size bytes; 0 for size 0 without touching the stream.
    U32 WriteBlock(const void* pUserData, U32 size)
    {
        if (size == 0 || !VIMBLE_VERIFY(pUserData))
            return 0;
        return WriteFrom(static_cast<const U8*>(pUserData), size);
    }

    // The text's bytes (wide: 2 per character) without the terminator.
    U32 WriteText(const char* pString)
    {
        if (!VIMBLE_VERIFY(pString))
            return 0;
        return WriteBlock(pString, Zar::StringLength(pString));
    }
    U32 WriteText(const WChar* pString)
    {
        if (!VIMBLE_VERIFY(pString))
            return 0;
        return WriteBlock(pString, Zar::StringLength(pString) * static_cast<U32>(sizeof(WChar)));
    }

    // Appends count copies of value; 0 for count 0.
    U32 Fill(U8 value, U32 count)
    {
        if (count == 0)
            return 0;
        return Transfer(count, [value](U8* pBufData, U32 run) { std::memset(pBufData, value, run); });
    }

private:
    template <class T> U32 WriteValue(T value) { return WriteFrom(reinterpret_cast<const U8*>(&value), sizeof(T)); }

    U32 WriteFrom(const U8* pUserData, U32 size)
    {
        return Transfer(size,
                        [&pUserData](U8* pBufData, U32 count)
                        {
                            std::memcpy(pBufData, pUserData, count);
                            pUserData += count;
                        });
    }
};
} // namespace Vimble
