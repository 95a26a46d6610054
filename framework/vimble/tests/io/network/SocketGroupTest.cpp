#include "vimble/network/SocketGroup.h"

#include "support/LoopbackPair.h"
#include "support/NetworkScope.h"

#include <gtest/gtest.h>

namespace
{
using Vimble::Socket;
using Vimble::SocketGroup;
using Vimble::U32;

class SocketGroupTest : public ::testing::Test
{
protected:
    VimbleTest::NetworkScope m_Scope;
};

TEST_F(SocketGroupTest, HoldsAtMostSixtyFourDistinctHandles)
{
    SocketGroup group;
    for (int handle = 100; handle < 164; ++handle)
        EXPECT_TRUE(group.Add(handle));
    EXPECT_FALSE(group.Add(164));
    EXPECT_EQ(group.GetCount(), 64u);
    EXPECT_TRUE(group.Remove(100));
    EXPECT_FALSE(group.Add(101));
    EXPECT_TRUE(group.Add(164));
    EXPECT_TRUE(group.IsSet(164));
    EXPECT_FALSE(group.Remove(100));
    group.Clear();
    EXPECT_EQ(group.GetCount(), 0u);
}

TEST_F(SocketGroupTest, SelectKeepsOnlyTheReadyHandles)
{
    VimbleTest::LoopbackPair first;
    VimbleTest::LoopbackPair second;
    SocketGroup read;
    read.Add(*first.Server());
    read.Add(*second.Server());

    U32 error = 0;
    EXPECT_FALSE(SocketGroup::Select(&read, nullptr, nullptr, 50, &error));
    EXPECT_EQ(error, static_cast<U32>(Socket::TimedOut));

    ASSERT_EQ(second.Client().Send("x", 1), 1);
    EXPECT_TRUE(SocketGroup::Select(&read, nullptr, nullptr, 5000, &error));
    EXPECT_EQ(error, static_cast<U32>(Socket::NoError));
    EXPECT_EQ(read.GetCount(), 1u);
    EXPECT_TRUE(read.IsSet(*second.Server()));
    EXPECT_FALSE(read.IsSet(*first.Server()));
}
} // namespace
