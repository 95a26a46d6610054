#include "vimble/network/Socket.h"

namespace Vimble
{
void Socket::SetTimeout(U32 seconds)
{
    if (seconds == NoTimeout)
    {
        SetTimeoutMs(NoTimeout);
        return;
    }
    const U64 milliseconds = U64{seconds} * 1000u;
    // Beyond 32 bits a wait is as good as endless, which it must not become by wrapping.
    SetTimeoutMs(milliseconds < NoTimeout ? static_cast<U32>(milliseconds) : NoTimeout - 1);
}

U32 Socket::ReceiveAll(void* pBuffer, U32 size)
{
    U8* const pTarget = static_cast<U8*>(pBuffer);
    U32 received = 0;
    while (received < size)
    {
        const U32 wanted = size - received;
        const S32 count = Receive(pTarget + received, wanted > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<S32>(wanted));
        if (count < 1)
            break;
        received += static_cast<U32>(count);
    }
    return received;
}

bool Socket::WaitReady(U32 kind)
{
    if (m_Blocking.load(std::memory_order_relaxed) && GetTimeoutMs() != NoTimeout)
        return SelectFlags(kind);
    return true;
}
} // namespace Vimble
