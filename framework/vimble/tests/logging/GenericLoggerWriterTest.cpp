#include "vimble/logging/GenericLoggerWriter.h"

#include "vimble/core/Console.h"
#include "vimble/core/Platform.h"
#include "vimble/device/DeviceAlias.h"
#include "vimble/device/DiskDevice.h"
#include "vimble/device/File.h"
#include "vimble/logging/GenericLoggerManager.h"

#include "support/ConsoleCapture.h"
#include "support/LoggingSystemScope.h"
#include "support/MemoryDevice.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace Vimble;
using VimbleTest::ConsoleCapture;

namespace
{
constexpr U32 WriteAndCreate = File::WRITE | File::CREATE;
// Small halves, so that a test fills many.
constexpr U32 BufferSize = 64;

std::string LostWarning(const char* pPath)
{
    return std::string("[Vimble::GenericLoggerWriter] WARNING: Cannot save log buffers into file \"") + pPath +
           "\". Log entries have been lost.\n";
}

// A logger with its own buffer, which it lets go of only once the writer
// has saved the last half.
class BufferedLogger : public GenericLogger
{
public:
    explicit BufferedLogger(U32 mode = WriteAndCreate, U32 bufferSize = BufferSize)
        : GenericLogger(mode)
        , m_Buffer(bufferSize)
    {
        SetBuffer(m_Buffer.data(), bufferSize);
    }
    ~BufferedLogger() override { GenericLoggerManager::GetInstance()->Unregister(this); }

    void Log(const std::string& text)
    {
        ScopedWriteLock lock(*this);
        WriteText(text.c_str());
    }

private:
    std::vector<U8> m_Buffer;
};

// Tries, from every console text, to log into the logger, and notes whether
// the write lock was given.
class LoggingPrinter
{
public:
    explicit LoggingPrinter(GenericLogger& logger)
        : m_Logger(logger)
    {
        AddPrintCallback(PrintCallback(this, &LoggingPrinter::Print));
    }
    ~LoggingPrinter() { RemovePrintCallback(PrintCallback(this, &LoggingPrinter::Print)); }

    std::atomic<U32> m_Refused{0};
    std::atomic<U32> m_Given{0};

private:
    U32 Print(U32 channel, const char*)
    {
        GenericLogger::ScopedWriteLock lock(m_Logger);
        (lock.IsLocked() ? m_Given : m_Refused)++;
        return channel;
    }

