#include "vimble/asynch/AsynchDevice.h"

#include "support/AsynchFiles.h"
#include "support/AsynchSystemScope.h"
#include "support/ConsoleCapture.h"
#include "support/GatedAsynchDevice.h"
#include "support/RecordingAssertHandler.h"
#include "support/WaitUntil.h"
#include "vimble/asynch/AsynchDeviceManager.h"
#include "vimble/asynch/AsynchFile.h"
#include "vimble/container/MBuf.h"
#include "vimble/core/Error.h"
#include "vimble/core/Platform.h"
#include "vimble/thread/Event.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace
{
using Vimble::AsynchDevice;
using Vimble::AsynchFile;
using Vimble::DeviceManager;
using Vimble::Error;
using Vimble::File;
using Vimble::MBuf;
using Vimble::U32;
using Vimble::U64;
using VimbleTest::ChainText;
using VimbleTest::GatedAsynchDevice;
using VimbleTest::OpenAsynchFile;
using VimbleTest::TakeChain;
using FileHandle = VimbleTest::AsynchFileHandle;
using Read = GatedAsynchDevice::Read;

constexpr U32 Infinite = Vimble::Platform::InfiniteWait;

// The data of a completed request, its chain released; "<error N>" when it failed.
std::string TakeResult(AsynchFile& file, U32 requestId)
{
    MBuf* pChain = nullptr;
    if (!file.GetResult(requestId, &pChain, Infinite))
        return "<pending>";
    if (!pChain)
        return "<error " + std::to_string(Error::Get()) + ">";
    return TakeChain(pChain);
}

// Puts contents as the device's file "a" and opens it.
FileHandle PutAndOpen(GatedAsynchDevice& device, const std::string& contents)
{
    device.PutFile("a", contents);
    return OpenAsynchFile("gated:a");
}

// Every error the device reported for its files, in order.
class DeviceErrors
{
public:
    explicit DeviceErrors(DeviceManager& manager)
        : m_Manager(manager)
    {
        m_Manager.AddSink(DeviceManager::DeviceErrorChanged, &Record, this);
    }
    ~DeviceErrors() { m_Manager.RemoveSink(DeviceManager::DeviceErrorChanged, &Record); }

    // How often code was reported.
    U32 Count(U32 code) const
    {
        U32 count = 0;
        for (U32 reported : m_Codes)
            count += reported == code ? 1 : 0;
        return count;
    }

private:
    static U32 Record(Vimble::S32, void* pData, void* pSelf)
    {
        static_cast<DeviceErrors*>(pSelf)->m_Codes.push_back(static_cast<DeviceManager::DeviceError*>(pData)->m_ErrorCode);
        return 0;
    }

    DeviceManager& m_Manager;
    std::vector<U32> m_Codes;
};

class AsynchDeviceTest : public ::testing::Test
{
protected:
    VimbleTest::AsynchSystemScope m_Scope;
};

TEST_F(AsynchDeviceTest, AReadTheCacheCanAnswerIsReadyAtOnce)
{
    const std::string data = VimbleTest::BytePattern(200);
    GatedAsynchDevice device;
    FileHandle file = PutAndOpen(device, data);
    ASSERT_NE(file, nullptr);

    EXPECT_EQ(TakeResult(*file, file->ReadAt(10, 0)), data.substr(0, 10));
    const U32 second = file->ReadAt(10, 20);
    MBuf* pChain = nullptr;
    ASSERT_TRUE(file->GetResult(second, &pChain, 0));
    EXPECT_EQ(ChainText(pChain), data.substr(20, 10));
    MBuf::FreeChain(pChain);
    EXPECT_EQ(device.Reads(), (std::vector<Read>{{0, 64}}));
}

TEST_F(AsynchDeviceTest, PriorityRequestsStartBeforeNormalOnesEachInArrivalOrder)
{
    const std::string data = VimbleTest::BytePattern(64 * 6);
    GatedAsynchDevice device;
    FileHandle file = PutAndOpen(device, data);
    ASSERT_NE(file, nullptr);

    device.CloseGate();
    const U32 first = file->ReadAt(8, 0);
    ASSERT_TRUE(device.WaitForReads(1));
    const U32 normal1 = file->ReadAt(8, 64);
    const U32 normal2 = file->ReadAt(8, 128);
    const U32 priority1 = file->ReadAt(8, 192, nullptr, nullptr, 1);
    const U32 priority2 = file->ReadAt(8, 256, nullptr, nullptr, 1);
    device.OpenGate();

    for (U32 id : {first, normal1, normal2, priority1, priority2})
        EXPECT_EQ(TakeResult(*file, id).size(), 8u);
    EXPECT_EQ(device.Reads(), (std::vector<Read>{{0, 64}, {192, 64}, {256, 64}, {64, 64}, {128, 64}}));
}

TEST_F(AsynchDeviceTest, AFailedReadIsRetriedUpToTheLimitOrForEver)
{
    struct Case
    {
        const char* m_Name;
        U32 m_Retries;
        U32 m_Failures;
        std::size_t m_Reads;
        bool m_Succeeds;
        // Reports of the failure as the file's error.
        U32 m_Reports;
    };
    const Case cases[] = {
        {"no retry", 0, 1, 1, false, 1},
        {"failures within the limit", 2, 2, 3, true, 0},
        {"failures past the limit", 2, ~U32{0}, 3, false, 1},
        {"endless retries report each failure past the limit", 1 | AsynchDevice::RetryEndlessly, 4, 5, true, 3},
    };
    const std::string data = VimbleTest::BytePattern(100);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        DeviceErrors errors(m_Scope.Devices());
        GatedAsynchDevice::Settings settings;
        settings.m_Retries = c.m_Retries;
        GatedAsynchDevice device("gated:", settings);
        device.PutFile("a", data);
        FileHandle file = OpenAsynchFile("gated:a");
        ASSERT_NE(file, nullptr);

        device.FailReads(c.m_Failures, Error::DeviceNotReady);
        const std::string result = TakeResult(*file, file->ReadAt(16, 0));
        EXPECT_EQ(result, c.m_Succeeds ? data.substr(0, 16) : "<error 17>");
        EXPECT_EQ(device.Reads().size(), c.m_Reads);
        EXPECT_EQ(errors.Count(Error::DeviceNotReady), c.m_Reports);
    }
}

