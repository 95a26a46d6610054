// Time-based (version 1) globally unique identifier: 16 bytes from the
// microsecond clock, a clock sequence kept in the object and random node
// bytes. GuidText prints one. An object is used by one thread at a time.
#pragma once

#include "vimble/core/Types.h"

namespace Vimble
{
class Guid
{
public:
    static constexpr U32 ValueSize = 16;

    Guid();
    virtual ~Guid() = default;

    // Draws a new value; the clock sequence goes on from the previous one.
    virtual void Generate();

    void GetValue(U8 (&value)[ValueSize]) const;
    // Takes a value made elsewhere (read from a file or a message).
    void SetValue(const U8 (&value)[ValueSize]);
    const U8* GetBytes() const { return m_Value; }
    U16 GetClockSequence() const { return m_ClockSequence; }

    // The next Generate draws a new clock sequence.
    void ResetClockSequence() { m_ClockSequence = 0; }

private:
    U8 m_Value[ValueSize];
    U16 m_ClockSequence; // 0: not yet drawn
    U16 m_Reserved;
};
} // namespace Vimble
