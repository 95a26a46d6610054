// The first-in first-out ring over an object-policy vector whose size is the
// ring's capacity: writes fill the slots from the write position, wrapping at
// the end, reads take the oldest element. In circular-write mode (the default
// here) a write may overrun the unread elements, and the oldest are dropped.
// Owned by one thread at a time; no lock.
#pragma once

#include "standalone/container/BaseSacVector.h"
#include "vimble/core/Assert.h"

namespace Vimble
{
template <class T, class Interface, class Marker = TagMarker<1>> class SacCircularBuffer
{
public:
    static constexpr const char* File = "framework/vimble/inc/standalone/container/SacCircularBuffer.h";
    static constexpr U32 WrapAssertLine = 424;

    explicit SacCircularBuffer(const char* tag = nullptr)
        : m_Storage(tag)
    {
    }
    SacCircularBuffer(const SacCircularBuffer&) = delete;
    SacCircularBuffer& operator=(const SacCircularBuffer&) = delete;
    ~SacCircularBuffer() { Reset(); }

    // Copies up to n elements of source in; answers how many. Without
    // circular write only the free room is filled and the rest is dropped.
    // A capacity of 0 takes nothing.
    S32 Write(const T* source, S32 n)
    {
        const S32 capacity = GetCapacity();
        if (n <= 0 || capacity == 0)
            return 0;
        Interface::Assert(source != nullptr, "Invalid source");
        if (source == nullptr)
            return 0;
        S32 k = n < capacity ? n : capacity;
        const S32 room = capacity - m_Count;
        if (!m_CircularWrite && k > room)
            k = room;

        const S32 toEnd = capacity - m_WritePos;
        const S32 first = toEnd < k ? toEnd : k;
        CopyIn(source, first);
        if (toEnd < k)
        {
            if (m_CircularWrite)
                ReportAssert("!m_CircularWrite", "", File, WrapAssertLine, 0);
            CopyIn(source + first, k - first);
        }
        if (k > room)
        {
            // The write ran over the oldest elements: the survivors start at
            // the slot the next write will take.
            m_Count = capacity;
            m_ReadPos = m_WritePos;
        }
        else
        {
            m_Count += k;
        }
        return k;
    }

    // False when the element could not be written.
    bool WriteOne(const T* element) { return Write(element, 1) == 1; }

    // Takes the oldest element into out; false when the buffer is empty.
    bool ReadOne(T* out)
    {
        if (m_Count < 1)
            return false;
        Interface::Assert(out != nullptr, "Invalid destination");
        if (out == nullptr)
            return false;
        *out = m_Storage[static_cast<U32>(m_ReadPos)];
        ++m_ReadPos;
        --m_Count;
        if (m_ReadPos == GetCapacity())
            m_ReadPos = 0;
        return true;
    }

    // Copies the oldest elements, at most maximum (all with -1), length and
    // the count, to destination without consuming them; answers how many.
    S32 Peek(T* destination, S32 length, S32 maximum = -1) const
    {
        S32 m = maximum == -1 ? m_Count : maximum;
        if (m > length)
            m = length;
        if (m > m_Count)
            m = m_Count;
        if (m <= 0)
            return 0;
        Interface::Assert(destination != nullptr, "Invalid destination");
        if (destination == nullptr)
            return 0;
        const S32 toEnd = GetCapacity() - m_ReadPos;
        const S32 first = toEnd < m ? toEnd : m;
        for (S32 index = 0; index < first; ++index)
            destination[index] = m_Storage[static_cast<U32>(m_ReadPos + index)];
        for (S32 index = first; index < m; ++index)
            destination[index] = m_Storage[static_cast<U32>(index - first)];
        return m;
    }

    // Empties the ring and gives up its slots: the capacity becomes 0.
    void Reset()
    {
        m_Storage.Clear();
        m_Count = 0;
        m_WritePos = 0;
        m_ReadPos = 0;
    }

    S32 GetCapacity() const { return static_cast<S32>(m_Storage.Size()); }
    // Elements written and not yet read.
    S32 GetCount() const { return m_Count; }
    bool Empty() const { return m_Count == 0; }
    bool Full() const { return m_Count == GetCapacity(); }

    Interface& GetInterface() { return m_Storage.GetInterface(); }
    const char* GetTag() const { return m_Storage.GetTag(); }

protected:
    using Storage = BaseSacVector<T, Interface, Marker, SacObjectElements>;

    SacCircularBuffer(const char* tag, bool circularWrite)
        : m_Storage(tag)
        , m_CircularWrite(circularWrite)
    {
    }

    // The ring's slots; after Reset, resizing them sets the new capacity.
    Storage& GetStorage() { return m_Storage; }

    // The largest capacity the positions can address.
    static constexpr U32 MaxCapacity = 0x7FFFFFFFu;

private:
    // count elements of source to the write position, up to the last slot at most.
    void CopyIn(const T* source, S32 count)
    {
        for (S32 index = 0; index < count; ++index)
            m_Storage[static_cast<U32>(m_WritePos + index)] = source[index];
        m_WritePos = (m_WritePos + count) % GetCapacity();
    }

    Storage m_Storage;
    S32 m_Count = 0;
    S32 m_WritePos = 0;
    S32 m_ReadPos = 0;
    bool m_CircularWrite = true;
};
} // namespace Vimble