TEST_F(AsynchDeviceTest, WithoutFreeClustersACacheMissFailsAndCachedDataStillComes)
{
    GatedAsynchDevice::Settings settings;
    settings.m_ClusterPoolSize = 2;
    const std::string data = VimbleTest::BytePattern(64 * 4);
    GatedAsynchDevice device("gated:", settings);
    FileHandle file = PutAndOpen(device, data);
    ASSERT_NE(file, nullptr);

    // Chains held by the caller keep both clusters out of reuse.
    MBuf* const pFirst = file->ReadSyncAt(8, 0);
    MBuf* const pSecond = file->ReadSyncAt(8, 64);
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pSecond, nullptr);
    {
        VimbleTest::ConsoleCapture console;
        EXPECT_EQ(file->ReadSyncAt(8, 128), nullptr);
        EXPECT_EQ(Error::Get(), Error::OutOfMemory);
        EXPECT_EQ(console.Text(), "[Vimble::AsynchDevice] ERROR: [gated:] Vimble Asynch Driver running out of Clusters\n");
    }
    EXPECT_EQ(device.GetLastError(), Error::OutOfMemory);
    MBuf* const pCached = file->ReadSyncAt(8, 70);
    EXPECT_EQ(ChainText(pCached), data.substr(70, 8));
    MBuf::FreeChain(pCached);

    MBuf::FreeChain(pFirst);
    MBuf* const pThird = file->ReadSyncAt(8, 128);
    EXPECT_EQ(ChainText(pThird), data.substr(128, 8));
    MBuf::FreeChain(pThird);
    MBuf::FreeChain(pSecond);
    EXPECT_EQ(device.Reads(), (std::vector<Read>{{0, 64}, {64, 64}, {128, 64}}));
}

