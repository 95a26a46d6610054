#include "vimble/core/BaseNotifier.h"

#include "support/MemorySystemScope.h"
#include "support/RecordingAssertHandler.h"
#include "vimble/core/GrowingNotifierSlots.h"
#include "vimble/core/StaticNotifierSlots.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Vimble::S32;
using Vimble::U32;

// What the sinks saw, in order.
struct Call
{
    char sink;
    S32 event;
    int argument;
    void* userData;
    bool operator==(const Call&) const = default;
};

std::vector<Call> g_Calls;

// Sinks named a to e; each records its call and answers its own bit.
template <char Name, U32 Bits> U32 Record(S32 event, int* argument, void* userData)
{
    g_Calls.push_back({Name, event, argument ? *argument : 0, userData});
    return Bits;
}

// The notifiers of the page marker and of the device manager.
using PairNotifier = Vimble::BaseNotifier<int*, Vimble::StaticNotifierSlots<2, 16>>;
using DeviceNotifier = Vimble::BaseNotifier<int*, Vimble::StaticNotifierSlots<7, 4>>;
using GrowingNotifier = Vimble::BaseNotifier<int*, Vimble::GrowingNotifierSlots>;

class RecordingListener : public Vimble::NotifierListener<int*>
{
public:
    explicit RecordingListener(char name)
        : m_Name(name)
    {
    }
    U32 OnNotify(S32 event, int* argument) override
    {
        g_Calls.push_back({m_Name, event, argument ? *argument : 0, nullptr});
        return 0x100;
    }

private:
    char m_Name;
};

template <typename Notifier> void AddEvents(Notifier& notifier, S32 count)
{
    for (S32 event = 0; event < count; ++event)
        notifier.AddEvent(event);
}

class BaseNotifierTest : public testing::Test
{
protected:
    void SetUp() override { g_Calls.clear(); }
};
} // namespace

TEST_F(BaseNotifierTest, NotifyCallsEverySinkInOrderAndOrsTheirAnswers)
{
    PairNotifier notifier;
    AddEvents(notifier, 2);
    int user = 0;
    notifier.AddSink(1, &Record<'a', 1>, &user);
    notifier.AddSink(1, &Record<'b', 4>, nullptr);
    notifier.AddSink(0, &Record<'c', 2>, nullptr);

    int argument = 42;
    EXPECT_EQ(notifier.Notify(1, &argument), 5u);
    const std::vector<Call> expected = {{'a', 1, 42, &user}, {'b', 1, 42, nullptr}};
    EXPECT_EQ(g_Calls, expected);
}

TEST_F(BaseNotifierTest, AnEventWithoutSinksAnswersZero)
{
    PairNotifier notifier;
    AddEvents(notifier, 2);
    notifier.AddSink(0, &Record<'a', 1>, nullptr);
    EXPECT_EQ(notifier.Notify(1, nullptr), 0u);
    EXPECT_TRUE(g_Calls.empty());
}

TEST_F(BaseNotifierTest, AddingAFunctionAgainReplacesItsUserData)
{
    PairNotifier notifier;
    AddEvents(notifier, 1);
    int first = 0;
    int second = 0;
    notifier.AddSink(0, &Record<'a', 1>, &first);
    notifier.AddSink(0, &Record<'a', 1>, &second);
    EXPECT_EQ(notifier.GetSinkCount(0), 1u);

    notifier.Notify(0, nullptr);
    ASSERT_EQ(g_Calls.size(), 1u);
    EXPECT_EQ(g_Calls[0].userData, &second);
}

TEST_F(BaseNotifierTest, RemoveSinkTakesTheFirstMatchAndKeepsTheOrder)
{
    struct Case
    {
        const char* name;
        PairNotifier::SinkFunction removed;
        const char* called;
    };
    const Case cases[] = {
        {"first", &Record<'a', 1>, "bc"},
        {"middle", &Record<'b', 1>, "ac"},
        {"last", &Record<'c', 1>, "ab"},
        {"not there", &Record<'d', 1>, "abc"},
    };
    for (const Case& c : cases)
    {
        g_Calls.clear();
        PairNotifier notifier;
        AddEvents(notifier, 2);
        notifier.AddSink(0, &Record<'a', 1>, nullptr);
        notifier.AddSink(0, &Record<'b', 1>, nullptr);
        notifier.AddSink(0, &Record<'c', 1>, nullptr);
        notifier.AddSink(1, c.removed, nullptr);
        notifier.RemoveSink(0, c.removed);

        notifier.Notify(0, nullptr);
        std::string called;
        for (const Call& call : g_Calls)
            called += call.sink;
        EXPECT_EQ(called, c.called) << c.name;
        // The same function on the other event stays.
        EXPECT_EQ(notifier.GetSinkCount(1), 1u) << c.name;
    }
}

