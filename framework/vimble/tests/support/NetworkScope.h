// Test helper for the I/O test program: the singletons of framework threads
// (see IoThreadScope) and the network singleton, in start-up order, destroyed
// in reverse.
#pragma once

#include "support/IoThreadScope.h"
#include "vimble/network/Network.h"

namespace VimbleTest
{
class NetworkScope
{
public:
    NetworkScope() = default;
    NetworkScope(const NetworkScope&) = delete;
    NetworkScope& operator=(const NetworkScope&) = delete;

    Vimble::Network& Network() { return m_Network; }

private:
    IoThreadScope m_Threads;
    Vimble::Network m_Network;
};
} // namespace VimbleTest