TEST_F(AsynchDeviceTest, AResultIsKeptUntilTakenAndThenUnknown)
{
    GatedAsynchDevice device;
    FileHandle file = PutAndOpen(device, VimbleTest::BytePattern(100));
    ASSERT_NE(file, nullptr);

    const U32 id = file->ReadAt(8, 0);
    EXPECT_NE(id, 0u);
    EXPECT_NE(id & 0x80000000u, 0u);
    EXPECT_TRUE(file->Wait(id, Infinite));
    EXPECT_TRUE(file->Wait(id, 0));
    EXPECT_EQ(TakeResult(*file, id).size(), 8u);

    Error::Clear();
    MBuf* pChain = reinterpret_cast<MBuf*>(&device);
    EXPECT_TRUE(file->GetResult(id, &pChain, Infinite));
    EXPECT_EQ(pChain, nullptr);
    EXPECT_EQ(Error::Get(), Error::TimeOut);
}

TEST_F(AsynchDeviceTest, CancellingAQueuedRequestFreesItAndTheRunningOneNeedsTheFlag)
{
    GatedAsynchDevice device;
    FileHandle file = PutAndOpen(device, VimbleTest::BytePattern(200));
    ASSERT_NE(file, nullptr);

    device.CloseGate();
    const U32 running = file->ReadAt(8, 0);
    ASSERT_TRUE(device.WaitForReads(1));
    const U32 queued = file->ReadAt(8, 64);
    EXPECT_TRUE(file->Cancel(queued, false));
    EXPECT_FALSE(file->Cancel(running, false));
    EXPECT_FALSE(file->Cancel(queued, false));
    device.OpenGate();

    EXPECT_EQ(TakeResult(*file, running).size(), 8u);
    EXPECT_EQ(TakeResult(*file, queued), "<error 23>");
    EXPECT_EQ(device.Reads(), (std::vector<Read>{{0, 64}}));
}

TEST_F(AsynchDeviceTest, ACancelledReadStillFillsTheCache)
{
    const std::string data = VimbleTest::BytePattern(200);
    GatedAsynchDevice device;
    FileHandle file = PutAndOpen(device, data);
    ASSERT_NE(file, nullptr);

    device.CloseGate();
    const U32 cancelled = file->ReadAt(8, 0);
    ASSERT_TRUE(device.WaitForReads(1));
    EXPECT_TRUE(file->Cancel(cancelled, true));
    device.OpenGate();

    EXPECT_EQ(TakeResult(*file, file->ReadAt(8, 16)), data.substr(16, 8));
    EXPECT_EQ(TakeResult(*file, cancelled), "<error 23>");
    EXPECT_EQ(device.Reads(), (std::vector<Read>{{0, 64}}));
}

TEST_F(AsynchDeviceTest, AFailedReadReachesTheCallerAndTheDevice)
{
    GatedAsynchDevice device;
    FileHandle file = PutAndOpen(device, VimbleTest::BytePattern(100));
    ASSERT_NE(file, nullptr);

    device.FailReads(1, Error::DeviceNotReady);
    EXPECT_EQ(TakeResult(*file, file->ReadAt(8, 0)), "<error 17>");
    EXPECT_EQ(device.GetLastError(), Error::DeviceNotReady);
    // The next good read tells the device it works again.
    EXPECT_EQ(TakeResult(*file, file->ReadAt(8, 0)).size(), 8u);
    EXPECT_EQ(device.GetLastError(), Error::Ok);
}

