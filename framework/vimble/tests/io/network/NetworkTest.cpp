#include "vimble/network/Network.h"

#include "support/IoThreadScope.h"
#include "support/RecordingAssertHandler.h"
#include "vimble/network/HostInfo.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using Vimble::Network;

class NetworkTest : public ::testing::Test
{
protected:
    VimbleTest::IoThreadScope m_Threads;
};

TEST_F(NetworkTest, StartsInitialisedAndKnowsTheLocalHost)
{
    Network network;
    EXPECT_EQ(Network::GetInstance(), &network);
    EXPECT_EQ(Network::FindInstance(), &network);
    EXPECT_TRUE(network.IsInitialized());
    Vimble::HostInfo local;
    EXPECT_STREQ(network.GetHostName(), local.GetName());
    EXPECT_STREQ(network.GetIPAddress(), local.GetAddressText());
}

TEST_F(NetworkTest, InitialisingAgainIsReported)
{
    Network network;
    VimbleTest::RecordingAssertHandler asserts;
    EXPECT_TRUE(network.Initialize());
    EXPECT_EQ(asserts.ConditionsAndMessages(), (std::vector<std::string>{"!m_Initialized / Network already initialized!"}));
}

TEST_F(NetworkTest, UseAfterShutDownIsReported)
{
    {
        Network network;
    }
    EXPECT_EQ(Network::FindInstance(), nullptr);
    VimbleTest::RecordingAssertHandler asserts;
    Network::GetInstance();
    EXPECT_EQ(asserts.ConditionsAndMessages(),
              (std::vector<std::string>{"pRef != (Network*)-1 / Vimble called after it was shutdown"}));
}
} // namespace
