// The zlib compressor: every stream it makes is an RFC 1950 zlib stream
// (deflate, 32 KB window, 2-byte header, Adler-32 trailer). Reset completes the
// current stream first, so one compressor makes a series of independent
// streams, as the chunked layout of the "zlib:" device needs.
#pragma once

#include "vimble/compression/ZLib.h"

namespace Vimble
{
class ZLibDeflate : public ZLib
{
public:
    // COMPRESSION_SPEED compresses at level 1, COMPRESSION_SIZE at level 9, any
    // other type at zlib's default level.
    explicit ZLibDeflate(MemInterface* allocator = nullptr, S32 type = COMPRESSION_DEFAULT);
    // Ends the stream without finishing it: callers Finish and drain first.
    ~ZLibDeflate() override;

    // Switches to the finishing flush, then one Process.
    S32 Finish() override;
    // Finish, then, unless it needs more output room, a fresh stream. On
    // STATUS_NEED_OUTPUT nothing is reset: drain the output and call again.
    S32 Reset() override;

    // The zlib level that a compression type stands for.
    static S32 LevelOf(S32 type);

protected:
    S32 Step() override;

private:
    S32 m_FlushMode;
};
} // namespace Vimble
