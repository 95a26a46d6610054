#include "vimble/core/Guid.h"

#include "vimble/core/System.h"
#include "vimble/core/Time.h"
#include "vimble/thread/ScopedLock.h"
#include "vimble/thread/SpinLock.h"

#include <cstring>
#include <random>

namespace Vimble
{
namespace
{
// Uniform draw from 0..highest. A generator of its own until the framework's
// Random singleton serves these draws.
U32 DrawUniform(U32 highest)
{
    static SpinLock s_lock;
    static std::mt19937 s_engine(static_cast<U32>(GetPerformanceCounter()) ^ GetCurrentThreadId());
    ScopedLock<SpinLock> guard(s_lock);
    return std::uniform_int_distribution<U32>(0, highest)(s_engine);
}

void StoreLittleEndian(U8* bytes, U64 value, U32 count)
{
    for (U32 i = 0; i < count; ++i)
        bytes[i] = static_cast<U8>(value >> (8 * i));
}
} // namespace

Guid::Guid()
    : m_Value{}
    , m_ClockSequence(0)
    , m_Reserved(0)
{
}

void Guid::Generate()
{
    std::memset(m_Value, 0, sizeof m_Value);
    const U64 time = GetTimeMicroseconds();
    StoreLittleEndian(m_Value + 0, time & 0xFFFFFFFFu, 4);
    StoreLittleEndian(m_Value + 4, (time >> 32) & 0xFFFFu, 2);
    StoreLittleEndian(m_Value + 6, ((time >> 48) & 0x0FFFu) + 0x1000u, 2); // version 1

    if (m_ClockSequence != 0)
        ++m_ClockSequence;
    else
        m_ClockSequence = static_cast<U16>(DrawUniform(65535u));
    m_Value[9] = static_cast<U8>(m_ClockSequence);
    m_Value[8] = static_cast<U8>(((m_ClockSequence >> 8) & 0x3Fu) + 0x80u);

    StoreLittleEndian(m_Value + 10, DrawUniform(65535u), 2);
    StoreLittleEndian(m_Value + 12, DrawUniform(2147483647u), 4);
}

void Guid::GetValue(U8 (&value)[ValueSize]) const
{
    std::memcpy(value, m_Value, sizeof m_Value);
}

void Guid::SetValue(const U8 (&value)[ValueSize])
{
    std::memcpy(m_Value, value, sizeof m_Value);
}
} // namespace Vimble
