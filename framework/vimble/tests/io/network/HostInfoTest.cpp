#include "vimble/network/HostInfo.h"

#include "support/NetworkScope.h"
#include "vimble/core/Error.h"
#include "vimble/network/SocketAddress.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using Vimble::Error;
using Vimble::HostInfo;
using Vimble::SocketAddress;
using Vimble::U32;

class HostInfoTest : public ::testing::Test
{
protected:
    VimbleTest::NetworkScope m_Scope;
};

TEST_F(HostInfoTest, NamesAndDottedAddressesResolve)
{
    struct Case
    {
        const char* m_Name;
        bool m_Valid;
        U32 m_Error;
        const char* m_Address;
    };
    const Case cases[] = {
        {"127.0.0.1", true, Error::Ok, "127.0.0.1"},
        {"localhost", true, Error::Ok, "127.0.0.1"},
        {"10.1.2.3", true, Error::Ok, "10.1.2.3"},
        {"300.1.2.3", false, Error::BadParameter, "0.0.0.0"},
        {"no-such-host.invalid", false, Error::NotFound, "0.0.0.0"},
        {nullptr, false, Error::BadParameter, "0.0.0.0"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_Name ? c.m_Name : "null");
        HostInfo host(c.m_Name);
        EXPECT_EQ(host.IsValid(), c.m_Valid);
        EXPECT_EQ(host.GetError(), c.m_Error);
        EXPECT_EQ(Error::Get(), c.m_Error);
        EXPECT_STREQ(host.GetAddressText(), c.m_Address);
    }
}

TEST_F(HostInfoTest, ADottedAddressIsNamedByAReverseLookup)
{
    HostInfo host("127.0.0.1");
    EXPECT_FALSE(std::string(host.GetName()).empty());
    HostInfo named("localhost");
    EXPECT_STREQ(named.GetName(), "localhost");
}

TEST_F(HostInfoTest, TheLocalHostHasANameAndAnAddress)
{
    HostInfo local;
    EXPECT_TRUE(local.IsValid());
    EXPECT_FALSE(std::string(local.GetName()).empty());
    EXPECT_NE(local.GetAddress(), 0u);
}

TEST_F(HostInfoTest, SocketAddressesKeepPortAndAddressInTheSystemsOrder)
{
    const SocketAddress empty;
    EXPECT_FALSE(empty.IsValid());
    EXPECT_STREQ(empty.GetText(), "0.0.0.0");

    const SocketAddress numeric(0x7F000001u, 8080);
    EXPECT_TRUE(numeric.IsValid());
    EXPECT_EQ(numeric.GetPort(), 8080);
    EXPECT_STREQ(numeric.GetText(), "127.0.0.1");
    const unsigned char* const pRaw = static_cast<const unsigned char*>(numeric.GetRaw());
    EXPECT_EQ(pRaw[2], 0x1F);
    EXPECT_EQ(pRaw[3], 0x90);
    EXPECT_EQ(pRaw[4], 127);

    const SocketAddress any(0u, 80);
    EXPECT_FALSE(any.IsValid());
    const SocketAddress unresolved("no-such-host.invalid", 80);
    EXPECT_FALSE(unresolved.IsValid());
    EXPECT_EQ(Error::Get(), Error::NotFound);
    const SocketAddress copy = numeric;
    EXPECT_STREQ(copy.GetText(), "127.0.0.1");
}
} // namespace
