#include "vimble/logging/HardwareInfo.h"

#include "vimble/core/Assert.h"
#include "vimble/memory/MemAlloc.h"
#include "vimble/string/Zar.h"

#include <cstring>

namespace Vimble::EventProfiler
{
HardwareInfo::HardwareInfo(U32 bufferSize, MemInterface* allocator)
    : m_BufferSize(bufferSize)
{
    if (bufferSize > 0)
    {
        m_pThreadBuffer = MemAllocTyped<char>(VIMBLE_MEMOP_NEW_ARRAY, bufferSize, allocator, this, BufferTag, "Char",
                                              __LINE__, __FILE__);
    }
    if (m_pThreadBuffer)
    {
        std::memset(m_pThreadBuffer, 0, bufferSize);
    }
    else
    {
        ReportAssert("m_threadBuffer != 0", "", __FILE__, static_cast<U32>(__LINE__), 0);
        m_BufferSize = 0;
    }
}

HardwareInfo::~HardwareInfo()
{
    MemFree(VIMBLE_MEMOP_DELETE_ARRAY, m_pThreadBuffer, __LINE__, __FILE__);
}

bool HardwareInfo::AddThreadName(const char* pName, U32 threadId)
{
    if (!pName)
        pName = "";
    const U32 entrySize = Zar::StringLength(pName) + IdSize + 1;
    m_Lock.Lock();
    const bool fits = U64{m_WriteOffset} + entrySize < m_BufferSize;
    if (fits)
    {
        char* const pEntry = m_pThreadBuffer + m_WriteOffset;
        for (U32 i = 0; i < IdSize; ++i)
            pEntry[i] = static_cast<char>((threadId >> (8 * i)) & 0xFF);
        std::memcpy(pEntry + IdSize, pName, entrySize - IdSize);
        m_WriteOffset += entrySize;
        ++m_EntryCount;
    }
    else
    {
        m_LostBytes += entrySize;
    }
    m_Lock.Unlock();
    return fits;
}

U32 HardwareInfo::GetEntryCount() const
{
    m_Lock.Lock();
    const U32 count = m_EntryCount;
    m_Lock.Unlock();
    return count;
}

U32 HardwareInfo::GetLostBytes() const
{
    m_Lock.Lock();
    const U32 lost = m_LostBytes;
    m_Lock.Unlock();
    return lost;
}
} // namespace Vimble::EventProfiler
