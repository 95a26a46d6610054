#include "support/CompressedFiles.h"

#include "vimble/device/File.h"

#include <algorithm>

namespace VimbleTest
{
using namespace Vimble;

CompressedFiles::CompressedFiles()
{
    Manager().RegisterDevice(&m_Memory);
    static const char Names[] = "zlib:\0";
    m_ZLib.SetNames(Names);
}

Bytes CompressedFiles::Stored(const std::string& name) const
{
    return StoredBytes(m_Memory, name);
}

void CompressedFiles::Store(const std::string& name, const Bytes& data)
{
    m_Memory.PutFile(name, std::string(data.begin(), data.end()));
}

bool CompressedFiles::WriteFile(const char* pPath, const Bytes& data, std::size_t pieceSize)
{
    File* const pFile = Manager().OpenFile(pPath, File::WRITE | File::CREATE);
    if (!pFile)
        return false;
    bool written = true;
    for (std::size_t offset = 0; written && offset < data.size(); offset += pieceSize)
    {
        const U32 size = static_cast<U32>(std::min(pieceSize, data.size() - offset));
        written = pFile->Write(data.data() + offset, size);
    }
    Manager().CloseFile(pFile);
    return written;
}

std::optional<Bytes> CompressedFiles::ReadFile(const char* pPath, std::size_t pieceSize)
{
    File* const pFile = Manager().OpenFile(pPath, File::READ);
    if (!pFile)
        return std::nullopt;
    Bytes data;
    Bytes piece(pieceSize);
    bool failed = false;
    for (;;)
    {
        U32 bytesRead = 0;
        const bool read = pFile->Read(piece.data(), static_cast<U32>(pieceSize), &bytesRead);
        data.insert(data.end(), piece.begin(), piece.begin() + bytesRead);
        if (!read)
        {
            failed = bytesRead != 0 || !pFile->IsEof();
            break;
        }
        if (pFile->IsEof())
            break;
    }
    Manager().CloseFile(pFile);
    if (failed)
        return std::nullopt;
    return data;
}

Bytes StoredBytes(const MemoryDevice& device, const std::string& name)
{
    const std::string contents = device.Contents(name);
    return Bytes(contents.begin(), contents.end());
}

CompressedLayout SplitHeader(const Bytes& file)
{
    static const U8 Magic[] = {'1', 'F', 'C', 'V'};
    if (file.size() < 8 || !std::equal(Magic, Magic + 4, file.begin()))
        return {false, 0, file};
    const U32 size = U32{file[4]} | U32{file[5]} << 8 | U32{file[6]} << 16 | U32{file[7]} << 24;
    return {true, size, Bytes(file.begin() + 8, file.end())};
}

std::optional<std::vector<Bytes>> SplitChunks(const Bytes& body)
{
    std::vector<Bytes> chunks;
    for (std::size_t offset = 0; offset < body.size();)
    {
        if (body.size() - offset < 4)
            return std::nullopt;
        const U32 length = U32{body[offset]} | U32{body[offset + 1]} << 8 | U32{body[offset + 2]} << 16 |
                           U32{body[offset + 3]} << 24;
        offset += 4;
        if (body.size() - offset < length)
            return std::nullopt;
        chunks.emplace_back(body.begin() + offset, body.begin() + offset + length);
        offset += length;
    }
    return chunks;
}

Bytes JoinChunks(const std::vector<Bytes>& chunks)
{
    Bytes body;
    for (const Bytes& chunk : chunks)
    {
        const U32 length = static_cast<U32>(chunk.size());
        for (U32 index = 0; index < 4; ++index)
            body.push_back(static_cast<U8>(length >> (8 * index)));
        body.insert(body.end(), chunk.begin(), chunk.end());
    }
    return body;
}
} // namespace VimbleTest