    GenericLogger& m_Logger;
};

std::string ThreadName(U32 threadId)
{
    std::ifstream comm("/proc/self/task/" + std::to_string(threadId) + "/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

class GenericLoggerWriterTest : public ::testing::Test
{
protected:
    GenericLoggerWriterTest() { m_System.Devices().RegisterDevice(&m_Memory); }

    VimbleTest::LoggingSystemScope m_System;
    VimbleTest::MemoryDevice m_Memory{"mem:"};
    std::optional<GenericLoggerWriter> m_Writer{std::in_place};
};
} // namespace

TEST_F(GenericLoggerWriterTest, TheWriterRunsAsTheFrameworksNamedThread)
{
    EXPECT_EQ(GenericLoggerWriter::GetInstance(), &*m_Writer);
    EXPECT_TRUE(m_Writer->IsRunning());
    EXPECT_STREQ(m_Writer->GetName(), "Vimble::GenericLoggerWriter");
    const U32 threadId = m_Writer->GetWriterThreadId();
    EXPECT_NE(threadId, GenericLogger::NoWriterThread);
    EXPECT_EQ(threadId, m_Writer->GetThreadId());
    // The system keeps the first 15 characters.
    EXPECT_EQ(ThreadName(threadId), "Vimble::Generic");
}

TEST_F(GenericLoggerWriterTest, LoggersMadeBeforeTheWriterAreAttachedWhenItRuns)
{
    m_Writer.reset();
    BufferedLogger logger;
    logger.SetPath("mem:early.log");
    EXPECT_EQ(logger.GetWriterThreadId(), GenericLogger::NoWriterThread);

    m_Writer.emplace();
    EXPECT_EQ(logger.GetWriterThreadId(), m_Writer->GetWriterThreadId());
    EXPECT_NE(logger.GetDescriptor(), nullptr);
    logger.Log("attached\n");
    logger.Flush();
    EXPECT_EQ(m_Memory.Contents("early.log"), "attached\n");
}

TEST_F(GenericLoggerWriterTest, EntriesFromSeveralThreadsArriveInOrderPerThreadAndAllOfThem)
{
    constexpr int ThreadCount = 4;
    constexpr int EntryCount = 1000;
    auto logger = std::make_unique<BufferedLogger>();
    logger->SetPath("mem:threads.log");
    std::vector<std::thread> producers;
    for (int thread = 0; thread < ThreadCount; ++thread)
        producers.emplace_back(
            [&logger, thread]
            {
                for (int entry = 0; entry < EntryCount; ++entry)
                    logger->Log(std::to_string(thread) + " " + std::to_string(entry) + "\n");
            });
    for (std::thread& producer : producers)
        producer.join();
    logger.reset(); // the last half is saved when the logger goes

    std::istringstream file(m_Memory.Contents("threads.log"));
    std::vector<int> next(ThreadCount, 0);
    int thread = 0;
    int entry = 0;
    int total = 0;
    while (file >> thread >> entry)
    {
        ASSERT_GE(thread, 0);
        ASSERT_LT(thread, ThreadCount);
        ASSERT_EQ(entry, next[thread]) << "thread " << thread;
        ++next[thread];
        ++total;
    }
    EXPECT_EQ(total, ThreadCount * EntryCount);
}

TEST_F(GenericLoggerWriterTest, OneMegabyteThroughHalvesOf16KBArrivesByteForByte)
{
    // Every byte value, in blocks of uneven sizes that cross the halves' ends.
    std::string data(1 << 20, '\0');
    U32 state = 7;
    for (char& byte : data)
    {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<char>(state >> 24);
    }
    auto logger = std::make_unique<BufferedLogger>(WriteAndCreate, 32 << 10);
    ASSERT_EQ(logger->GetHalfSize(), 16u << 10);
    logger->SetPath("mem:large.log");
    std::size_t block = 1;
    for (std::size_t offset = 0; offset < data.size(); offset += block, block = block % 5000 + 777)
    {
        const U32 size = static_cast<U32>(std::min(block, data.size() - offset));
        GenericLogger::ScopedWriteLock lock(*logger);
        ASSERT_EQ(logger->WriteBlock(data.data() + offset, size), size);
    }
    logger.reset(); // the last half is saved when the logger goes

    const std::string saved = m_Memory.Contents("large.log");
    ASSERT_EQ(saved.size(), data.size());
    EXPECT_TRUE(saved == data);
}

TEST_F(GenericLoggerWriterTest, PathsChangedWhileEntriesArriveLoseAndRepeatNothing)
{
    VimbleTest::TemporaryFolder folder;
    DiskDevice disk; // safe to open files from two threads
    constexpr int EntryCount = 20000;
    constexpr int PathCount = 40;
    const auto pathOf = [&folder](int index) { return folder / ("log" + std::to_string(index)); };
    auto logger = std::make_unique<BufferedLogger>();
    logger->SetPath(pathOf(0).c_str());
    std::atomic<int> logged{0};
    std::thread producer(
        [&]
        {
            for (int entry = 0; entry < EntryCount; ++entry)
            {
                logger->Log(std::to_string(entry) + "\n");
                logged = entry + 1;
            }
        });
    // Each new path while the producer is part way.
    for (int index = 1; index < PathCount; ++index)
    {
        while (logged < index * EntryCount / PathCount)
            std::this_thread::yield();
        logger->SetPath(pathOf(index).c_str());
    }
    producer.join();
    logger.reset();

    // The files in the order they were opened hold every entry once, in order.
    std::string all;
    for (int index = 0; index < PathCount; ++index)
        all += folder.Read("log" + std::to_string(index));
    std::istringstream entries(all);
    int expected = 0;
    for (int entry = 0; entries >> entry; ++expected)
        ASSERT_EQ(entry, expected);
    EXPECT_EQ(expected, EntryCount);
}

TEST_F(GenericLoggerWriterTest, StoppingTheWriterSavesWhatTheBuffersStillHold)
{
    BufferedLogger logger;
    logger.SetPath("mem:stop.log");
    logger.Log("first half is full ");
    logger.Log("and a second one is begun\n");

    m_Writer.reset();

    EXPECT_EQ(m_Memory.Contents("stop.log"), "first half is full and a second one is begun\n");
    EXPECT_EQ(logger.GetDescriptor(), nullptr);
    EXPECT_NE(logger.GetWriterThreadId(), GenericLogger::NoWriterThread) << "the writer's id stays";
}

TEST_F(GenericLoggerWriterTest, TheOpenModeDecidesWhetherAnExistingFileIsContinued)
{
    struct Case
    {
        const char* name;
        U32 mode;
        bool exists;
        const char* expected;
    };
    const Case cases[] = {
        {"random access: at the end", File::WRITE | File::RANDOM, true, "older\nnew\n"},
        {"create: emptied, the seek refused", WriteAndCreate, true, "new\n"},
        {"no random access: from the start", File::WRITE, true, "new\nr\n"},
        {"missing: created", File::WRITE, false, "new\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string name = std::string("mode") + std::to_string(&c - cases) + ".log";
        if (c.exists)
            m_Memory.PutFile(name, "older\n");
        {
            BufferedLogger logger(c.mode);
            logger.SetPath(("mem:" + name).c_str());
            logger.Log("new\n");
        }
        EXPECT_EQ(m_Memory.Contents(name), c.expected);
    }
}

TEST_F(GenericLoggerWriterTest, AFileOpensOnceTheDeviceOfItsPathArrives)
{
    VimbleTest::MemoryDevice late("late:"); // outlives the logger's file
    BufferedLogger logger;
    ConsoleCapture console;
    logger.SetPath("late:log.txt");
    EXPECT_TRUE(console.Lines().empty()) << "no device yet: nothing to tell";

    logger.Log("lost\n");
    logger.Flush();
    ASSERT_EQ(console.Lines().size(), 1u);
    EXPECT_EQ(console.Lines()[0].m_Channel, Channel::ClassTagged | Channel::Warning);
    EXPECT_EQ(console.Lines()[0].m_Text, LostWarning("late:log.txt"));

    m_System.Devices().RegisterDevice(&late);
    logger.Log("kept\n");
    logger.Flush();
    EXPECT_EQ(late.Contents("log.txt"), "kept\n");
    EXPECT_EQ(console.Lines().size(), 1u);
}

TEST_F(GenericLoggerWriterTest, AFileOpensOnceAnAliasLeadsToIt)
{
    BufferedLogger logger;
    logger.SetPath("logs:alias.txt");
    DeviceAlias alias;
    alias.Set("logs:=mem:folder/");
    logger.Log("through the alias\n");
    logger.Flush();
    EXPECT_EQ(m_Memory.Contents("folder/alias.txt"), "through the alias\n");
}

TEST_F(GenericLoggerWriterTest, AFileThatCannotBeOpenedIsToldOnceAndItsEntriesDropped)
{
    m_Memory.PutFile("locked.log", "kept as it is");
    m_Memory.SetReadOnly("locked.log");
    BufferedLogger logger;
    ConsoleCapture console;
    logger.SetPath("mem:locked.log");
    logger.Log("dropped\n");
    logger.Flush();

    ASSERT_EQ(console.Lines().size(), 1u);
    EXPECT_EQ(console.Lines()[0].m_Text,
              "[Vimble::GenericLoggerWriter] WARNING: The file \"mem:locked.log\" cannot be opened with mode 6\n");
    EXPECT_EQ(m_Memory.Contents("locked.log"), "kept as it is");
}

TEST_F(GenericLoggerWriterTest, AFailedWriteIsTold)
{
    BufferedLogger logger;
    logger.SetPath("mem:full.log");
    ConsoleCapture console;
    m_Memory.FailNextTransfer(Error::DeviceFull);
    logger.Log("lost\n");
    logger.Flush();
    logger.Log("saved\n");
    logger.Flush();
    ASSERT_EQ(console.Lines().size(), 1u);
    EXPECT_EQ(console.Lines()[0].m_Text, LostWarning("mem:full.log"));
    EXPECT_EQ(m_Memory.Contents("full.log"), "saved\n");
}

TEST_F(GenericLoggerWriterTest, AnEntryFromTheWriterThreadIsDroppedInsteadOfWaiting)
{
    BufferedLogger logger;
    logger.SetPath("nowhere:log.txt");
    LoggingPrinter printer(logger);
    logger.Log("lost\n");
    logger.Flush(); // the writer's warning tries to log into the logger

    EXPECT_EQ(printer.m_Refused, 1u);
    EXPECT_EQ(printer.m_Given, 0u);
}

TEST_F(GenericLoggerWriterTest, LogsReachADiskFileNamedAfterTheProgram)
{
    VimbleTest::TemporaryFolder folder;
    DiskDevice disk; // a device arrives: the writer retries its loggers
    char program[4096];
    Platform::GetProgramPath(program, sizeof program);
    std::string name = std::string(program).substr(std::string(program).rfind('/') + 1);
    name = name.substr(0, name.find('.'));

    std::string text;
    {
        BufferedLogger logger;
        logger.SetPath((folder / "logs/$N.log").c_str());
        for (int entry = 0; entry < 100; ++entry)
        {
            const std::string line = "entry " + std::to_string(entry) + "\n";
            logger.Log(line);
            text += line;
        }
    }
    EXPECT_EQ(folder.Read("logs/" + name + ".log"), text);
}
