#include "vimble/logging/GenericLogger.h"

#include "vimble/core/Error.h"
#include "vimble/core/Platform.h"
#include "vimble/logging/GenericLoggerManager.h"

#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using namespace Vimble;
using VimbleTest::RecordingAssertHandler;

namespace
{
constexpr U32 WriteAndCreate = 6;

// Stands in for the log writer: records what the logger hands over and when
// it waits, as "ready <offset> <size>" and "wait".
class RecordingWriter
{
public:
    RecordingWriter(GenericLogger& logger, const U8* pBuffer, U32 threadId = 0)
        : m_pBuffer(pBuffer)
    {
        logger.ConnectWriter(GenericLogger::BufferReadyHook(this, &RecordingWriter::Ready),
                             GenericLogger::LoggerHook(this, &RecordingWriter::Wait),
                             GenericLogger::LoggerHook(this, &RecordingWriter::PathChanged), threadId);
    }

    std::vector<std::string> m_Events;
    std::vector<std::string> m_Halves; // the bytes of each half handed over

private:
    void Ready(const GenericLogger::WriteRequest* pRequest)
    {
        m_Events.push_back("ready " + std::to_string(pRequest->m_pData - m_pBuffer) + " " +
                           std::to_string(pRequest->m_Size));
        m_Halves.emplace_back(reinterpret_cast<const char*>(pRequest->m_pData), pRequest->m_Size);
    }
    void Wait(GenericLogger*) { m_Events.push_back("wait"); }
    void PathChanged(GenericLogger* pLogger) { m_Events.push_back(std::string("path ") + pLogger->GetPath()); }

    const U8* m_pBuffer;
};

void Write(GenericLogger& logger, const char* pText)
{
    GenericLogger::ScopedWriteLock lock(logger);
    logger.WriteText(pText);
}

class ClosingLogger : public GenericLogger
{
public:
    ClosingLogger()
        : GenericLogger(WriteAndCreate)
    {
    }
    ~ClosingLogger() override { GenericLoggerManager::GetInstance()->Unregister(this); }
    void OnClose() override { ++m_Closed; }

    U32 m_Closed = 0;
};

class GenericLoggerTest : public ::testing::Test
{
protected:
    Error m_Error;
    GenericLoggerManager m_Manager;
};
} // namespace

TEST_F(GenericLoggerTest, ALoggerIsRegisteredForItsLifetime)
{
    {
        GenericLogger logger(WriteAndCreate);
        EXPECT_TRUE(logger.IsRegistered());
        EXPECT_EQ(m_Manager.GetLogger(0), &logger);
        EXPECT_EQ(logger.GetMode(), WriteAndCreate);
        EXPECT_EQ(logger.GetWriterThreadId(), GenericLogger::NoWriterThread);
    }
    EXPECT_EQ(m_Manager.GetLogger(0), nullptr);
}

TEST_F(GenericLoggerTest, EachHalfHoldsHalfTheBufferAndAnOddLastByteIsNeverUsed)
{
    U8 buffer[9] = {0, 0, 0, 0, 0, 0, 0, 0, '#'};
    GenericLogger logger(buffer, sizeof buffer, WriteAndCreate);
    EXPECT_EQ(logger.GetHalfSize(), 4u);
    RecordingWriter writer(logger, buffer);

    Write(logger, "abcdefghij");

    EXPECT_EQ(writer.m_Halves, (std::vector<std::string>{"abcd", "efgh"}));
    EXPECT_EQ(buffer[8], '#');
    logger.Flush();
    EXPECT_EQ(writer.m_Halves.back(), "ij");
}

TEST_F(GenericLoggerTest, TheFirstByteOpensHalfZeroWithoutHandingAnythingOver)
{
    U8 buffer[16] = {};
    GenericLogger logger(buffer, sizeof buffer, WriteAndCreate);
    RecordingWriter writer(logger, buffer);

    Write(logger, "a");
    EXPECT_EQ(writer.m_Events, (std::vector<std::string>{"wait"}));
    EXPECT_EQ(buffer[0], 'a');
}

TEST_F(GenericLoggerTest, FlushHandsOverTheWrittenPartAndWaitsOnlyAfterAnEmptyHalf)
{
    U8 buffer[16] = {};
    GenericLogger logger(buffer, sizeof buffer, WriteAndCreate);
    RecordingWriter writer(logger, buffer);
    Write(logger, "abc");
    writer.m_Events.clear();

    logger.Flush();
    EXPECT_EQ(writer.m_Events, (std::vector<std::string>{"wait", "ready 0 3", "wait"}));
    EXPECT_EQ(writer.m_Halves, (std::vector<std::string>{"abc"}));

    writer.m_Events.clear();
    logger.Flush();
    EXPECT_EQ(writer.m_Events, (std::vector<std::string>{"wait", "wait"})) << "a second flush hands nothing over";

    Write(logger, "de");
    logger.Flush();
    EXPECT_EQ(writer.m_Halves, (std::vector<std::string>{"abc", "de"}));
    EXPECT_EQ(writer.m_Events.back(), "wait");
    EXPECT_EQ(logger.GetWriteRequest().m_pData, buffer + 8) << "the second half";
}

