// XTEA, the published 64-bit block cipher with a 128-bit key: 32 cycles, round
// constant 0x9E3779B9. Blocks are two 32-bit words in the machine's byte
// order; Encode pads the data with zero bytes to whole blocks. The key comes
// as a text of 16 characters. An object belongs to one thread at a time.
#pragma once

#include "vimble/encryption/Cipher.h"

namespace Vimble
{
class XTea : public Cipher
{
public:
    static constexpr U32 BlockSize = 8;
    static constexpr U32 KeyTextLength = 16;
    static constexpr U32 KeyWordCount = 4;

    // Name "Xtea", key all zero.
    XTea();

    // Copies the data to pOutBuffer, pads it with zero bytes to the next
    // multiple of BlockSize (pOutBuffer must have room) and enciphers it in
    // place; answers the padded length.
    U32 Encode(const void* pInBuffer, void* pOutBuffer, U32 length) override;
    // Copies the data to pOutBuffer and deciphers its whole blocks in place;
    // answers length. A length that is not a multiple of BlockSize is
    // reported and its last bytes are copied unchanged.
    U32 Decode(const void* pInBuffer, void* pOutBuffer, U32 length) override;
    // Takes a text of exactly KeyTextLength characters: word i is built from
    // characters 4i to 4i + 3, least significant first, each one widened as a
    // signed byte and ORed into place (so a character from 0x80 up also sets
    // every higher bit of its word). Any other length is refused and the key
    // stays as it was.
    bool SetKey(const char* pKey) override;

    const U32* GetKey() const { return m_Key; }

    // One block of two words, in place, with key.
    static void EncipherBlock(U32 block[2], const U32 key[KeyWordCount]);
    static void DecipherBlock(U32 block[2], const U32 key[KeyWordCount]);

private:
    // Applies cipher to every whole block of the length bytes at pData.
    void ForEachBlock(U8* pData, U32 length, void (*cipher)(U32*, const U32*)) const;

    U32 m_Key[KeyWordCount];
};
} // namespace Vimble
