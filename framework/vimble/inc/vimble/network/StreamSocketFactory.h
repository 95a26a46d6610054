// Makes stream sockets: a TcpSocket allocated from the given allocator (the
// default allocator when null), which the caller deletes through the framework.
#pragma once

#include "vimble/core/Types.h"

namespace Vimble
{
class MemInterface;
class StreamSocket;

class StreamSocketFactory
{
public:
    StreamSocketFactory() = delete;

    // The kind is not used: every stream socket is a TcpSocket.
    static StreamSocket* Create(U32 kind, MemInterface* pAllocator);
};
} // namespace Vimble
