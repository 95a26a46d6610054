#include "support/PlainZLib.h"

#include <zlib.h>

#include <array>

namespace VimbleTest
{
Bytes PlainDeflate(const Bytes& data, int level)
{
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    Bytes out(size);
    if (compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()), level) != Z_OK)
        return {};
    out.resize(size);
    return out;
}

std::optional<Bytes> PlainInflate(const Vimble::U8* pData, std::size_t size)
{
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return std::nullopt;
    stream.next_in = const_cast<Bytef*>(pData);
    stream.avail_in = static_cast<uInt>(size);
    Bytes out;
    std::array<Bytef, 4096> block;
    int result = Z_OK;
    while (result == Z_OK)
    {
        stream.next_out = block.data();
        stream.avail_out = static_cast<uInt>(block.size());
        result = inflate(&stream, Z_NO_FLUSH);
        out.insert(out.end(), block.data(), stream.next_out);
    }
    const bool whole = result == Z_STREAM_END && stream.avail_in == 0;
    inflateEnd(&stream);
    if (!whole)
        return std::nullopt;
    return out;
}

Bytes SampleText(std::size_t size, Vimble::U32 seed)
{
    static constexpr const char* Words[] = {"card ",   "duel ",   "board ",    "hero ", "spell ", "zlib ",  "chunk ",
                                            "stream ", "buffer ", "Skirmane ", "\n",    "42 ",    "attack "};
    Bytes text;
    text.reserve(size);
    Vimble::U32 state = seed;
    while (text.size() < size)
    {
        state = state * 1664525u + 1013904223u;
        for (const char* word = Words[(state >> 16) % std::size(Words)]; *word && text.size() < size; ++word)
            text.push_back(static_cast<Vimble::U8>(*word));
    }
    return text;
}

Bytes NoiseBytes(std::size_t size, Vimble::U32 seed)
{
    Bytes noise(size);
    Vimble::U32 state = seed;
    for (Vimble::U8& byte : noise)
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        byte = static_cast<Vimble::U8>(state >> 24);
    }
    return noise;
}
} // namespace VimbleTest
