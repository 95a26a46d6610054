// The zlib decompressor: reads RFC 1950 zlib streams (header expected). It
// asks for input until zlib reports the end of the stream; Reset rearms it for
// the next stream (one per chunk in the chunked layout of the "zlib:" device).
#pragma once

#include "vimble/compression/ZLib.h"

namespace Vimble
{
class ZLibInflate : public ZLib
{
public:
    // chunked: the layout of the compressed file that owns the codec; the
    // codec only keeps it for its owner.
    explicit ZLibInflate(MemInterface* allocator = nullptr, bool chunked = false);
    ~ZLibInflate() override;

    // Rearms the decompressor; no step runs, so it answers STATUS_NONE.
    S32 Reset() override;

    bool IsChunked() const { return m_Chunked; }

protected:
    // Flushes what it can while input is left, finishes once it is used up.
    S32 Step() override;

private:
    bool m_Chunked;
};
} // namespace Vimble
