#include "vimble/core/Initializer.h"

#include "vimble/container/MBufNodeDispenserHolder.h"
#include "vimble/core/Error.h"
#include "vimble/core/SingletonGuard.h"
#include "vimble/dbghelp/CrashHandler.h"
#include "vimble/dbghelp/SymbolHandler.h"
#include "vimble/dbghelp/WinDbgHelp.h"
#include "vimble/device/DeviceManager.h"
#include "vimble/device/File.h"
#include "vimble/math/Random.h"
#include "vimble/memory/MemAlloc.h"
#include "vimble/memory/MemDefaultAllocator.h"
#include "vimble/memory/MemHook.h"
#include "vimble/memory/MemPageHook.h"
#include "vimble/memory/MemPageMarker.h"
#include "vimble/memory/MemSysPage.h"
#include "vimble/thread/ThreadRegistry.h"
#include "vimble/thread/Tls.h"

#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

using namespace Vimble;
using VimbleTest::RecordingAssertHandler;

namespace
{
// Whether each framework singleton is live, in start-up order.
std::vector<bool> LiveSingletons()
{
    RecordingAssertHandler quiet; // the accessors report outside the lifetime
    return {IsSingletonLive(Error::GetInstance()),
            IsSingletonLive(Random::GetInstance()),
            IsSingletonLive(MemHook::GetInstance()),
            IsSingletonLive(CrashHandler::GetInstance()),
            IsSingletonLive(WinDbgHelp::GetInstance()),
            IsSingletonLive(SymbolHandler::GetInstance()),
            IsSingletonLive(Tls::GetInstance()),
            IsSingletonLive(MemSysPage::GetInstance()),
            IsSingletonLive(MemPageMarker::GetInstance()),
            IsSingletonLive(MemPageHook::GetInstance()),
            IsSingletonLive(MemDefaultAllocator::GetInstance()),
            IsSingletonLive(ThreadRegistry::GetInstance()),
            IsSingletonLive(MBufNodeDispenserHolder::GetInstance())};
}

const std::vector<bool> AllLive(13, true);
const std::vector<bool> NoneLive(13, false);
} // namespace

TEST(InitializerTest, StartBuildsTheSingletonsAndStopDestroysThem)
{
    ASSERT_FALSE(Initializer::IsStarted());
    Initializer::Start();
    EXPECT_TRUE(Initializer::IsStarted());
    EXPECT_EQ(LiveSingletons(), AllLive);

    void* const block = VIMBLE_ALLOC(MemDefaultAllocator::GetInstance(), 32, "InitializerTest");
    EXPECT_NE(block, nullptr);
    VIMBLE_FREE(block);

    Initializer::Stop();
    EXPECT_FALSE(Initializer::IsStarted());
    EXPECT_EQ(LiveSingletons(), NoneLive);
}

TEST(InitializerTest, OnlyTheFirstStartAndTheLastStopCount)
{
    Initializer::Start();
    MemDefaultAllocator* const allocator = MemDefaultAllocator::GetInstance();
    Initializer::Start();
    EXPECT_EQ(MemDefaultAllocator::GetInstance(), allocator);

    Initializer::Stop();
    EXPECT_TRUE(Initializer::IsStarted());
    EXPECT_EQ(LiveSingletons(), AllLive);

    Initializer::Stop();
    EXPECT_FALSE(Initializer::IsStarted());
    EXPECT_EQ(LiveSingletons(), NoneLive);
}

TEST(InitializerTest, AStopWithoutStartIsReportedAndTheNextStartStillStarts)
{
    {
        RecordingAssertHandler recorder;
        Initializer::Stop();
        EXPECT_EQ(recorder.ConditionsAndMessages(),
                  (std::vector<std::string>{"g_StartCount > 0 / Vimble stopped more often than started"}));
    }
    Initializer::Start();
    EXPECT_TRUE(Initializer::IsStarted());
    Initializer::Stop();
    EXPECT_FALSE(Initializer::IsStarted());
}

TEST(InitializerTest, ASingletonUsedAfterTheLastStopIsReported)
{
    Initializer::Start();
    Initializer::Stop();
    RecordingAssertHandler recorder;
    EXPECT_EQ(MemDefaultAllocator::GetInstance(), SingletonShutDownMark<MemDefaultAllocator>());
    EXPECT_TRUE(recorder.Saw("pRef != (MemDefaultAllocator*)-1"));
}

TEST(InitializerTest, StartRegistersTheDiskDeviceUnderTheRoots)
{
    Initializer::Start();
    const DeviceInterface* const pDisk = DeviceManager::GetInstance()->FindDevice("/tmp", File::FULL);
    EXPECT_STREQ(pDisk ? pDisk->GetLabel() : "", "disk:");
    Initializer::Stop();
}

TEST(InitializerTest, StartRegistersTheZLibDevice)
{
    Initializer::Start();
    const DeviceInterface* const pZLib = DeviceManager::GetInstance()->FindDevice("zlib:/tmp/x", File::READ);
    ASSERT_NE(pZLib, nullptr);
    EXPECT_NE(pZLib, DeviceManager::GetInstance()->FindDevice("/tmp/x", File::READ));
    Initializer::Stop();
}