// What a callback received.
struct CallbackRecord
{
    std::string m_Data;
    void* m_pUserValue = nullptr;
    U32 m_RequestId = 0;
    U32 m_Error = 0;
    bool m_WasNull = false;
    std::chrono::milliseconds m_Delay{0};
    Vimble::Event m_Done;
};

void RecordCallback(MBuf* pChain, void* pUserValue, U32 requestId, U32 errorCode)
{
    CallbackRecord& record = *static_cast<CallbackRecord*>(pUserValue);
    std::this_thread::sleep_for(record.m_Delay);
    record.m_Data = ChainText(pChain);
    record.m_WasNull = pChain == nullptr;
    record.m_pUserValue = pUserValue;
    record.m_RequestId = requestId;
    record.m_Error = errorCode;
    if (pChain)
        MBuf::FreeChain(pChain);
    record.m_Done.Set();
}

TEST_F(AsynchDeviceTest, CallbacksReceiveTheDataOrTheError)
{
    const std::string data = VimbleTest::BytePattern(100);
    GatedAsynchDevice device;
    FileHandle file = PutAndOpen(device, data);
    ASSERT_NE(file, nullptr);

    CallbackRecord good;
    const U32 goodId = file->ReadAt(12, 3, &RecordCallback, &good);
    ASSERT_TRUE(good.m_Done.Wait(10000));
    EXPECT_EQ(good.m_Data, data.substr(3, 12));
    EXPECT_EQ(good.m_RequestId, goodId);
    EXPECT_EQ(good.m_pUserValue, &good);
    EXPECT_EQ(good.m_Error, 0u);

    CallbackRecord failed;
    device.FailReads(1, Error::DeviceNotReady);
    const U32 failedId = file->ReadAt(12, 70, &RecordCallback, &failed);
    ASSERT_TRUE(failed.m_Done.Wait(10000));
    EXPECT_TRUE(failed.m_WasNull);
    EXPECT_EQ(failed.m_RequestId, failedId);
    EXPECT_EQ(failed.m_Error, static_cast<U32>(Error::DeviceNotReady));
}

TEST_F(AsynchDeviceTest, ASlowCallbackIsReported)
{
    GatedAsynchDevice device;
    FileHandle file = PutAndOpen(device, VimbleTest::BytePattern(100));
    ASSERT_NE(file, nullptr);

    VimbleTest::ConsoleCapture console;
    CallbackRecord slow;
    slow.m_Delay = std::chrono::milliseconds(80);
    const U32 slowId = file->ReadAt(8, 0, &RecordCallback, &slow);
    // Callbacks run one after the other: once the second ran, the first's report is out.
    CallbackRecord quick;
    file->ReadAt(8, 8, &RecordCallback, &quick);
    ASSERT_TRUE(quick.m_Done.Wait(10000));

    const std::string text = console.Text();
    char expectedStart[160];
    std::snprintf(expectedStart, sizeof expectedStart,
                  "[Vimble::AsynchDevice] WARNING: [gated:] Too much time spent in Vimble::Asynch Callback (");
    char expectedEnd[64];
    std::snprintf(expectedEnd, sizeof expectedEnd, " usec, Id=0x%08x, Fnc=0x%08x)\n", slowId,
                  static_cast<U32>(reinterpret_cast<std::uintptr_t>(&RecordCallback)));
    EXPECT_EQ(text.rfind(expectedStart, 0), 0u) << text;
    EXPECT_NE(text.find(expectedEnd), std::string::npos) << text;
    EXPECT_EQ(console.Lines().size(), 1u);
}

