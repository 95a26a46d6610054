#include "vimble/thread/Tls.h"

#include "support/RecordingAssertHandler.h"
#include "vimble/core/System.h"
#include "vimble/thread/Event.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <thread>
#include <vector>

using Vimble::LocalStorage;
using Vimble::S32;
using Vimble::Tls;
using Vimble::TlsValue;
using Vimble::U32;
using Vimble::VIMBLE_CFG_TLS_MAX_SLOTS;
using VimbleTest::RecordingAssertHandler;

namespace
{
// Runs body on a thread of its own and waits for that thread to be gone, its
// thread-local values released.
template <typename Body> void RunOnNewThread(Body body)
{
    std::thread thread(body);
    thread.join();
}

// Records the thread ids of the storage events.
struct EventLog
{
    std::vector<U32> m_Created;
    std::vector<U32> m_Released;

    static U32 OnEvent(S32 event, LocalStorage* storage, void* userData)
    {
        auto* const log = static_cast<EventLog*>(userData);
        (event == Tls::EVENT_STORAGE_CREATED ? log->m_Created : log->m_Released).push_back(storage->GetTid());
        return 0;
    }

    void Listen(Tls& tls)
    {
        tls.AddSink(Tls::EVENT_STORAGE_CREATED, &EventLog::OnEvent, this);
        tls.AddSink(Tls::EVENT_STORAGE_RELEASED, &EventLog::OnEvent, this);
    }
};

struct IdList
{
    std::vector<U32> m_Ids;

    void Add(U32 threadId) { m_Ids.push_back(threadId); }
};
} // namespace

TEST(TlsTest, EightSlotsThenVoidIndexAndAFreedSlotIsTheNextOneGiven)
{
    Tls tls;
    for (S32 expected = 0; expected < 8; ++expected)
        EXPECT_EQ(tls.AllocSlot(), expected);
    EXPECT_EQ(tls.AllocSlot(), Tls::VOID_INDEX);

    tls.FreeSlot(5);
    tls.FreeSlot(2);
    EXPECT_EQ(tls.AllocSlot(), 2);
    EXPECT_EQ(tls.AllocSlot(), 5);
    EXPECT_EQ(tls.AllocSlot(), Tls::VOID_INDEX);
}

TEST(TlsTest, ANewSlotReadsZeroOnEveryThreadThatHadUsedItBefore)
{
    Tls tls;
    const U32 slot = static_cast<U32>(tls.AllocSlot());
    tls.SetValue(slot, 41);
    Vimble::Event written;
    Vimble::Event reallocated;
    TlsValue seenByOther = 99;
    std::thread other(
        [&]
        {
            tls.SetValue(slot, 42);
            written.Set();
            reallocated.Wait();
            seenByOther = tls.GetValue(slot);
        });
    written.Wait();
    tls.FreeSlot(slot);
    EXPECT_EQ(tls.AllocSlot(), static_cast<S32>(slot));
    reallocated.Set();
    other.join();

    EXPECT_EQ(tls.GetValue(slot), 0u);
    EXPECT_EQ(seenByOther, 0u);
}

TEST(TlsTest, SlotValuesBelongToTheirThread)
{
    Tls tls;
    const U32 slot = static_cast<U32>(tls.AllocSlot());
    tls.SetValue(slot, 7);
    EXPECT_EQ(tls.AddValue(slot, 5), 12u);
    EXPECT_EQ(tls.AddValue(slot, -20), static_cast<TlsValue>(-8));

    Vimble::Event written;
    Vimble::Event checked;
    U32 otherId = 0;
    std::thread other(
        [&]
        {
            otherId = Vimble::GetCurrentThreadId();
            EXPECT_EQ(tls.GetValue(slot), 0u);
            tls.SetValue(slot, 3);
            written.Set();
            checked.Wait();
        });
    written.Wait();
    TlsValue value = 0;
    EXPECT_TRUE(tls.GetValueOfThread(slot, otherId, value));
    EXPECT_EQ(value, 3u);
    EXPECT_EQ(tls.GetValue(slot), static_cast<TlsValue>(-8));
    checked.Set();
    other.join();

    EXPECT_FALSE(tls.GetValueOfThread(slot, otherId, value));
}

TEST(TlsTest, SlotChecksReportAndChangeNothing)
{
    Tls tls;
    const U32 slot = static_cast<U32>(tls.AllocSlot());
    tls.SetValue(slot, 5);
    RecordingAssertHandler recorder;
    EXPECT_EQ(tls.GetValue(VIMBLE_CFG_TLS_MAX_SLOTS), 0u);
    tls.SetValue(VIMBLE_CFG_TLS_MAX_SLOTS, 1);
    EXPECT_EQ(tls.AddValue(9, 1), 0u);
    tls.FreeSlot(VIMBLE_CFG_TLS_MAX_SLOTS);
    tls.FreeSlot(slot + 1);
    EXPECT_EQ(recorder.Conditions(),
              (std::vector<std::string>{"Index < VIMBLE_CFG_TLS_MAX_SLOTS", "Index < VIMBLE_CFG_TLS_MAX_SLOTS",
                                        "Index < VIMBLE_CFG_TLS_MAX_SLOTS", "Index < VIMBLE_CFG_TLS_MAX_SLOTS",
                                        "m_usedSlots.Get(Index)"}));
    EXPECT_EQ(tls.GetValue(slot), 5u);
    EXPECT_EQ(tls.AllocSlot(), static_cast<S32>(slot + 1));
}

