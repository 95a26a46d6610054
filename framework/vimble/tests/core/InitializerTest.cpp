#include "vimble/core/Initializer.h"

#include "vimble/core/SingletonGuard.h"
#include "vimble/memory/MemAlloc.h"
#include "vimble/memory/MemDefaultAllocator.h"
#include "vimble/memory/MemHook.h"
#include "vimble/memory/MemPageHook.h"
#include "vimble/memory/MemPageMarker.h"
#include "vimble/memory/MemSysPage.h"

#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

using namespace Vimble;
using VimbleTest::RecordingAssertHandler;

namespace
{
// Whether each memory singleton is live, in start-up order.
std::vector<bool> LiveMemorySingletons()
{
    RecordingAssertHandler quiet; // the accessors report outside the lifetime
    return {IsSingletonLive(MemHook::GetInstance()), IsSingletonLive(MemSysPage::GetInstance()),
            IsSingletonLive(MemPageMarker::GetInstance()), IsSingletonLive(MemPageHook::GetInstance()),
            IsSingletonLive(MemDefaultAllocator::GetInstance())};
}

const std::vector<bool> AllLive(5, true);
const std::vector<bool> NoneLive(5, false);
} // namespace

TEST(InitializerTest, StartBuildsTheMemorySystemAndStopDestroysIt)
{
    ASSERT_FALSE(Initializer::IsStarted());
    Initializer::Start();
    EXPECT_TRUE(Initializer::IsStarted());
    EXPECT_EQ(LiveMemorySingletons(), AllLive);

    void* const block = VIMBLE_ALLOC(MemDefaultAllocator::GetInstance(), 32, "InitializerTest");
    EXPECT_NE(block, nullptr);
    VIMBLE_FREE(block);

    Initializer::Stop();
    EXPECT_FALSE(Initializer::IsStarted());
    EXPECT_EQ(LiveMemorySingletons(), NoneLive);
}

TEST(InitializerTest, OnlyTheFirstStartAndTheLastStopCount)
{
    Initializer::Start();
    MemDefaultAllocator* const allocator = MemDefaultAllocator::GetInstance();
    Initializer::Start();
    EXPECT_EQ(MemDefaultAllocator::GetInstance(), allocator);

    Initializer::Stop();
    EXPECT_TRUE(Initializer::IsStarted());
    EXPECT_EQ(LiveMemorySingletons(), AllLive);

    Initializer::Stop();
    EXPECT_FALSE(Initializer::IsStarted());
    EXPECT_EQ(LiveMemorySingletons(), NoneLive);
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