TEST_F(AsynchDeviceTest, ReadsIntoSuitableBuffersBypassTheCache)
{
    struct Case
    {
        const char* m_Name;
        U32 m_Offset;
        U32 m_Size;
        U64 m_Position;
        std::vector<Read> m_Reads;
    };
    // Sectors of 16 bytes, clusters of 64: reads of 32 bytes and more go direct.
    const Case cases[] = {
        {"aligned and large", 0, 128, 0, {{0, 128}}},
        {"aligned, large, ending inside a sector", 0, 128, 32, {{32, 128}}},
        {"below the threshold", 0, 16, 0, {{0, 64}}},
        {"misaligned buffer", 1, 128, 0, {{0, 64}, {64, 64}}},
        {"position between sectors", 0, 128, 8, {{0, 64}, {64, 64}, {128, 32}}},
    };
    const std::string data = VimbleTest::BytePattern(150);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        GatedAsynchDevice device;
        device.PutFile("a", data);
        FileHandle file = OpenAsynchFile("gated:a");
        ASSERT_NE(file, nullptr);

        alignas(16) char buffer[160] = {};
        const U32 wanted = static_cast<U32>(std::min<U64>(c.m_Size, data.size() - c.m_Position));
        const U32 id = file->ReadAt(buffer + c.m_Offset, c.m_Size, c.m_Position, nullptr, nullptr, 0);
        MBuf* pChain = nullptr;
        ASSERT_TRUE(file->GetResult(id, &pChain, Infinite));
        ASSERT_NE(pChain, nullptr);
        // The chain only describes the caller's buffer.
        EXPECT_EQ(pChain->GetData(), reinterpret_cast<Vimble::U8*>(buffer + c.m_Offset));
        EXPECT_EQ(pChain->GetLength(), wanted);
        MBuf::FreeChain(pChain);
        EXPECT_EQ(std::string(buffer + c.m_Offset, wanted), data.substr(c.m_Position, wanted));
        EXPECT_EQ(device.Reads(), c.m_Reads);
    }
}

TEST_F(AsynchDeviceTest, RunningOutOfRequestsFailsTheNewOne)
{
    GatedAsynchDevice::Settings settings;
    settings.m_RequestPoolSize = 1;
    GatedAsynchDevice device("gated:", settings);
    FileHandle file = PutAndOpen(device, VimbleTest::BytePattern(100));
    ASSERT_NE(file, nullptr);

    device.CloseGate();
    const U32 first = file->ReadAt(8, 0);
    ASSERT_TRUE(device.WaitForReads(1));
    {
        VimbleTest::ConsoleCapture console;
        EXPECT_EQ(file->ReadAt(8, 64), 0u);
        EXPECT_EQ(Error::Get(), Error::OutOfRequests);
        EXPECT_EQ(console.Text(), "[Vimble::AsynchDevice] ERROR: [gated:] Vimble Asynch Driver running out of Requests\n");
    }
    device.OpenGate();
    EXPECT_EQ(TakeResult(*file, first).size(), 8u);
    EXPECT_NE(file->ReadAt(8, 64), 0u);
}

TEST_F(AsynchDeviceTest, WithoutAClusterPoolAnUnalignedBufferIsRefused)
{
    GatedAsynchDevice::Settings settings;
    settings.m_ClusterPoolSize = 0;
    VimbleTest::RecordingAssertHandler asserts;
    GatedAsynchDevice device("gated:", settings);
    EXPECT_EQ(asserts.ConditionsAndMessages(),
              (std::vector<std::string>{"ClusterPoolSize != 0 / Unable to cache small sector read (cluster pool size is 0)"}));
    FileHandle file = PutAndOpen(device, VimbleTest::BytePattern(100));
    ASSERT_NE(file, nullptr);

    asserts.Clear();
    alignas(16) char buffer[64];
    EXPECT_EQ(file->ReadAt(buffer + 1, 32, 0, nullptr, nullptr, 0), 0u);
    EXPECT_EQ(Error::Get(), Error::Unsupported);
    EXPECT_EQ(asserts.ConditionsAndMessages(),
              (std::vector<std::string>{" / Unable to read to unaligned user buffer (cluster pool size is 0)"}));
}