TEST(TlsTest, RecordsAreListedInThreadIdOrder)
{
    Tls tls;
    constexpr U32 THREADS = 40;
    Vimble::Event release;
    std::vector<Vimble::Event> ready(THREADS);
    std::vector<std::thread> threads;
    for (U32 i = 0; i < THREADS; ++i)
    {
        threads.emplace_back(
            [&, i]
            {
                tls.GetLocalStorage();
                ready[i].Set();
                release.Wait();
            });
    }
    for (Vimble::Event& event : ready)
        event.Wait();

    IdList visited;
    EXPECT_EQ(tls.ForEachThreadId(Tls::ThreadIdVisitor(&visited, &IdList::Add)), THREADS);
    const std::vector<U32>& listed = visited.m_Ids;
    U32 id = 0;
    for (U32 n = 0; tls.GetThreadId(n, id); ++n)
        EXPECT_EQ(id, listed.at(n));
    ASSERT_EQ(listed.size(), THREADS);
    EXPECT_TRUE(std::is_sorted(listed.begin(), listed.end()));
    EXPECT_FALSE(tls.GetThreadId(THREADS, id));

    release.Set();
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(tls.GetStorageCount(), 0u);
}

TEST(TlsTest, ThreadsOneAfterAnotherNeverInheritSlotsAndGiveTheirRecordBack)
{
    Tls tls;
    EventLog log;
    log.Listen(tls);
    const U32 slot = static_cast<U32>(tls.AllocSlot());
    std::vector<U32> ids;
    for (U32 i = 0; i < 300; ++i)
    {
        RunOnNewThread(
            [&]
            {
                EXPECT_EQ(tls.GetValue(slot), 0u) << "thread " << i;
                tls.SetValue(slot, i + 1);
                ids.push_back(Vimble::GetCurrentThreadId());
            });
        ASSERT_EQ(tls.GetStorageCount(), 0u) << "thread " << i;
    }
    EXPECT_EQ(tls.GetFreeRecordCount(), Tls::POOL_SIZE);
    EXPECT_EQ(log.m_Created, ids);
    EXPECT_EQ(log.m_Released, ids);
}

TEST(TlsTest, WhenEveryPoolRecordIsHeldByALiveThreadTheNextThreadGetsNone)
{
    Tls tls;
    const U32 slot = static_cast<U32>(tls.AllocSlot());
    tls.GetLocalStorage();
    Vimble::Event release;
    std::vector<std::unique_ptr<Vimble::Event>> ready;
    std::vector<std::thread> holders;
    for (U32 i = 1; i < Tls::POOL_SIZE; ++i)
    {
        ready.push_back(std::make_unique<Vimble::Event>());
        holders.emplace_back(
            [&, event = ready.back().get()]
            {
                tls.GetLocalStorage();
                event->Set();
                release.Wait();
            });
    }
    for (const auto& event : ready)
        event->Wait();
    ASSERT_EQ(tls.GetFreeRecordCount(), 0u);

    RunOnNewThread(
        [&]
        {
            RecordingAssertHandler recorder;
            EXPECT_EQ(tls.GetLocalStorage(), nullptr);
            tls.SetValue(slot, 1);
            EXPECT_EQ(tls.GetValue(slot), 0u);
            EXPECT_EQ(recorder.Conditions(),
                      (std::vector<std::string>{"pResult", "pResult", "VIMBLE_GOBJ(Tls).GetLocalStorage()", "pResult",
                                                "VIMBLE_GOBJ(Tls).GetLocalStorage()"}));
        });

    release.Set();
    for (std::thread& holder : holders)
        holder.join();
    EXPECT_EQ(tls.GetFreeRecordCount(), Tls::POOL_SIZE - 1);
    RunOnNewThread([&] { EXPECT_NE(tls.GetLocalStorage(), nullptr); });
}

TEST(TlsTest, AttachTakesOverTheValuesOfTheThreadsPoolRecordWithoutAnEvent)
{
    Tls tls;
    EventLog log;
    log.Listen(tls);
    const U32 slot = static_cast<U32>(tls.AllocSlot());
    tls.SetValue(slot, 77);
    ASSERT_EQ(tls.GetFreeRecordCount(), Tls::POOL_SIZE - 1);

    LocalStorage own;
    own.SetTid(Vimble::GetCurrentThreadId());
    tls.Attach(own);
    EXPECT_EQ(tls.GetLocalStorage(), &own);
    EXPECT_EQ(own.GetValue(slot), 77u);
    EXPECT_EQ(tls.GetFreeRecordCount(), Tls::POOL_SIZE);
    EXPECT_EQ(tls.GetStorageCount(), 1u);

    tls.Detach(own.GetTid());
    EXPECT_EQ(tls.GetStorageCount(), 0u);
    const U32 id = Vimble::GetCurrentThreadId();
    EXPECT_EQ(log.m_Created, std::vector<U32>{id});
    EXPECT_EQ(log.m_Released, std::vector<U32>{id});

    // Detached, the thread starts over with a pool record.
    EXPECT_NE(tls.GetLocalStorage(), &own);
    EXPECT_EQ(tls.GetValue(slot), 0u);
}

TEST(TlsTest, AttachingWithoutAPoolRecordRaisesTheCreatedEvent)
{
    Tls tls;
    EventLog log;
    log.Listen(tls);
    LocalStorage own;
    own.SetTid(Vimble::GetCurrentThreadId());
    tls.Attach(own);
    EXPECT_EQ(tls.GetLocalStorage(), &own);
    EXPECT_EQ(log.m_Created, std::vector<U32>{own.GetTid()});
    tls.Detach(own.GetTid());
}