TEST_F(BaseNotifierTest, ListenerObjectsAreSinksToo)
{
    PairNotifier notifier;
    AddEvents(notifier, 1);
    RecordingListener listener('L');
    notifier.AddSink(0, &Record<'a', 1>, nullptr);
    notifier.AddSink(0, listener);
    notifier.AddSink(0, listener);
    EXPECT_EQ(notifier.GetSinkCount(0), 2u);

    int argument = 7;
    EXPECT_EQ(notifier.Notify(0, &argument), 0x101u);
    const std::vector<Call> expected = {{'a', 0, 7, nullptr}, {'L', 0, 7, nullptr}};
    EXPECT_EQ(g_Calls, expected);

    notifier.RemoveSink(0, listener);
    EXPECT_EQ(notifier.Notify(0, &argument), 1u);
}

TEST_F(BaseNotifierTest, FixedTablesRefuseSilentlyWhenFull)
{
    PairNotifier notifier;
    AddEvents(notifier, 3);
    EXPECT_EQ(notifier.GetEventCount(), 2u);

    // Sixteen sinks per event; a seventeenth is not added.
    notifier.AddSink(0, &Record<'a', 1>, nullptr);
    notifier.AddSink(0, &Record<'a', 2>, nullptr);
    notifier.AddSink(0, &Record<'a', 4>, nullptr);
    notifier.AddSink(0, &Record<'a', 8>, nullptr);
    notifier.AddSink(0, &Record<'b', 0x10>, nullptr);
    notifier.AddSink(0, &Record<'b', 0x20>, nullptr);
    notifier.AddSink(0, &Record<'b', 0x40>, nullptr);
    notifier.AddSink(0, &Record<'b', 0x80>, nullptr);
    notifier.AddSink(0, &Record<'c', 0x100>, nullptr);
    notifier.AddSink(0, &Record<'c', 0x200>, nullptr);
    notifier.AddSink(0, &Record<'c', 0x400>, nullptr);
    notifier.AddSink(0, &Record<'c', 0x800>, nullptr);
    notifier.AddSink(0, &Record<'d', 0x1000>, nullptr);
    notifier.AddSink(0, &Record<'d', 0x2000>, nullptr);
    notifier.AddSink(0, &Record<'d', 0x4000>, nullptr);
    notifier.AddSink(0, &Record<'d', 0x8000>, nullptr);
    notifier.AddSink(0, &Record<'e', 0x10000>, nullptr);
    EXPECT_EQ(notifier.GetSinkCount(0), 16u);
    EXPECT_EQ(notifier.Notify(0, nullptr), 0xFFFFu);
}

TEST_F(BaseNotifierTest, EventsAreAddedInOrderFromZero)
{
    DeviceNotifier notifier;
    notifier.AddEvent(0);
    // A later number registers the ones before it.
    notifier.AddEvent(3);
    EXPECT_EQ(notifier.GetEventCount(), 4u);

    VimbleTest::RecordingAssertHandler recorder;
    notifier.AddEvent(2);
    notifier.AddEvent(-1);
    EXPECT_EQ(notifier.GetEventCount(), 4u);
    ASSERT_EQ(recorder.Count(), 2u);
    EXPECT_EQ(recorder.Records()[0].condition, "m_eventNotifySinks.Size() <= (unsigned)event");
    EXPECT_EQ(recorder.Records()[1].condition, "event >= 0");
}

