#include "vimble/container/StaticPool.h"

#include "vimble/container/DListNode.h"

#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Vimble;
using VimbleTest::RecordingAssertHandler;

namespace
{
struct Request : DListNode<1>
{
    int m_Id = 0;
};

using Pool = StaticPool<Request>;

// Takes every free item, in order, and gives them back in the same order.
std::vector<int> FreeIds(Pool& pool)
{
    std::vector<Request*> taken;
    while (Request* const item = pool.Alloc())
        taken.push_back(item);
    std::vector<int> ids;
    for (Request* item : taken)
    {
        ids.push_back(item->m_Id);
        pool.Free(item);
    }
    return ids;
}
} // namespace

TEST(StaticPoolTest, HandsOutItemsInTheOrderAddedAndReusesFreedItemsLast)
{
    Request items[3];
    for (int index = 0; index < 3; ++index)
        items[index].m_Id = index + 1;
    Pool pool;
    EXPECT_EQ(pool.Alloc(), nullptr);
    pool.AddItems(items, 3);
    EXPECT_EQ(pool.GetTotal(), 3u);

    Request* const first = pool.Alloc();
    EXPECT_EQ(first, &items[0]);
    pool.Free(first);
    EXPECT_EQ(pool.Alloc(), &items[1]);
    EXPECT_EQ(pool.Alloc(), &items[2]);
    EXPECT_EQ(pool.Alloc(), &items[0]);
    EXPECT_EQ(pool.Alloc(), nullptr);
    for (Request& item : items)
        pool.Free(&item);
    EXPECT_EQ(FreeIds(pool), (std::vector<int>{1, 2, 3}));

    Request more[2];
    more[0].m_Id = 4;
    more[1].m_Id = 5;
    pool.AddItems(more, 2);
    EXPECT_EQ(pool.GetTotal(), 5u);
    EXPECT_EQ(FreeIds(pool), (std::vector<int>{1, 2, 3, 4, 5}));

    pool.Clear();
    EXPECT_EQ(pool.Alloc(), nullptr);
    EXPECT_EQ(pool.GetTotal(), 5u);
}

TEST(StaticPoolTest, NullAndItemsAlreadyFreeAreReportedAndLeftAlone)
{
    Request items[3];
    for (int index = 0; index < 3; ++index)
        items[index].m_Id = index + 1;
    Pool pool;
    {
        RecordingAssertHandler recorder;
        pool.AddItems(nullptr, 2);
        pool.Free(nullptr);
        EXPECT_EQ(recorder.Conditions(), (std::vector<std::string>{"pItem", "pItem"}));
    }
    pool.AddItems(items, 3);
    {
        RecordingAssertHandler recorder;
        pool.Free(&items[0]); // the head
        pool.Free(&items[1]); // in the middle
        pool.Free(&items[2]); // the tail
        pool.AddItems(&items[1], 1);
        EXPECT_EQ(recorder.Count(), 4u);
        for (const VimbleTest::AssertRecord& record : recorder.Records())
            EXPECT_EQ(record.message, "The item is already on a list");
    }
    EXPECT_EQ(pool.GetTotal(), 3u);
    EXPECT_EQ(FreeIds(pool), (std::vector<int>{1, 2, 3}));

    // The only free item has no links of its own.
    Request* const a = pool.Alloc();
    Request* const b = pool.Alloc();
    {
        RecordingAssertHandler recorder;
        pool.Free(&items[2]);
        EXPECT_EQ(recorder.Count(), 1u);
    }
    pool.Free(a);
    pool.Free(b);
    EXPECT_EQ(FreeIds(pool), (std::vector<int>{3, 1, 2}));
}