TEST_F(GenericLoggerTest, WriteBlocksWritesInOrderUnderTheWriteLock)
{
    U8 buffer[8] = {};
    GenericLogger logger(buffer, sizeof buffer, WriteAndCreate);
    RecordingWriter writer(logger, buffer);
    const char* const blocks[] = {"ab", "", "cde"};
    const U32 sizes[] = {2, 0, 3};
    {
        GenericLogger::ScopedWriteLock lock(logger);
        ASSERT_TRUE(lock.IsLocked());
        EXPECT_TRUE(logger.WriteBlocks(reinterpret_cast<const void* const*>(blocks), sizes, 3));
    }
    logger.Flush();
    EXPECT_EQ(writer.m_Halves, (std::vector<std::string>{"abcd", "e"}));
}

TEST_F(GenericLoggerTest, WritingWithoutABufferIsReportedAndFailsWithOverflow)
{
    GenericLogger logger(WriteAndCreate);
    const char* const blocks[] = {"abc"};
    const U32 sizes[] = {3};
    RecordingAssertHandler asserts;
    Error::Clear();
    {
        GenericLogger::ScopedWriteLock lock(logger);
        EXPECT_FALSE(logger.WriteBlocks(reinterpret_cast<const void* const*>(blocks), sizes, 1));
    }
    EXPECT_EQ(Error::Get(), Error::Overflow);
    ASSERT_FALSE(asserts.Records().empty());
    EXPECT_EQ(asserts.Records()[0].condition, "m_Buffers[0] != 0");
    EXPECT_EQ(asserts.Records()[0].message, "Please use a buffer in the constructor or call SetBuffer afterwards.");

    asserts.Clear();
    logger.Flush();
    EXPECT_EQ(asserts.Count(), 0u) << "nothing to flush without a buffer";
}

TEST_F(GenericLoggerTest, MisusesOfTheWriteLockAreReported)
{
    U8 buffer[8] = {};
    GenericLogger logger(buffer, sizeof buffer, WriteAndCreate);
    const char* const blocks[] = {"a", nullptr};
    const U32 sizes[] = {1, 1};
    RecordingAssertHandler asserts;
    logger.UnlockForWriting();
    EXPECT_FALSE(logger.WriteBlocks(nullptr, sizes, 1));
    {
        GenericLogger::ScopedWriteLock lock(logger);
        EXPECT_FALSE(logger.WriteBlocks(reinterpret_cast<const void* const*>(blocks), nullptr, 1));
        EXPECT_FALSE(logger.WriteBlocks(reinterpret_cast<const void* const*>(blocks), sizes, 2));
    }
    EXPECT_EQ(asserts.Conditions(), (std::vector<std::string>{"m_IsLockedForWriting", "m_IsLockedForWriting", "pData",
                                                              "SizeTbl", "pData[i]"}));
}

TEST_F(GenericLoggerTest, TheWriterThreadIsRefusedTheWriteLock)
{
    U8 buffer[8] = {};
    GenericLogger logger(buffer, sizeof buffer, WriteAndCreate);
    RecordingWriter writer(logger, buffer, Platform::CurrentThreadId());
    {
        GenericLogger::ScopedWriteLock lock(logger);
        EXPECT_FALSE(lock.IsLocked());
    }
    bool lockedElsewhere = false;
    std::thread other(
        [&]
        {
            GenericLogger::ScopedWriteLock lock(logger);
            lockedElsewhere = lock.IsLocked();
        });
    other.join();
    EXPECT_TRUE(lockedElsewhere);
}

TEST_F(GenericLoggerTest, SetPathExpandsTheMacrosAndTellsTheWriter)
{
    char program[4096];
    Platform::GetProgramPath(program, sizeof program);
    std::string name = std::string(program).substr(std::string(program).rfind('/') + 1);
    name = name.substr(0, name.find('.'));

    U8 buffer[8] = {};
    GenericLogger logger(buffer, sizeof buffer, WriteAndCreate);
    RecordingWriter writer(logger, buffer);
    logger.SetPath("mem:logs/$N-$p.log");
    EXPECT_EQ(logger.GetPath(), "mem:logs/" + name + "-win32.log");
    EXPECT_EQ(writer.m_Events, (std::vector<std::string>{"path mem:logs/" + name + "-win32.log"}));
}

TEST_F(GenericLoggerTest, APathTooLongIsReported)
{
    GenericLogger logger(WriteAndCreate);
    const std::string path = "mem:" + std::string(VIMBLE_CFG_FILENAME_MAXLENGTH, 'x');
    RecordingAssertHandler asserts;
    logger.SetPath(path.c_str());
    ASSERT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(asserts.Records()[0].condition, "");
    EXPECT_EQ(asserts.Records()[0].message, "VIMBLE_CFG_FILENAME_MAXLENGTH value too small for path set\n");
}

TEST_F(GenericLoggerTest, ALoggerClosesOnceWhenItIsLetGo)
{
    ClosingLogger logger;
    logger.SetRegistered(true);
    EXPECT_EQ(logger.m_Closed, 0u);
    m_Manager.Unregister(&logger);
    EXPECT_EQ(logger.m_Closed, 1u);
    logger.SetRegistered(false);
    EXPECT_EQ(logger.m_Closed, 1u);
}
