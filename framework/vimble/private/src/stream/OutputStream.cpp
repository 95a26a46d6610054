#include "vimble/stream/OutputStream.h"

#include "stream/StreamPageBuffer.h"
#include "vimble/memory/MemDefaultAllocator.h"

namespace Vimble
{
OutputStream::OutputStream(MemInterface* allocator)
    : OutputStream(nullptr, 1, allocator)
{
}

OutputStream::OutputStream(const char* pPath, U32 pageCount, MemInterface* allocator)
    : OBaseStream(pPath, nullptr, 0)
    , m_pAllocator(allocator ? allocator : MemDefaultAllocator::GetInstance())
    , m_pPageBuffer(StreamPageBuffer::Allocate(m_pAllocator, pageCount, this, "Vimble::OBaseStream::Buffer"))
{
    if (m_pPageBuffer)
        SetBuffer(m_pPageBuffer, pageCount * StreamPageBuffer::PageSize);
}

OutputStream::~OutputStream()
{
    Close();
    SetBuffer(nullptr, 0);
    StreamPageBuffer::Free(m_pPageBuffer, m_pAllocator);
}
} // namespace Vimble
