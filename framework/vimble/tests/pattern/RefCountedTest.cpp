#include "vimble/pattern/RefCounted.h"

#include "support/MemorySystemScope.h"
#include "support/RecordingAssertHandler.h"
#include "support/RecordingMemoryHook.h"
#include "vimble/memory/MemAlloc.h"
#include "vimble/memory/MemOperation.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace
{
class Counted : public Vimble::RefCounted
{
public:
    explicit Counted(int* destroyed)
        : m_Destroyed(destroyed)
    {
    }
    ~Counted() override { ++*m_Destroyed; }

private:
    int* m_Destroyed;
};

// A second base before RefCounted, so that the RefCounted part does not start
// the block.
struct Payload
{
    virtual ~Payload() = default;
    Vimble::U64 m_Data = 0;
};

class CountedWithPayload : public Payload, public Counted
{
public:
    using Counted::Counted;
};

Counted* NewCounted(int* destroyed)
{
    return VIMBLE_NEW(Vimble::MemDefaultAllocator::GetInstance(), "Test::Counted", Counted, destroyed);
}
} // namespace

TEST(RefCountedTest, LastReleaseDeletesTheObjectThroughItsAllocator)
{
    VimbleTest::MemorySystemScope memory;
    int destroyed = 0;
    Counted* const object = NewCounted(&destroyed);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetRefCount(), 0);
    EXPECT_EQ(object->AddRef(), 1);
    EXPECT_EQ(object->AddRef(), 2);
    EXPECT_EQ(object->Release(), 1);
    EXPECT_EQ(destroyed, 0);

    VimbleTest::RecordingMemoryHook hook;
    EXPECT_EQ(object->Release(), 0);
    EXPECT_EQ(destroyed, 1);
    ASSERT_EQ(hook.Calls().size(), 1u);
    EXPECT_EQ(hook.Calls()[0].slot, "Free");
    EXPECT_EQ(hook.Calls()[0].kind, Vimble::VIMBLE_MEMOP_DELETE);
    EXPECT_EQ(hook.Calls()[0].pointer, static_cast<void*>(object));
    EXPECT_EQ(hook.Calls()[0].allocator, Vimble::MemDefaultAllocator::GetInstance());
    EXPECT_EQ(hook.Calls()[0].line, 85u);
    EXPECT_EQ(hook.Calls()[0].file, "vimble/pattern/RefCounted.h");
}

TEST(RefCountedTest, DeleteThisFreesTheWholeBlockOfADerivedObject)
{
    VimbleTest::MemorySystemScope memory;
    int destroyed = 0;
    auto* const object = VIMBLE_NEW(Vimble::MemDefaultAllocator::GetInstance(), "Test::CountedWithPayload",
                                    CountedWithPayload, &destroyed);
    ASSERT_NE(object, nullptr);
    Vimble::RefCounted* const counted = object;
    ASSERT_NE(static_cast<void*>(counted), static_cast<void*>(object));

    VimbleTest::RecordingMemoryHook hook;
    counted->AddRef();
    counted->Release();
    EXPECT_EQ(destroyed, 1);
    ASSERT_EQ(hook.Calls().size(), 1u);
    EXPECT_EQ(hook.Calls()[0].pointer, static_cast<void*>(object));
}

TEST(RefCountedTest, ReferencesFromManyThreadsBalance)
{
    VimbleTest::MemorySystemScope memory;
    int destroyed = 0;
    Counted* const object = NewCounted(&destroyed);
    ASSERT_NE(object, nullptr);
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
    EXPECT_EQ(destroyed, 0);
    object->Release();
    EXPECT_EQ(destroyed, 1);
}

TEST(RefCountedTest, ReleaseWithoutAReferenceReportsAndKeepsTheObject)
{
    int destroyed = 0;
    Counted object(&destroyed);
    VimbleTest::RecordingAssertHandler recorder;
    EXPECT_EQ(object.Release(), 0);
    EXPECT_TRUE(recorder.Saw("count >= 0"));
    EXPECT_EQ(object.GetRefCount(), 0);
    EXPECT_EQ(destroyed, 0);
}

TEST(RefCountedTest, ACopyStartsWithoutReferences)
{
    int destroyed = 0;
    Counted original(&destroyed);
    original.AddRef();
    Counted copy(original);
    EXPECT_EQ(copy.GetRefCount(), 0);
    EXPECT_EQ(original.GetRefCount(), 1);
}
