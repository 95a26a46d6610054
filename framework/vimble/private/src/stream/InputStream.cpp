#include "vimble/stream/InputStream.h"

#include "stream/StreamPageBuffer.h"
#include "vimble/memory/MemDefaultAllocator.h"

namespace Vimble
{
InputStream::InputStream(MemInterface* allocator)
    : m_pAllocator(allocator ? allocator : MemDefaultAllocator::GetInstance())
    , m_pPageBuffer(StreamPageBuffer::Allocate(m_pAllocator, 1, this, "Vimble::IBaseStream::Buffer"))
{
    if (m_pPageBuffer)
        SetBuffer(m_pPageBuffer, StreamPageBuffer::PageSize);
}

InputStream::~InputStream()
{
    Close();
    SetBuffer(nullptr, 0);
    StreamPageBuffer::Free(m_pPageBuffer, m_pAllocator);
}
} // namespace Vimble
