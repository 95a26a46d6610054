#include "vimble/core/Console.h"

#include "support/ConsoleCapture.h"
#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace
{
using Vimble::U32;
using VimbleTest::ConsoleCapture;

// Callbacks that record, in one shared log, which of them ran.
struct Tagged
{
    std::string* m_Log;
    char m_Tag;
    U32 Print(U32, const char*)
    {
        *m_Log += m_Tag;
        return 0;
    }
    Vimble::PrintCallback Callback() { return Vimble::PrintCallback(this, &Tagged::Print); }
};

void VPrintOnWarning(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    Vimble::ConsoleVPrintf(Vimble::Channel::Warning, format, args);
    va_end(args);
}

std::string AddressText(const void* address)
{
    char text[16];
    std::snprintf(text, sizeof text, "%08X", static_cast<U32>(reinterpret_cast<std::uintptr_t>(address)));
    return text;
}
} // namespace

TEST(ConsoleTest, PrintReachesEveryCallbackInRegistrationOrder)
{
    std::string log;
    Tagged first{&log, 'a'};
    Tagged second{&log, 'b'};
    ASSERT_TRUE(Vimble::AddPrintCallback(first.Callback()));
    ASSERT_TRUE(Vimble::AddPrintCallback(second.Callback()));

    Vimble::ConsolePrint(Vimble::Channel::Error, "x");
    EXPECT_EQ(log, "ab");

    EXPECT_TRUE(Vimble::RemovePrintCallback(first.Callback()));
    Vimble::ConsolePrint(Vimble::Channel::Error, "x");
    EXPECT_EQ(log, "abb");
    EXPECT_TRUE(Vimble::RemovePrintCallback(second.Callback()));
}

TEST(ConsoleTest, PrintfFormatsAndKeepsTheChannel)
{
    ConsoleCapture capture;
    Vimble::ConsolePrintf(0x2000008, "[Vimble::Thread] ERROR: %s %d\n", "code", -3);
    Vimble::ConsolePrintf("%6.2v3f", std::array<float, 3>{1, 2, 3}.data());
    VPrintOnWarning("%05d", -42);
    Vimble::ConsolePrint("plain");

    ASSERT_EQ(capture.Lines().size(), 4u);
    EXPECT_EQ(capture.Lines()[0].m_Channel, 0x2000008u);
    EXPECT_EQ(capture.Lines()[0].m_Text, "[Vimble::Thread] ERROR: code -3\n");
    EXPECT_EQ(capture.Lines()[1].m_Channel, Vimble::Channel::Info);
    EXPECT_EQ(capture.Lines()[1].m_Text, "  1.00   2.00   3.00");
    EXPECT_EQ(capture.Lines()[2].m_Channel, Vimble::Channel::Warning);
    EXPECT_EQ(capture.Lines()[2].m_Text, "-0042");
    EXPECT_EQ(capture.Lines()[3].m_Channel, Vimble::Channel::Info);
    EXPECT_EQ(capture.Lines()[3].m_Text, "plain");
}

TEST(ConsoleTest, LongMessageIsCutToTheConsoleBuffer)
{
    ConsoleCapture capture;
    std::string message(2000, 'm');
    message[1022] = 'L';
    message[1023] = 'X';
    Vimble::ConsolePrintf(Vimble::Channel::Info, "%s", message.c_str());

    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].m_Text, message.substr(0, 1023));
}

TEST(ConsoleTest, SixteenthCallbackIsRefusedUntilOneIsRemoved)
{
    // The default callback is entry 0, so 15 more fill the list.
    std::string log;
    std::vector<Tagged> extra(16, Tagged{&log, 'x'});
    for (U32 i = 0; i < 15; ++i)
        ASSERT_TRUE(Vimble::AddPrintCallback(extra[i].Callback())) << "callback " << i;

    EXPECT_FALSE(Vimble::AddPrintCallback(extra[15].Callback()));
    EXPECT_TRUE(Vimble::RemovePrintCallback(extra[7].Callback()));
    EXPECT_TRUE(Vimble::AddPrintCallback(extra[15].Callback()));

    Vimble::ConsolePrint("count");
    EXPECT_EQ(log.size(), 15u);

    for (U32 i = 0; i < 16; ++i)
    {
        if (i == 7)
            continue;
        EXPECT_TRUE(Vimble::RemovePrintCallback(extra[i].Callback())) << "callback " << i;
    }
}

TEST(ConsoleTest, RemovingAnUnknownCallbackAnswersFalse)
{
    std::string log;
    Tagged tagged{&log, 't'};
    EXPECT_FALSE(Vimble::RemovePrintCallback(tagged.Callback()));

    ASSERT_TRUE(Vimble::AddPrintCallback(tagged.Callback()));
    EXPECT_TRUE(Vimble::RemovePrintCallback(tagged.Callback()));
    EXPECT_FALSE(Vimble::RemovePrintCallback(tagged.Callback()));
}

TEST(ConsoleTest, APlainFunctionIsWrappedInAFunctor)
{
    static std::string s_Log;
    const Vimble::PrintCallback::Function print = [](U32 channel, const char* text) -> U32
    {
        s_Log += text;
        return channel;
    };
    s_Log.clear();
    ASSERT_TRUE(Vimble::AddPrintCallback(print));
    Vimble::ConsolePrint("plain");
    EXPECT_TRUE(Vimble::RemovePrintCallback(print));
    Vimble::ConsolePrint("gone");
    EXPECT_EQ(s_Log, "plain");
}

