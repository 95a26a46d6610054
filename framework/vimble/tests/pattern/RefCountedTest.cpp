#include "vimble/pattern/RefCounted.h"

#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace
{
int g_Destroyed = 0;

class Counted : public Vimble::RefCounted
{
public:
    ~Counted() override { ++g_Destroyed; }
};
} // namespace

TEST(RefCountedTest, LastReleaseDeletesTheObjectOnce)
{
    g_Destroyed = 0;
    auto* object = new Counted;
    EXPECT_EQ(object->GetRefCount(), 0);
    EXPECT_EQ(object->AddRef(), 1);
    EXPECT_EQ(object->AddRef(), 2);
    EXPECT_EQ(object->Release(), 1);
    EXPECT_EQ(g_Destroyed, 0);
    EXPECT_EQ(object->Release(), 0);
    EXPECT_EQ(g_Destroyed, 1);
}

TEST(RefCountedTest, ReferencesFromManyThreadsBalance)
{
    g_Destroyed = 0;
    auto* object = new Counted;
    object->AddRef();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
    {
        threads.emplace_back(
            [object]
            {
                for (int i = 0; i < 10000; ++i)
                {
                    object->AddRef();
                    object->Release();
                }
            });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(object->GetRefCount(), 1);
    EXPECT_EQ(g_Destroyed, 0);
    object->Release();
    EXPECT_EQ(g_Destroyed, 1);
}

TEST(RefCountedTest, ReleaseWithoutAReferenceReportsAndKeepsTheObject)
{
    g_Destroyed = 0;
    Counted object;
    VimbleTest::RecordingAssertHandler recorder;
    EXPECT_EQ(object.Release(), 0);
    EXPECT_TRUE(recorder.Saw("count >= 0"));
    EXPECT_EQ(object.GetRefCount(), 0);
    EXPECT_EQ(g_Destroyed, 0);
}

TEST(RefCountedTest, ACopyStartsWithoutReferences)
{
    Counted original;
    original.AddRef();
    Counted copy(original);
    EXPECT_EQ(copy.GetRefCount(), 0);
    EXPECT_EQ(original.GetRefCount(), 1);
}
