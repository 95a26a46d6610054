// What the event profiler's dump tells about the machine: the processor
// frequency and the names of the process's threads, kept in a fixed buffer of
// entries (a 32-bit thread id, then the zero-terminated name). Names that do
// not fit are dropped and counted. Any thread may add a name; the buffer has
// its own lock.
#pragma once

#include "vimble/thread/SpinLock.h"

namespace Vimble
{
class MemInterface;
}

namespace Vimble::EventProfiler
{
class HardwareInfo
{
public:
    static constexpr const char* BufferTag = "Vimble::ThreadNameBuffer";

    // A zero-filled buffer of bufferSize bytes.
    HardwareInfo(U32 bufferSize, MemInterface* allocator);
    ~HardwareInfo();
    HardwareInfo(const HardwareInfo&) = delete;
    HardwareInfo& operator=(const HardwareInfo&) = delete;

    // Appends an entry; false, and its size added to the lost bytes, when
    // write offset + name length + 5 would reach the buffer size. A null name
    // is stored empty.
    bool AddThreadName(const char* pName, U32 threadId);

    // Calls visit(thread id, name) for every entry, in buffer order.
    template <class Visit> void ForEachEntry(Visit&& visit) const;

    U32 GetBufferSize() const { return m_BufferSize; }
    U32 GetEntryCount() const;
    U32 GetLostBytes() const;
    U64 GetFrequency() const { return m_Frequency; }
    void SetFrequency(U64 frequency) { m_Frequency = frequency; }

private:
    static constexpr U32 IdSize = 4;

    U32 m_BufferSize;
    U32 m_WriteOffset = 0;
    U32 m_EntryCount = 0;
    U32 m_LostBytes = 0;
    char* m_pThreadBuffer = nullptr;
    // Hertz.
    U64 m_Frequency = 0;
    mutable SpinLock m_Lock;
};

template <class Visit> void HardwareInfo::ForEachEntry(Visit&& visit) const
{
    m_Lock.Lock();
    for (U32 offset = 0; offset < m_WriteOffset;)
    {
        U32 threadId = 0;
        for (U32 i = 0; i < IdSize; ++i)
            threadId |= static_cast<U32>(static_cast<U8>(m_pThreadBuffer[offset + i])) << (8 * i);
        const char* const pName = m_pThreadBuffer + offset + IdSize;
        visit(threadId, pName);
        while (m_pThreadBuffer[offset + IdSize] != '\0')
            ++offset;
        offset += IdSize + 1;
    }
    m_Lock.Unlock();
}
} // namespace Vimble::EventProfiler
