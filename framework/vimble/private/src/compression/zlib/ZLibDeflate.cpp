#include "vimble/compression/ZLibDeflate.h"

#include "vimble/core/Assert.h"

#include <zlib.h>

namespace Vimble
{
ZLibDeflate::ZLibDeflate(MemInterface* allocator, S32 type)
    : ZLib(allocator)
    , m_FlushMode(Z_NO_FLUSH)
{
    if (m_pZLibObj && deflateInit(m_pZLibObj, LevelOf(type)) != Z_OK)
        DropStream();
    VIMBLE_ASSERT(m_pZLibObj);
}

ZLibDeflate::~ZLibDeflate()
{
    // No Finish here: its output would land in a block nobody collects any more.
    if (m_pZLibObj)
        deflateEnd(m_pZLibObj);
}

S32 ZLibDeflate::LevelOf(S32 type)
{
    switch (type)
    {
    case COMPRESSION_SPEED:
        return 1;
    case COMPRESSION_SIZE:
        return 9;
    default:
        return Z_DEFAULT_COMPRESSION;
    }
}

S32 ZLibDeflate::Finish()
{
    m_FlushMode = Z_FINISH;
    return Process();
}

S32 ZLibDeflate::Reset()
{
    const S32 status = Finish();
    if (status != STATUS_NEED_OUTPUT && m_pZLibObj)
    {
        deflateReset(m_pZLibObj);
        m_FlushMode = Z_NO_FLUSH;
    }
    return status;
}

S32 ZLibDeflate::Step()
{
    return deflate(m_pZLibObj, m_FlushMode);
}
} // namespace Vimble
