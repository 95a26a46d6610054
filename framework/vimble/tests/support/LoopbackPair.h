// Test helper: two connected TCP sockets of the framework on the loopback
// address (the client and the one its listener accepted), for tests of what
// flows between them.
#pragma once

#include "vimble/memory/MemAlloc.h"
#include "vimble/network/TcpSocket.h"

#include <gtest/gtest.h>

namespace VimbleTest
{
class LoopbackPair
{
public:
    LoopbackPair()
    {
        EXPECT_TRUE(m_Listener.Bind(0));
        EXPECT_TRUE(m_Listener.Listen(4));
        EXPECT_TRUE(m_Client.Connect("127.0.0.1", m_Listener.GetPort()));
        m_pServer = m_Listener.Accept();
        EXPECT_NE(m_pServer, nullptr);
    }
    ~LoopbackPair() { Vimble::MemDelete(m_pServer, __LINE__, __FILE__); }
    LoopbackPair(const LoopbackPair&) = delete;
    LoopbackPair& operator=(const LoopbackPair&) = delete;

    Vimble::TcpSocket& Listener() { return m_Listener; }
    Vimble::TcpSocket& Client() { return m_Client; }
    // The accepted side; null when the connection failed.
    Vimble::TcpSocket* Server() { return m_pServer; }
    // Hands the accepted side over to the caller.
    Vimble::TcpSocket* TakeServer()
    {
        Vimble::TcpSocket* const pServer = m_pServer;
        m_pServer = nullptr;
        return pServer;
    }

private:
    Vimble::TcpSocket m_Listener;
    Vimble::TcpSocket m_Client;
    Vimble::TcpSocket* m_pServer = nullptr;
};
} // namespace VimbleTest
