#include "vimble/memory/MemDefaultAllocator.h"

#include "vimble/memory/MemAlloc.h"

#include "support/MemorySystemScope.h"
#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

using Vimble::MemDefaultAllocator;
using VimbleTest::MemorySystemScope;
using VimbleTest::RecordingAssertHandler;

TEST(MemDefaultAllocatorTest, IsAGeneralHeapThatOwnsUnmarkedPages)
{
    MemorySystemScope memory;
    MemDefaultAllocator* const heap = MemDefaultAllocator::GetInstance();
    ASSERT_EQ(heap, memory.Default());
    EXPECT_STREQ(heap->GetName(), "Vimble DL Malloc");
    EXPECT_EQ(memory.Marker().GetDefaultAllocatorId(), heap->GetId());

    int unmarked = 0;
    EXPECT_EQ(memory.Marker().GetAllocator(&unmarked), heap);
    void* const block = VIMBLE_ALLOC(heap, 40, "Test::Block");
    EXPECT_EQ(memory.Marker().GetAllocator(block), heap);
    VIMBLE_FREE(block);
    EXPECT_EQ(heap->GetInfo().m_InUseCount, 0u);
}

TEST(MemDefaultAllocatorTest, AccessorFollowsTheSingletonRule)
{
    {
        MemorySystemScope memory;
        EXPECT_EQ(MemDefaultAllocator::GetInstance(), memory.Default());
    }
    RecordingAssertHandler recorder;
    MemDefaultAllocator::GetInstance();
    ASSERT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(recorder.Records()[0].condition, "pRef != (MemDefaultAllocator*)-1");
    EXPECT_EQ(recorder.Records()[0].message, "Vimble called after it was shutdown");
}
