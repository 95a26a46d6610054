#include "vimble/encryption/XTea.h"

#include "vimble/core/Assert.h"
#include "vimble/core/System.h"
#include "vimble/memory/MemAlloc.h"
#include "vimble/string/Zar.h"

namespace Vimble
{
namespace
{
constexpr U32 Delta = 0x9E3779B9u;
constexpr U32 Cycles = 32;
// Delta * Cycles, modulo 2^32: where deciphering starts.
constexpr U32 DecipherSum = 0xC6EF3720u;
static_assert(static_cast<U32>(Delta * Cycles) == DecipherSum);
} // namespace

XTea::XTea()
    : Cipher("Xtea", 0)
    , m_Key{0, 0, 0, 0}
{
}

void XTea::EncipherBlock(U32 block[2], const U32 key[KeyWordCount])
{
    U32 v0 = block[0];
    U32 v1 = block[1];
    U32 sum = 0;
    for (U32 cycle = 0; cycle < Cycles; ++cycle)
    {
        v0 += (((v1 << 4) ^ (v1 >> 5)) + v1) ^ (sum + key[sum & 3]);
        sum += Delta;
        v1 += (((v0 << 4) ^ (v0 >> 5)) + v0) ^ (sum + key[(sum >> 11) & 3]);
    }
    block[0] = v0;
    block[1] = v1;
}

void XTea::DecipherBlock(U32 block[2], const U32 key[KeyWordCount])
{
    U32 v0 = block[0];
    U32 v1 = block[1];
    U32 sum = DecipherSum;
    for (U32 cycle = 0; cycle < Cycles; ++cycle)
    {
        v1 -= (((v0 << 4) ^ (v0 >> 5)) + v0) ^ (sum + key[(sum >> 11) & 3]);
        sum -= Delta;
        v0 -= (((v1 << 4) ^ (v1 >> 5)) + v1) ^ (sum + key[sum & 3]);
    }
    block[0] = v0;
    block[1] = v1;
}

void XTea::ForEachBlock(U8* pData, U32 length, void (*cipher)(U32*, const U32*)) const
{
    for (U32 offset = 0; offset + BlockSize <= length; offset += BlockSize)
    {
        U32 block[2];
        MemCopy(block, pData + offset, BlockSize);
        cipher(block, m_Key);
        MemCopy(pData + offset, block, BlockSize);
    }
}

U32 XTea::Encode(const void* pInBuffer, void* pOutBuffer, U32 length)
{
    if (!CheckBuffers(pInBuffer, pOutBuffer) || length == 0)
        return 0;
    const U32 padding = (BlockSize - length % BlockSize) % BlockSize;
    if (!VIMBLE_VERIFY_MSG(length <= ~U32{0} - padding, "The padded length does not fit in 32 bits"))
        return 0;
    U8* const pOut = static_cast<U8*>(pOutBuffer);
    MemCopy(pOut, pInBuffer, length);
    MemZero(pOut + length, padding);
    // The words are copied in and out, so any alignment works; the check
    // keeps callers to the aligned buffers the interface asks for.
    if (!VIMBLE_PTR_ALIGNED(pOut, 4))
        ReportAssert("VIMBLE_PTR_ALIGNED(toEncode, 4)", "", __FILE__, static_cast<U32>(__LINE__), 0);
    ForEachBlock(pOut, length + padding, &EncipherBlock);
    return length + padding;
}

U32 XTea::Decode(const void* pInBuffer, void* pOutBuffer, U32 length)
{
    if (!CheckBuffers(pInBuffer, pOutBuffer) || length == 0)
        return 0;
    if (length % BlockSize != 0)
        ReportAssert("InLenght % (sizeof(U32)*2) == 0",
                     "Not a valid size for TEA to decode. Must be a multiple of 8 bytes.\n", __FILE__,
                     static_cast<U32>(__LINE__), 0);
    U8* const pOut = static_cast<U8*>(pOutBuffer);
    MemCopy(pOut, pInBuffer, length);
    if (!VIMBLE_PTR_ALIGNED(pOut, 4))
        ReportAssert("VIMBLE_PTR_ALIGNED(toDecode, 4)", "", __FILE__, static_cast<U32>(__LINE__), 0);
    ForEachBlock(pOut, length, &DecipherBlock);
    return length;
}

bool XTea::SetKey(const char* pKey)
{
    if (!CheckKey(pKey))
        return false;
    if (Zar::StringLength(pKey) != KeyTextLength)
        return false;
    for (U32 word = 0; word < KeyWordCount; ++word)
    {
        U32 value = 0;
        for (U32 byte = 0; byte < 4; ++byte)
        {
            const U32 widened = static_cast<U32>(static_cast<S32>(static_cast<S8>(pKey[4 * word + byte])));
            value |= widened << (8 * byte);
        }
        m_Key[word] = value;
    }
    return true;
}
} // namespace Vimble
