// A fixed-size ring of profiler events of one class (tasks, events, races,
// memory, dependencies, warnings). Any thread records without a lock: it
// claims a slot by an atomic increment of the write counter and fills it; the
// slot overwritten last is remembered so a dump can tell that the ring
// wrapped. Created and freed by the event profiler.
#pragma once

#include "vimble/logging/ProfilerEvent.h"

#include <atomic>

namespace Vimble
{
class MemInterface;
}

namespace Vimble::EventProfiler
{
class ProfilerEventCollector
{
public:
    enum Class : U16
    {
        CLASS_TASKS = 0,
        CLASS_EVENTS = 1,
        CLASS_RACES = 2,
        CLASS_MEMORY = 3,
        CLASS_DEPENDENCIES = 4,
        CLASS_WARNING = 5,
        CLASS_COUNT = 6,
    };

    static constexpr const char* Tag = "Vimble::EventProfiler::ProfilerEventCollector";
    static constexpr const char* SlotTag = "Vimble::EventProfiler::Collector";
    static constexpr U32 SlotAlignment = 128;

    // capacity slots (at least 1; a smaller value is reported), cleared.
    ProfilerEventCollector(U32 capacity, Class collectorClass, const char* pName, MemInterface* allocator);
    ~ProfilerEventCollector();
    ProfilerEventCollector(const ProfilerEventCollector&) = delete;
    ProfilerEventCollector& operator=(const ProfilerEventCollector&) = delete;

    // Claims the next slot (write counter modulo capacity), remembers what it
    // held, fills it and answers it.
    ProfilerEvent* Record(U32 threadId, const char* pName, U64 start, U64 param, const char* pFile);
    // Write counter 0, nothing overwritten, every slot empty.
    void Clear();

    // Records since the last Clear.
    U32 GetWriteCount() const { return m_WriteCount.load(std::memory_order_acquire); }
    U32 GetCapacity() const { return m_Capacity; }
    Class GetClass() const { return m_Class; }
    const char* GetName() const { return m_pName; }
    const ProfilerEvent& GetSlot(U32 index) const { return m_pSlots[index % m_Capacity]; }

    // True when the slot overwritten last held an event.
    bool HasWrapped() const { return m_OverwrittenStart.load(std::memory_order_relaxed) != ~U64{0}; }
    // The overwritten event's start, or its end when that is later.
    U64 GetWrappedStart() const;
    // Slots from 0 onward up to the first empty one.
    U32 CountLeadingEvents() const;

private:
    std::atomic<U32> m_WriteCount{0};
    ProfilerEvent* m_pSlots = nullptr;
    // Start and param of the slot contents overwritten last; all ones when
    // nothing was overwritten.
    std::atomic<U64> m_OverwrittenStart{~U64{0}};
    std::atomic<U64> m_OverwrittenParam{~U64{0}};
    U32 m_Capacity;
    Class m_Class;
    const char* m_pName;
};
} // namespace Vimble::EventProfiler
