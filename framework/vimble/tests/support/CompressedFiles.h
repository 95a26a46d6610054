// Test helper for the "zlib:" device: the devices it stands on (memory system,
// device manager, a MemoryDevice "mem:" and a zlib device named "zlib:"),
// whole-file reads and writes through the device manager, and the compressed
// file layout taken apart (header, chunks) for checks with plain zlib.
#pragma once

#include "support/DeviceManagerScope.h"
#include "support/MemoryDevice.h"
#include "support/PlainZLib.h"
#include "vimble/compression/ZLibDevice.h"

#include <optional>
#include <string>
#include <vector>

namespace VimbleTest
{
class CompressedFiles
{
public:
    CompressedFiles();

    Vimble::DeviceManager& Manager() { return m_Devices.Manager(); }
    MemoryDevice& Memory() { return m_Memory; }
    Vimble::ZLibDevice& ZLib() { return m_ZLib; }

    // The bytes of a file of Memory().
    Bytes Stored(const std::string& name) const;
    void Store(const std::string& name, const Bytes& data);

    // Writes data through path (WRITE and CREATE) in writes of pieceSize
    // bytes; false when the open or a write failed.
    bool WriteFile(const char* pPath, const Bytes& data, std::size_t pieceSize = 65536);
    // Reads path to its end in reads of pieceSize bytes; nothing when the
    // open or a read (other than the one that finds the end) failed.
    std::optional<Bytes> ReadFile(const char* pPath, std::size_t pieceSize = 65536);

private:
    DeviceManagerScope m_Devices;
    MemoryDevice m_Memory;
    Vimble::ZLibDevice m_ZLib;
};

// The bytes of a file of a MemoryDevice.
Bytes StoredBytes(const MemoryDevice& device, const std::string& name);

// A compressed file taken apart: the header (when it starts with the magic)
// and the rest.
struct CompressedLayout
{
    bool hasHeader;
    Vimble::U32 totalSize;
    Bytes body;
};
CompressedLayout SplitHeader(const Bytes& file);

// The chunks of a chunked body (each the bytes after its length); nothing
// when the lengths do not add up to the body.
std::optional<std::vector<Bytes>> SplitChunks(const Bytes& body);

// A chunked body made of the given compressed chunks, each after its length.
Bytes JoinChunks(const std::vector<Bytes>& chunks);
} // namespace VimbleTest
