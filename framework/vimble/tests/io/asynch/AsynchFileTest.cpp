#include "vimble/asynch/AsynchFile.h"

#include "support/AsynchFiles.h"
#include "support/AsynchSystemScope.h"
#include "support/GatedAsynchDevice.h"
#include "support/RecordingAssertHandler.h"
#include "vimble/asynch/AsynchDeviceManager.h"
#include "vimble/container/MBuf.h"
#include "vimble/core/Error.h"
#include "vimble/core/Platform.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using Vimble::AsynchFile;
using Vimble::Error;
using Vimble::File;
using Vimble::MBuf;
using Vimble::U32;
using Vimble::U64;
using VimbleTest::TakeChain;

constexpr U32 Infinite = Vimble::Platform::InfiniteWait;

std::string Digits(std::size_t size)
{
    std::string text(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        text[i] = static_cast<char>('0' + i % 10);
    return text;
}

class AsynchFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Device.PutFile("first", "x");
        m_Device.PutFile("digits", Digits(1000));
        m_pFile = Vimble::AsynchDeviceManager::GetInstance()->OpenFile("gated:digits");
        ASSERT_NE(m_pFile, nullptr);
    }
    void TearDown() override { Vimble::AsynchDeviceManager::GetInstance()->CloseFile(m_pFile); }

    U64 Position()
    {
        U64 position = 0;
        EXPECT_TRUE(m_pFile->GetPos(position));
        return position;
    }

    // The data of a queued MBuf read.
    std::string Take(U32 requestId)
    {
        MBuf* pChain = nullptr;
        EXPECT_TRUE(m_pFile->GetResult(requestId, &pChain, Infinite));
        return TakeChain(pChain);
    }

    VimbleTest::AsynchSystemScope m_Scope;
    VimbleTest::GatedAsynchDevice m_Device;
    AsynchFile* m_pFile = nullptr;
};

TEST_F(AsynchFileTest, IsAReadOnlySeekableFileAtItsPhysicalPosition)
{
    EXPECT_EQ(m_pFile->GetFileMode(), static_cast<U32>(File::READ | File::RANDOM));
    EXPECT_EQ(std::string(m_pFile->GetName()), "gated:digits");
    EXPECT_EQ(m_pFile->GetSize(), 1000u);
    EXPECT_EQ(m_pFile->GetPhysicalFilePos(), 16u);
    EXPECT_EQ(m_pFile->GetPhysicalEndPos(), 16u + 1008u);
    EXPECT_EQ(m_pFile->GetSectorSize(), 16u);
    EXPECT_EQ(m_pFile->GetBufferAlignment(), 8u);
    EXPECT_FALSE(m_pFile->Write("x", 1));
    EXPECT_EQ(Error::Get(), Error::Unsupported);
}

TEST_F(AsynchFileTest, AQueuedReadNearTheEndAsksForTheBytesLeftAndMovesThePositionAtOnce)
{
    ASSERT_TRUE(m_pFile->Seek(990));
    const U32 requestId = m_pFile->Read(20);
    EXPECT_EQ(Position(), 1000u);
    EXPECT_TRUE(m_pFile->IsEof());
    EXPECT_EQ(Take(requestId), "0123456789");

    EXPECT_EQ(Take(m_pFile->ReadAt(4, 3)), "3456");
    EXPECT_EQ(Position(), 1000u);
}

TEST_F(AsynchFileTest, AReadAtOrPastTheEndIsOutOfRange)
{
    for (U64 position : {U64{1000}, U64{5000}})
    {
        Error::Clear();
        EXPECT_EQ(m_pFile->ReadAt(4, position), 0u);
        EXPECT_EQ(Error::Get(), Error::OutOfRange);
    }
    VimbleTest::RecordingAssertHandler asserts;
    EXPECT_EQ(m_pFile->ReadAt(0, 0), 0u);
    EXPECT_EQ(asserts.Conditions(), (std::vector<std::string>{"Size > 0"}));
}