TEST(ConsoleTest, AnEmptyCallbackIsRefused)
{
    VimbleTest::RecordingAssertHandler recorder;
    EXPECT_FALSE(Vimble::AddPrintCallback(Vimble::PrintCallback()));
    ASSERT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(recorder.Records()[0].condition, "callback.IsBound()");
    Vimble::ConsolePrint("still printable");
    EXPECT_EQ(recorder.Count(), 1u);
}

TEST(ConsoleTest, HexDumpOfThreeBytesAcrossALineEnd)
{
    alignas(16) unsigned char data[32] = {};
    data[14] = 'A';
    data[15] = 0x00;
    data[16] = 0x7F;

    ConsoleCapture capture;
    Vimble::ConsoleHexDump(Vimble::Channel::Info, data + 14, 3);

    ASSERT_EQ(capture.Lines().size(), 2u);
    EXPECT_EQ(capture.Lines()[0].m_Text,
              AddressText(data) + ": " + std::string(43, ' ') + "41 00  " + std::string(14, ' ') + "A.\n");
    EXPECT_EQ(capture.Lines()[1].m_Text,
              AddressText(data + 16) + ": 7F" + std::string(48, ' ') + "." + std::string(15, ' ') + "\n");
}

TEST(ConsoleTest, HexDumpOfAFullLine)
{
    alignas(16) const unsigned char data[16] = {'H',  'i',  ' ',  '~',  0x1F, 0x7F, 0x80, 0x90,
                                                0x91, 0x92, 0x93, 0x9F, 0xA0, 0xE9, 0xFF, '0'};
    ConsoleCapture capture;
    Vimble::ConsoleHexDump(Vimble::Channel::Error, data, sizeof data);

    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].m_Channel, Vimble::Channel::Error);
    EXPECT_EQ(capture.Lines()[0].m_Text, AddressText(data) + ": 48 69 20 7E 1F 7F 80 90  91 92 93 9F A0 E9 FF 30  "
                                                             "Hi ~....\x91\x92..\xA0\xE9\xFF"
                                                             "0\n");
}

TEST(ConsoleTest, HexDumpOfNothingPrintsNothing)
{
    const char data[] = "x";
    ConsoleCapture capture;
    Vimble::ConsoleHexDump(Vimble::Channel::Info, nullptr, 4);
    Vimble::ConsoleHexDump(Vimble::Channel::Info, data, 0);
    EXPECT_TRUE(capture.Lines().empty());
}

TEST(ConsoleTest, ChannelMask)
{
    struct Case
    {
        U32 m_Channel;
        bool m_Enabled;
    };
    const Case cases[] = {{1, true},         {2, false},         {4, true},           {8, true},
                          {16, false},       {32, true},         {0x40, false},       {0x2000010, true},
                          {0x2000000, true}, {0xFF000000, true}, {0x00FFFFD2, false}, {0, false}};
    for (const Case& c : cases)
        EXPECT_EQ(Vimble::Trace::IsChannelEnabled(c.m_Channel), c.m_Enabled) << std::hex << c.m_Channel;
}

TEST(ConsoleTest, PrintOnceAnswersTrueOncePerFlag)
{
    Vimble::U8 flag = 0;
    EXPECT_TRUE(Vimble::PrintOnce(Vimble::Channel::Warning, flag));
    EXPECT_FALSE(Vimble::PrintOnce(Vimble::Channel::Warning, flag));

    Vimble::U8 disabledFlag = 0;
    EXPECT_FALSE(Vimble::PrintOnce(Vimble::Channel::Critical, disabledFlag));
    EXPECT_EQ(disabledFlag, 0);
}

TEST(ConsoleTest, DefaultCallbackAnswersTheChannelName)
{
    EXPECT_EQ(Vimble::DefaultPrintCallback(0x2000008, "text"), 8u);
    EXPECT_EQ(Vimble::DefaultPrintCallback(0x2000000, "text"), 0u);
}

TEST(ConsoleTest, ThreadsPrintWhileCallbacksChangeOnceLockingIsAllowed)
{
    Vimble::AllowConsoleLocking();
    ConsoleCapture capture;
    constexpr U32 threadCount = 4;
    constexpr U32 linesPerThread = 200;

    std::vector<std::thread> threads;
    for (U32 t = 0; t < threadCount; ++t)
    {
        threads.emplace_back(
            [t]
            {
                for (U32 i = 0; i < linesPerThread; ++i)
                    Vimble::ConsolePrintf(Vimble::Channel::Info, "thread %u line %u", t, i);
            });
    }
    std::string log;
    Tagged churn{&log, 'c'};
    for (U32 i = 0; i < 200; ++i)
    {
        ASSERT_TRUE(Vimble::AddPrintCallback(churn.Callback()));
        ASSERT_TRUE(Vimble::RemovePrintCallback(churn.Callback()));
    }
    for (std::thread& thread : threads)
        thread.join();

    ASSERT_EQ(capture.Lines().size(), threadCount * linesPerThread);
    std::vector<U32> next(threadCount, 0);
    for (const VimbleTest::ConsoleLine& line : capture.Lines())
    {
        U32 t = 0;
        U32 i = 0;
        ASSERT_EQ(std::sscanf(line.m_Text.c_str(), "thread %u line %u", &t, &i), 2) << line.m_Text;
        ASSERT_LT(t, threadCount);
        EXPECT_EQ(i, next[t]++) << "lines of one thread arrive in order";
    }
}
