// Bit-level stream over a caller's buffer of units T (unsigned, 8 or 16 bits):
// writes values of 1 to sizeof(T)*8 bits, most significant bit first, and reads
// them back after Commit. The stream never owns the buffer; no lock inside.
// The text serializers pack wide text into 6-bit groups with BitStream<U8>.
#pragma once

#include "vimble/core/Assert.h"
#include "vimble/core/Types.h"

#include <bit>
#include <type_traits>

namespace Vimble
{
// The number of set bits of a 32-bit value.
constexpr U32 CountBits(U32 value)
{
    return static_cast<U32>(std::popcount(value));
}

template <class T> class BitStream
{
    static_assert(std::is_unsigned_v<T> && sizeof(T) < sizeof(U32), "units must fit the 32-bit cache with room");

public:
    // Without a buffer every write lacks room and every read lacks bits.
    BitStream() = default;

    // Starts writing at the start of buffer (size units).
    void Init(T* buffer, U32 size)
    {
        if (!VIMBLE_VERIFY(buffer || size == 0))
            size = 0;
        if (!VIMBLE_VERIFY(size <= ms_maxUnits))
            size = ms_maxUnits;
        m_pBuffer = buffer;
        m_size = size;
        m_readOnly = false;
        Rewind(0, 0);
    }

    // Reads the size full units of buffer; every write is refused.
    void InitReadOnly(const T* buffer, U32 size)
    {
        if (!VIMBLE_VERIFY(buffer || size == 0))
            size = 0;
        if (!VIMBLE_VERIFY(size <= ms_maxUnits))
            size = ms_maxUnits;
        // Never written through: every write checks m_readOnly first.
        m_pBuffer = const_cast<T*>(buffer);
        m_size = size;
        m_readOnly = true;
        Rewind(size, size ? ms_unitBits : 0);
    }

    // Appends the low bitCount bits of value. False, with nothing written, when
    // the buffer lacks room or the call is refused.
    bool Write(U32 value, U32 bitCount)
    {
        if (!CheckWritable() || !CheckBitCount(bitCount))
            return false;
        if ((m_size - m_writeIndex) * ms_unitBits - m_currentNbOfbitInCache < bitCount)
            return false;

        // Bits above bitCount would spill into earlier positions of the unit.
        value &= LowMask(bitCount);
        const U32 freeBits = ms_unitBits - m_currentNbOfbitInCache;
        if (bitCount < freeBits)
        {
            m_cache = (m_cache << bitCount) | value;
            m_currentNbOfbitInCache += bitCount;
            return true;
        }
        const U32 restBits = bitCount - freeBits;
        m_cache = (m_cache << freeBits) | (value >> restBits);
        m_currentNbOfbitInCache = ms_unitBits;
        StoreCache();
        m_cache = value & LowMask(restBits);
        m_currentNbOfbitInCache = restBits;
        return true;
    }

    // Stores a partly filled unit, its bits at the top. Needed before reading;
    // a stream is committed once, at its end.
    void Commit()
    {
        if (CheckWritable())
            StoreCache();
    }

    // Extracts the next bitCount bits. False with out = 0 when fewer remain or
    // the call is refused; the read position then stays.
    bool Read(U32& out, U32 bitCount)
    {
        out = 0;
        if (!CheckBitCount(bitCount) ||
            !VIMBLE_VERIFY_MSG(m_currentNbOfbitInCache == 0, "You have to Commit() stream before reading it."))
            return false;
        if (GetRemainingBits() < bitCount)
            return false;

        U32 value = 0;
        for (U32 left = bitCount; left > 0;)
        {
            const U32 bitIndex = m_readIndex.currentBitIndex;
            const U32 take = left < ms_unitBits - bitIndex ? left : ms_unitBits - bitIndex;
            const U32 unit = m_pBuffer[m_readIndex.unit];
            value = (value << take) | ((unit >> (ms_unitBits - bitIndex - take)) & LowMask(take));
            left -= take;
            m_readIndex.currentBitIndex += take;
            if (m_readIndex.currentBitIndex == ms_unitBits)
            {
                ++m_readIndex.unit;
                m_readIndex.currentBitIndex = 0;
            }
        }
        out = value;
        return true;
    }

    // Committed bits not read yet.
    U32 GetRemainingBits() const
    {
        const U32 units = m_writeIndex - m_readIndex.unit;
        if (units == 0)
            return 0;
        return units * ms_unitBits - (ms_unitBits - m_lastUnitBits) - m_readIndex.currentBitIndex;
    }

    // Units stored so far, and how many bits of the last one are valid (0 when
    // none was stored).
    U32 GetStoredSize() const { return m_writeIndex; }
    U32 GetLastUnitBits() const { return m_lastUnitBits; }

private:
    static constexpr U32 ms_unitBits = sizeof(T) * 8;
    // Larger buffers would overflow the 32-bit bit counts.
    static constexpr U32 ms_maxUnits = 0xFFFFFFFFu / ms_unitBits;

    struct ReadIndex
    {
        U32 unit;            // the unit being read
        U32 currentBitIndex; // bits of it already consumed
    };

    static U32 LowMask(U32 bitCount) { return (1u << bitCount) - 1u; }

    static bool CheckBitCount(U32 bitCount)
    {
        // The condition texts are reported as written.
        // clang-format off
        return VIMBLE_VERIFY(bitCount <= sizeof(T)*8) && VIMBLE_VERIFY(bitCount != 0);
        // clang-format on
    }

    bool CheckWritable() const
    {
        if (!m_readOnly)
            return true;
        ReportAssert("m_readOnly == False", "", __FILE__, static_cast<U32>(__LINE__), 0);
        return false;
    }

    void Rewind(U32 writeIndex, U32 lastUnitBits)
    {
        m_cache = 0;
        m_currentNbOfbitInCache = 0;
        m_readIndex = {0, 0};
        m_lastUnitBits = lastUnitBits;
        m_writeIndex = writeIndex;
    }

    // Write checked the room, so a cache with bits has a unit to go to.
    void StoreCache()
    {
        if (m_currentNbOfbitInCache != 0)
        {
            m_pBuffer[m_writeIndex] = static_cast<T>(m_cache << (ms_unitBits - m_currentNbOfbitInCache));
            ++m_writeIndex;
            m_lastUnitBits = m_currentNbOfbitInCache;
            m_currentNbOfbitInCache = 0;
        }
        m_cache = 0;
    }

    T* m_pBuffer = nullptr;
    U32 m_size = 0;                  // in units
    U32 m_cache = 0;                 // bits written, not stored yet (low bits)
    U32 m_currentNbOfbitInCache = 0; // 0 to sizeof(T) * 8
    bool m_readOnly = false;
    ReadIndex m_readIndex = {0, 0};
    U32 m_lastUnitBits = 0; // valid bits of the last stored unit
    U32 m_writeIndex = 0;   // where the next unit is stored
};
} // namespace Vimble