TEST_F(AsynchDeviceTest, AnOpenModeBeyondReadingIsRefused)
{
    GatedAsynchDevice device;
    device.PutFile("a", VimbleTest::BytePattern(10));
    VimbleTest::ConsoleCapture console;
    EXPECT_EQ(device.OpenFile("gated:a", 6, File::READ | File::WRITE), nullptr);
    EXPECT_EQ(device.GetLastError(), Error::Unsupported);
    EXPECT_EQ(console.Text(),
              "[Vimble::AsynchDevice] WARNING: [gated:] Vimble File 'gated:a' opened with unsupported mode\n");
    U32 modes = 0;
    EXPECT_TRUE(device.GetModes("gated:a", 6, modes));
    EXPECT_EQ(modes, 289u);
}

TEST_F(AsynchDeviceTest, FilesOfOnePathShareOneEntryAndItsCache)
{
    GatedAsynchDevice::Settings settings;
    settings.m_PerFileCaches = true;
    const std::string data = VimbleTest::BytePattern(100);
    GatedAsynchDevice device("gated:", settings);
    device.PutFile("b", VimbleTest::BytePattern(40));
    device.PutFile("a", data);
    FileHandle first = OpenAsynchFile("gated:a");
    FileHandle second = OpenAsynchFile("gated:a");
    FileHandle other = OpenAsynchFile("gated:b");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(device.GetPhysicalOpenCount(), 2u);
    EXPECT_EQ(first->GetPhysicalFilePos(), 0u);

    EXPECT_EQ(TakeResult(*first, first->ReadAt(8, 10)), data.substr(10, 8));
    EXPECT_EQ(TakeResult(*second, second->ReadAt(8, 30)), data.substr(30, 8));
    EXPECT_EQ(TakeResult(*other, other->ReadAt(8, 10)), VimbleTest::BytePattern(40).substr(10, 8));
    EXPECT_EQ(device.Reads(), (std::vector<Read>{{0, 64}, {0, 48}}));

    first.reset();
    EXPECT_EQ(device.GetPhysicalCloseCount(), 0u);
    second.reset();
    EXPECT_EQ(device.GetPhysicalCloseCount(), 1u);
}

TEST_F(AsynchDeviceTest, AnInvalidatedCacheIsReadAgain)
{
    GatedAsynchDevice device;
    FileHandle file = PutAndOpen(device, VimbleTest::BytePattern(100));
    ASSERT_NE(file, nullptr);

    EXPECT_EQ(TakeResult(*file, file->ReadAt(8, 0)).size(), 8u);
    device.InvalidateFileCache(file.get());
    EXPECT_EQ(TakeResult(*file, file->ReadAt(8, 0)).size(), 8u);
    device.InvalidateFileCache(nullptr);
    EXPECT_EQ(TakeResult(*file, file->ReadAt(8, 0)).size(), 8u);
    EXPECT_EQ(device.Reads(), (std::vector<Read>{{0, 64}, {0, 64}, {0, 64}}));
}

TEST_F(AsynchDeviceTest, ClosingAFileCancelsItsRequests)
{
    GatedAsynchDevice device;
    FileHandle file = PutAndOpen(device, VimbleTest::BytePattern(200));
    ASSERT_NE(file, nullptr);

    device.CloseGate();
    file->ReadAt(8, 0);
    ASSERT_TRUE(device.WaitForReads(1));
    const U32 queued = file->ReadAt(8, 64);
    ASSERT_NE(queued, 0u);
    // Closing waits for the running read; the gate opens once the queued
    // request is gone (an unknown identifier reads as complete).
    std::thread opener(
        [&]
        {
            VimbleTest::WaitUntil([&] { return device.GetResult(queued, nullptr, 0); });
            device.OpenGate();
        });
    file.reset();
    opener.join();
    EXPECT_EQ(device.Reads(), (std::vector<Read>{{0, 64}}));
    EXPECT_EQ(device.GetOpenFile(0), nullptr);
}
} // namespace
