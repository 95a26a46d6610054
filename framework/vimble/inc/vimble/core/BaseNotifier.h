// The framework's notifier: a table of events numbered from 0, each with a list
// of sinks (functions with user data, or listener objects). Notify calls every
// sink of one event and ORs their answers. Owners add their events once, in
// their constructor; every operation runs under LockType, which is NullLock in
// the framework (owners serialise their own calls). Sinks may add or remove
// sinks while they are notified (with NullLock or a recursive lock).
#pragma once

#include "vimble/core/Assert.h"
#include "vimble/core/NotifierListener.h"
#include "vimble/thread/NullLock.h"
#include "vimble/thread/ScopedLock.h"

#include <type_traits>
#include <utility>

namespace Vimble
{
// EventSlots chooses the containers: EventSlots::Table<Sink> is a vector of
// sink lists, indexed by event (StaticNotifierSlots, GrowingNotifierSlots).
template <typename Arg, typename EventSlots, typename LockType = NullLock> class BaseNotifier
{
public:
    using SinkFunction = U32 (*)(S32 event, Arg argument, void* userData);
    using Listener = NotifierListener<Arg>;

    // Registers the event, which must not be registered yet. Events are added
    // in order from 0; a later number also registers the ones before it. A
    // full fixed table refuses silently.
    void AddEvent(S32 event);

    // Registers function on the event, or, when it is there already, replaces
    // its user data. A full fixed list refuses silently.
    void AddSink(S32 event, SinkFunction function, void* userData);
    void AddSink(S32 event, Listener& listener);
    // Removes the first sink with this function (or listener); later sinks move up.
    void RemoveSink(S32 event, SinkFunction function);
    void RemoveSink(S32 event, Listener& listener);

    // Calls every sink of the event in list order, a function as
    // function(event, argument, userData), a listener as
    // OnNotify(event, argument); answers the OR of their answers, 0 without sinks.
    U32 Notify(S32 event, Arg argument);

    U32 GetEventCount() const
    {
        Guard guard(m_Lock);
        return m_eventNotifySinks.Size();
    }
    U32 GetSinkCount(S32 event) const;

private:
    struct Sink
    {
        union
        {
            SinkFunction m_Function = nullptr;
            Listener* m_pListener;
        };
        void* m_UserData = nullptr;
        U8 m_IsListener = 0;

        bool Holds(SinkFunction function) const { return !m_IsListener && m_Function == function; }
        bool Holds(const Listener* listener) const { return m_IsListener && m_pListener == listener; }
        bool Holds(const Sink& other) const
        {
            return other.m_IsListener ? Holds(other.m_pListener) : Holds(other.m_Function);
        }
    };

    using EventTable = typename EventSlots::template Table<Sink>;
    using SinkList = std::remove_reference_t<decltype(std::declval<EventTable&>()[0])>;
    using Guard = ScopedLock<LockType>;

    // The event's sink list; null, after a report, for an event never added.
    SinkList* FindSinks(S32 event, U32 line);
    template <typename Callback> static S32 FindSink(const SinkList& sinks, Callback callback);
    template <typename Callback> static void Remove(SinkList& sinks, Callback callback);

    EventTable m_eventNotifySinks;
    mutable LockType m_Lock;
};

template <typename Arg, typename EventSlots, typename LockType>
void BaseNotifier<Arg, EventSlots, LockType>::AddEvent(S32 event)
{
    Guard guard(m_Lock);
    if (event < 0)
    {
        ReportAssert("event >= 0", "", __FILE__, static_cast<U32>(__LINE__), 0);
        return;
    }
    if (!(m_eventNotifySinks.Size() <= static_cast<U32>(event)))
    {
        ReportAssert("m_eventNotifySinks.Size() <= (unsigned)event", "", __FILE__, static_cast<U32>(__LINE__), 0);
        return;
    }
    while (m_eventNotifySinks.Size() <= static_cast<U32>(event))
    {
        const U32 size = m_eventNotifySinks.Size();
        m_eventNotifySinks.PushBack(SinkList());
        if (m_eventNotifySinks.Size() == size)
            return; // full
    }
}

template <typename Arg, typename EventSlots, typename LockType>
void BaseNotifier<Arg, EventSlots, LockType>::AddSink(S32 event, SinkFunction function, void* userData)
{
    Guard guard(m_Lock);
    SinkList* const sinks = FindSinks(event, static_cast<U32>(__LINE__));
    if (sinks == nullptr)
        return;
    if (function == nullptr)
    {
        ReportAssert("function", "A sink needs a function", __FILE__, static_cast<U32>(__LINE__), 0);
        return;
    }
    const S32 index = FindSink(*sinks, function);
    if (index >= 0)
    {
        (*sinks)[static_cast<U32>(index)].m_UserData = userData;
        return;
    }
    Sink sink;
    sink.m_Function = function;
    sink.m_UserData = userData;
    sinks->PushBack(sink);
}

template <typename Arg, typename EventSlots, typename LockType>
void BaseNotifier<Arg, EventSlots, LockType>::AddSink(S32 event, Listener& listener)
{
    Guard guard(m_Lock);
    SinkList* const sinks = FindSinks(event, static_cast<U32>(__LINE__));
    if (sinks == nullptr || FindSink(*sinks, &listener) >= 0)
        return;
    Sink sink;
    sink.m_pListener = &listener;
    sink.m_IsListener = 1;
    sinks->PushBack(sink);
}

template <typename Arg, typename EventSlots, typename LockType>
void BaseNotifier<Arg, EventSlots, LockType>::RemoveSink(S32 event, SinkFunction function)
{
    Guard guard(m_Lock);
    SinkList* const sinks = FindSinks(event, static_cast<U32>(__LINE__));
    if (sinks != nullptr)
        Remove(*sinks, function);
}

template <typename Arg, typename EventSlots, typename LockType>
void BaseNotifier<Arg, EventSlots, LockType>::RemoveSink(S32 event, Listener& listener)
{
    Guard guard(m_Lock);
    SinkList* const sinks = FindSinks(event, static_cast<U32>(__LINE__));
    if (sinks != nullptr)
        Remove(*sinks, &listener);
}

template <typename Arg, typename EventSlots, typename LockType>
U32 BaseNotifier<Arg, EventSlots, LockType>::Notify(S32 event, Arg argument)
{
    Guard guard(m_Lock);
    SinkList* const sinks = FindSinks(event, static_cast<U32>(__LINE__));
    if (sinks == nullptr)
        return 0;
    U32 result = 0;
    // A sink may change the list: the size is read again after each call, and
    // the position moves on only when the sink just called is still there.
    for (U32 i = 0; i < sinks->Size();)
    {
        const Sink sink = (*sinks)[i];
        result |= sink.m_IsListener ? sink.m_pListener->OnNotify(event, argument)
                                    : sink.m_Function(event, argument, sink.m_UserData);
        if (i < sinks->Size() && (*sinks)[i].Holds(sink))
            ++i;
    }
    return result;
}

template <typename Arg, typename EventSlots, typename LockType>
U32 BaseNotifier<Arg, EventSlots, LockType>::GetSinkCount(S32 event) const
{
    Guard guard(m_Lock);
    if (event < 0 || static_cast<U32>(event) >= m_eventNotifySinks.Size())
        return 0;
    return m_eventNotifySinks[static_cast<U32>(event)].Size();
}

template <typename Arg, typename EventSlots, typename LockType>
auto BaseNotifier<Arg, EventSlots, LockType>::FindSinks(S32 event, U32 line) -> SinkList*
{
    // A negative event converts to a number past every table.
    if (!(static_cast<U32>(event) < m_eventNotifySinks.Size()))
    {
        ReportAssert("(unsigned)event < m_eventNotifySinks.Size()", "", __FILE__, line, 0);
        return nullptr;
    }
    return &m_eventNotifySinks[static_cast<U32>(event)];
}

template <typename Arg, typename EventSlots, typename LockType>
template <typename Callback>
S32 BaseNotifier<Arg, EventSlots, LockType>::FindSink(const SinkList& sinks, Callback callback)
{
    for (U32 i = 0; i < sinks.Size(); ++i)
    {
        if (sinks[i].Holds(callback))
            return static_cast<S32>(i);
    }
    return -1;
}

template <typename Arg, typename EventSlots, typename LockType>
template <typename Callback>
void BaseNotifier<Arg, EventSlots, LockType>::Remove(SinkList& sinks, Callback callback)
{
    const S32 index = FindSink(sinks, callback);
    if (index >= 0)
        sinks.Erase(typename SinkList::Iterator(&sinks[static_cast<U32>(index)]), 1);
}
} // namespace Vimble
