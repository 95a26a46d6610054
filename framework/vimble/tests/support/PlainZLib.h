// Test helper: zlib called directly, without the framework, as the independent
// reference for the codec and the "zlib:" device: one-shot deflate at a level
// and inflation of exactly one zlib stream. Also a repeatable sample text.
#pragma once

#include "vimble/core/Types.h"

#include <optional>
#include <vector>

namespace VimbleTest
{
using Bytes = std::vector<Vimble::U8>;

// One zlib stream of data at the level (Z_DEFAULT_COMPRESSION is -1).
Bytes PlainDeflate(const Bytes& data, int level);

// The content of the single zlib stream that fills size bytes exactly; empty
// when the bytes are not one complete stream (corrupt, truncated, or followed
// by more bytes).
std::optional<Bytes> PlainInflate(const Vimble::U8* pData, std::size_t size);
inline std::optional<Bytes> PlainInflate(const Bytes& data)
{
    return PlainInflate(data.data(), data.size());
}

// size bytes of word-like text that compresses well but not trivially; the
// same seed gives the same bytes.
Bytes SampleText(std::size_t size, Vimble::U32 seed = 1);
// size bytes that zlib cannot compress; the same seed gives the same bytes.
Bytes NoiseBytes(std::size_t size, Vimble::U32 seed = 1);
} // namespace VimbleTest
