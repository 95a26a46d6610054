#include "vimble/network/StreamSocketFactory.h"

#include "vimble/memory/MemAlloc.h"
#include "vimble/memory/MemDefaultAllocator.h"
#include "vimble/network/TcpSocket.h"

namespace Vimble
{
StreamSocket* StreamSocketFactory::Create(U32, MemInterface* pAllocator)
{
    MemInterface* const pOwner = pAllocator ? pAllocator : MemDefaultAllocator::GetInstance();
    return MemNew<TcpSocket>(pOwner, nullptr, "Vimble::StreamSocketFactory::Create", "VimbleSocket", __LINE__, __FILE__,
                             pOwner);
}
} // namespace Vimble