TEST_F(BaseNotifierTest, AnEventNeverAddedIsReportedAndTouchesNothing)
{
    const S32 unknownEvents[] = {2, 7, -1, 0x7FFFFFFF};
    for (S32 event : unknownEvents)
    {
        PairNotifier notifier;
        AddEvents(notifier, 2);
        notifier.AddSink(1, &Record<'a', 1>, nullptr);

        VimbleTest::RecordingAssertHandler recorder;
        notifier.AddSink(event, &Record<'b', 2>, nullptr);
        notifier.RemoveSink(event, &Record<'a', 1>);
        EXPECT_EQ(notifier.Notify(event, nullptr), 0u) << event;
        ASSERT_EQ(recorder.Count(), 3u) << event;
        for (const VimbleTest::AssertRecord& record : recorder.Records())
            EXPECT_EQ(record.condition, "(unsigned)event < m_eventNotifySinks.Size()") << event;

        EXPECT_EQ(notifier.GetSinkCount(0), 0u);
        EXPECT_EQ(notifier.GetSinkCount(1), 1u);
        EXPECT_EQ(notifier.GetSinkCount(event), 0u);
        EXPECT_TRUE(g_Calls.empty());
    }
}

TEST_F(BaseNotifierTest, ANullFunctionIsNotASink)
{
    PairNotifier notifier;
    AddEvents(notifier, 1);
    VimbleTest::RecordingAssertHandler recorder;
    notifier.AddSink(0, nullptr, nullptr);
    EXPECT_EQ(notifier.GetSinkCount(0), 0u);
    ASSERT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(recorder.Records()[0].condition, "function");
}

namespace
{
PairNotifier* g_Notifier = nullptr;

// Leaves the list while it is being notified.
U32 RemoveItself(S32 event, int*, void*)
{
    g_Calls.push_back({'r', event, 0, nullptr});
    g_Notifier->RemoveSink(event, &RemoveItself);
    return 0x10;
}

// Takes the first sink of the list out.
U32 RemoveFirst(S32 event, int*, void*)
{
    g_Calls.push_back({'f', event, 0, nullptr});
    g_Notifier->RemoveSink(event, &Record<'a', 1>);
    return 0x20;
}
} // namespace

TEST_F(BaseNotifierTest, SinksMayLeaveWhileTheyAreNotified)
{
    struct Case
    {
        const char* name;
        std::vector<PairNotifier::SinkFunction> sinks;
        const char* firstRound;
        const char* secondRound;
    };
    const Case cases[] = {
        {"itself", {&Record<'a', 1>, &RemoveItself, &Record<'b', 2>}, "arb", "ab"},
        {"one before it", {&Record<'a', 1>, &RemoveFirst, &Record<'b', 2>}, "afb", "fb"},
    };
    for (const Case& c : cases)
    {
        g_Calls.clear();
        PairNotifier notifier;
        g_Notifier = &notifier;
        AddEvents(notifier, 1);
        for (PairNotifier::SinkFunction sink : c.sinks)
            notifier.AddSink(0, sink, nullptr);

        std::string rounds[2];
        for (std::string& round : rounds)
        {
            g_Calls.clear();
            notifier.Notify(0, nullptr);
            for (const Call& call : g_Calls)
                round += call.sink;
        }
        EXPECT_EQ(rounds[0], c.firstRound) << c.name;
        EXPECT_EQ(rounds[1], c.secondRound) << c.name;
    }
    g_Notifier = nullptr;
}

TEST_F(BaseNotifierTest, GrowingTablesTakeAnyNumberOfEventsAndSinks)
{
    VimbleTest::MemorySystemScope memory;
    GrowingNotifier notifier;
    AddEvents(notifier, 2);
    int user[20] = {};
    notifier.AddSink(1, &Record<'a', 1>, &user[0]);
    notifier.AddSink(1, &Record<'b', 2>, &user[1]);
    notifier.AddSink(1, &Record<'c', 4>, &user[2]);
    notifier.AddSink(1, &Record<'d', 8>, &user[3]);
    notifier.AddSink(1, &Record<'e', 16>, &user[4]);
    notifier.AddSink(1, &Record<'a', 32>, &user[5]);
    notifier.AddSink(1, &Record<'b', 64>, &user[6]);
    notifier.RemoveSink(1, &Record<'c', 4>);
    EXPECT_EQ(notifier.GetSinkCount(1), 6u);

    int argument = 3;
    EXPECT_EQ(notifier.Notify(1, &argument), 0x7Bu);
    ASSERT_EQ(g_Calls.size(), 6u);
    EXPECT_EQ(g_Calls[2].sink, 'd');
    EXPECT_EQ(g_Calls[2].userData, &user[3]);

    notifier.AddEvent(9);
    EXPECT_EQ(notifier.GetEventCount(), 10u);
}
