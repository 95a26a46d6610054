#include "vimble/compression/ZLibInflate.h"

#include "vimble/core/Assert.h"

#include <zlib.h>

namespace Vimble
{
ZLibInflate::ZLibInflate(MemInterface* allocator, bool chunked)
    : ZLib(allocator)
    , m_Chunked(chunked)
{
    if (m_pZLibObj && inflateInit(m_pZLibObj) != Z_OK)
        DropStream();
    VIMBLE_ASSERT(m_pZLibObj);
}

ZLibInflate::~ZLibInflate()
{
    if (m_pZLibObj)
        inflateEnd(m_pZLibObj);
}

S32 ZLibInflate::Reset()
{
    if (VIMBLE_VERIFY(m_pZLibObj))
        inflateReset(m_pZLibObj);
    return STATUS_NONE;
}

S32 ZLibInflate::Step()
{
    return inflate(m_pZLibObj, m_pZLibObj->avail_in != 0 ? Z_SYNC_FLUSH : Z_FINISH);
}
} // namespace Vimble
