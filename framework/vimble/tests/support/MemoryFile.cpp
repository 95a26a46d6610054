#include "support/MemoryFile.h"

#include "support/MemoryDevice.h"
#include "vimble/core/Error.h"

#include <cstring>

using Vimble::U32;
using Vimble::U64;

namespace VimbleTest
{
MemoryFile::MemoryFile(MemoryDevice* pDevice, std::string* pContents, U32 mode)
    : File(pDevice, mode)
    , m_pContents(pContents)
    , m_Position((mode & APPEND) ? pContents->size() : 0)
{
}

MemoryDevice& MemoryFile::Owner() const
{
    return *static_cast<MemoryDevice*>(GetDevice());
}

U64 MemoryFile::GetSize()
{
    return m_pContents->size();
}

bool MemoryFile::SetSize(U64 size)
{
    m_pContents->resize(size);
    m_Position = size;
    return true;
}

bool MemoryFile::IsEof()
{
    return m_Position >= m_pContents->size();
}

bool MemoryFile::DoRead(void* pBuffer, U32 size, U32& bytesRead)
{
    bytesRead = 0;
    if (Owner().TakeFailure(this))
        return false;
    if (m_Position >= m_pContents->size())
        return false;
    const U64 available = m_pContents->size() - m_Position;
    bytesRead = static_cast<U32>(available < size ? available : size);
    std::memcpy(pBuffer, m_pContents->data() + m_Position, bytesRead);
    m_Position += bytesRead;
    return true;
}

bool MemoryFile::DoWrite(const void* pBuffer, U32 size, U32& bytesWritten)
{
    bytesWritten = 0;
    if (Owner().TakeFailure(this))
        return false;
    if (m_Position + size > m_pContents->size())
        m_pContents->resize(m_Position + size);
    std::memcpy(m_pContents->data() + m_Position, pBuffer, size);
    m_Position += size;
    bytesWritten = size;
    return true;
}

bool MemoryFile::DoGetRemainingSize(U64& remaining)
{
    remaining = m_Position < m_pContents->size() ? m_pContents->size() - m_Position : 0;
    return true;
}

bool MemoryFile::DoSeek(U64 position)
{
    if (position == EndPosition)
        position = m_pContents->size();
    if (position > m_pContents->size())
    {
        Owner().SetError(Vimble::Error::OutOfRange, this);
        return false;
    }
    m_Position = position;
    return true;
}

bool MemoryFile::DoGetPos(U64& position)
{
    position = m_Position;
    return true;
}
} // namespace VimbleTest
