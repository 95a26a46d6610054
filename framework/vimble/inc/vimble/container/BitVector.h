// Fixed set of maxBits numbered flags kept in 32-bit words; bit n is bit n % 32
// of word n / 32. Used for slot tables such as the thread-local storage's used
// slots. No lock; the owner serialises access.
#pragma once

#include "vimble/core/Assert.h"
#include "vimble/core/Types.h"

#include <bit>

namespace Vimble
{
template <U32 maxBits> class BitVector
{
    static_assert(maxBits >= 1 && maxBits <= 0x7FFFFFFFu, "FindFirstClear answers bit numbers as S32");

public:
    // Out of range: reported, false.
    bool Get(U32 BitNumber) const
    {
        if (!VIMBLE_VERIFY(BitNumber < maxBits))
            return false;
        return (m_words[BitNumber / 32] & Mask(BitNumber)) != 0;
    }

    // Out of range: reported, nothing changes.
    void Set(U32 BitNumber)
    {
        if (!VIMBLE_VERIFY(BitNumber < maxBits))
            return;
        m_words[BitNumber / 32] |= Mask(BitNumber);
    }

    void Clear(U32 BitNumber)
    {
        if (!VIMBLE_VERIFY(BitNumber < maxBits))
            return;
        m_words[BitNumber / 32] &= ~Mask(BitNumber);
    }

    // The lowest clear bit, or -1 when all maxBits are set.
    S32 FindFirstClear() const
    {
        for (U32 word = 0; word < ms_wordCount; ++word)
        {
            const U32 clearBits = ~m_words[word];
            if (clearBits != 0)
            {
                // Bits past maxBits in the last word are never set.
                const U32 bit = word * 32 + static_cast<U32>(std::countr_zero(clearBits));
                return bit < maxBits ? static_cast<S32>(bit) : -1;
            }
        }
        return -1;
    }

private:
    static constexpr U32 ms_wordCount = (maxBits + 31) / 32;

    static U32 Mask(U32 BitNumber) { return 1u << (BitNumber % 32); }

    U32 m_words[ms_wordCount] = {};
};
} // namespace Vimble