TEST_F(AsynchFileTest, SeekTakesPositionsUpToTheSize)
{
    struct Case
    {
        U64 m_Target;
        bool m_Taken;
        U64 m_Position;
    };
    const Case cases[] = {
        {500, true, 500},
        {1000, true, 1000},
        {File::EndPosition, true, 1000},
        {1001, false, 1000},
        {0, true, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_Target);
        Error::Clear();
        EXPECT_EQ(m_pFile->Seek(c.m_Target), c.m_Taken);
        EXPECT_EQ(Error::Get(), c.m_Taken ? Error::Ok : Error::OutOfRange);
        EXPECT_EQ(Position(), c.m_Position);
    }
}

TEST_F(AsynchFileTest, SetSizeExtendsTheSize)
{
    EXPECT_TRUE(m_pFile->SetSize(100));
    EXPECT_EQ(m_pFile->GetSize(), 1100u);
    EXPECT_EQ(m_pFile->GetPhysicalEndPos(), 16u + 1008u + 112u);
    U64 remaining = 0;
    EXPECT_TRUE(m_pFile->GetRemainingSize(remaining));
    EXPECT_EQ(remaining, 1100u);
}

TEST_F(AsynchFileTest, TheSynchronousReadWaitsForItsDataAndStopsAtTheEnd)
{
    ASSERT_TRUE(m_pFile->Seek(995));
    char text[16] = {};
    U32 bytesRead = 0;
    EXPECT_TRUE(m_pFile->Read(text, sizeof text, &bytesRead));
    EXPECT_EQ(std::string(text, bytesRead), "56789");
    EXPECT_EQ(Position(), 1000u);
    EXPECT_FALSE(m_pFile->Read(text, sizeof text, &bytesRead));
    EXPECT_EQ(bytesRead, 0u);
    EXPECT_EQ(Error::Get(), Error::Ok);
}

TEST_F(AsynchFileTest, ASynchronousReadThatFailsIsNoSuccess)
{
    m_Device.FailReads(1, Error::DeviceNotReady);
    char text[16] = {};
    U32 bytesRead = 0;
    EXPECT_FALSE(m_pFile->Read(text, sizeof text, &bytesRead));
    EXPECT_EQ(bytesRead, 0u);
    EXPECT_EQ(Error::Get(), Error::DeviceNotReady);
    EXPECT_EQ(Position(), 0u);
}

TEST_F(AsynchFileTest, SynchronousMBufReadsNeedTheWholeRange)
{
    EXPECT_EQ(TakeChain(m_pFile->ReadSyncAt(5, 995)), "56789");
    EXPECT_EQ(Position(), 0u);
    Error::Clear();
    EXPECT_EQ(m_pFile->ReadSyncAt(6, 995), nullptr);
    EXPECT_EQ(Error::Get(), Error::OutOfRange);

    EXPECT_EQ(TakeChain(m_pFile->ReadSync(12)), "012345678901");
    EXPECT_EQ(Position(), 12u);
    ASSERT_TRUE(m_pFile->Seek(990));
    EXPECT_EQ(m_pFile->ReadSync(11), nullptr);
    EXPECT_EQ(Position(), 990u);
}

TEST_F(AsynchFileTest, CancelAllFreesTheFilesQueuedRequests)
{
    m_Device.CloseGate();
    const U32 running = m_pFile->ReadAt(4, 0);
    ASSERT_TRUE(m_Device.WaitForReads(1));
    const U32 queued = m_pFile->ReadAt(4, 500);
    EXPECT_FALSE(m_pFile->CancelAll(false, false));
    m_Device.OpenGate();
    EXPECT_EQ(Take(running), "0123");
    Error::Clear();
    EXPECT_EQ(Take(queued), "");
    EXPECT_EQ(Error::Get(), Error::TimeOut);
    EXPECT_TRUE(m_pFile->CancelAll(true, true));
}
} // namespace
