#include "vimble/core/Endian.h"

#include "vimble/core/Assert.h"
#include "vimble/core/System.h"

#include <cstring>

namespace Vimble::Endian
{
namespace
{
// Reverses the bytes of count values of type Value; the data need not be aligned.
template <typename Value> void SwapValues(U8* data, U32 count)
{
    for (U32 i = 0; i < count; ++i, data += sizeof(Value))
    {
        Value value;
        std::memcpy(&value, data, sizeof value);
        if constexpr (sizeof(Value) == 2)
            Swap16(value);
        else if constexpr (sizeof(Value) == 4)
            Swap32(value);
        else
            Swap64(value);
        std::memcpy(data, &value, sizeof value);
    }
}

struct FormatWalk
{
    U8* pDataToSwap;
    bool failed;
};

// Walks one format up to its end pair; returns the pair after that end pair.
const U32* WalkFormat(FormatWalk& walk, const U32* pDataFormat)
{
    for (; pDataFormat[0] != 0; pDataFormat += 2)
    {
        const U32 count = pDataFormat[0];
        U8*& pDataToSwap = walk.pDataToSwap;
        switch (pDataFormat[1])
        {
        case FormatGroup:
        {
            const U32* after = pDataFormat + 2;
            for (U32 round = 0; round < count && !walk.failed; ++round)
                after = WalkFormat(walk, pDataFormat + 2);
            if (walk.failed)
                return after;
            pDataFormat = after - 2; // the loop steps past the group
            break;
        }
        case FormatSkip:
            pDataToSwap += count;
            break;
        case FormatSwap16:
            VIMBLE_ASSERT_MSG(VIMBLE_PTR_ALIGNED(pDataToSwap, sizeof(U16)), "");
            SwapValues<U16>(pDataToSwap, count);
            pDataToSwap += count * sizeof(U16);
            break;
        case FormatSwap32:
            VIMBLE_ASSERT_MSG(VIMBLE_PTR_ALIGNED(pDataToSwap, sizeof(U32)), "");
            SwapValues<U32>(pDataToSwap, count);
            pDataToSwap += count * sizeof(U32);
            break;
        case FormatSwap64:
            VIMBLE_ASSERT_MSG(VIMBLE_PTR_ALIGNED(pDataToSwap, sizeof(U64)), "");
            SwapValues<U64>(pDataToSwap, count);
            pDataToSwap += count * sizeof(U64);
            break;
        default:
            VIMBLE_REPORT("Invalid pDataFormat");
            walk.failed = true;
            return pDataFormat;
        }
    }
    return pDataFormat + 2;
}
} // namespace

void Swap16(U16& value)
{
    value = static_cast<U16>((value >> 8) | (value << 8));
}

void Swap32(U32& value)
{
    value = (value >> 24) | ((value >> 8) & 0x0000FF00u) | ((value << 8) & 0x00FF0000u) | (value << 24);
}

void Swap64(U64& value)
{
    U32 low = static_cast<U32>(value);
    U32 high = static_cast<U32>(value >> 32);
    Swap32(low);
    Swap32(high);
    value = (static_cast<U64>(low) << 32) | high;
}

void Swap16Array(U16* values, U32 count)
{
    while (count > 0)
        Swap16(values[--count]);
}

void Swap32Array(U32* values, U32 count)
{
    while (count > 0)
        Swap32(values[--count]);
}

U8* SwapByFormat(void* pDataToSwap, const U32* pDataFormat)
{
    VIMBLE_ASSERT(pDataToSwap);
    VIMBLE_ASSERT(pDataFormat);
    if (!pDataToSwap || !pDataFormat)
        return static_cast<U8*>(pDataToSwap);
    FormatWalk walk{static_cast<U8*>(pDataToSwap), false};
    WalkFormat(walk, pDataFormat);
    return walk.pDataToSwap;
}
} // namespace Vimble::Endian
