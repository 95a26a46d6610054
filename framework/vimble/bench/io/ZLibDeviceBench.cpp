// Measures files of the "zlib:" device, whole and chunked, against zlib called
// directly at the same level with the same 32 KB buffers: 1 MB of text written
// in 64 KB writes, and read back in 64 KB reads. The inner file lives in
// memory. Figures: bench/RESULTS.md.
#include "BenchDevices.h"

#include "vimble/compression/CompressionFile.h"
#include "vimble/device/File.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace
{
using Vimble::File;
using Vimble::U32;
using Vimble::U8;

constexpr U32 DATA_SIZE = 1 << 20;
constexpr U32 TRANSFER_SIZE = 65536;
constexpr U32 BUFFER_SIZE = 32768; // the device's default buffer size
constexpr U32 CHUNK_SIZE = Vimble::CompressionFile::ChunkCapacity(BUFFER_SIZE);

const char* PathOf(const benchmark::State& state)
{
    return state.range(0) ? "zlib:<CHUNK>mem:bench" : "zlib:mem:bench";
}

void Write(VimbleBench::BenchDevices& devices, const char* pPath, const std::string& data)
{
    File* const pFile = devices.manager.OpenFile(pPath, File::WRITE | File::CREATE);
    for (U32 offset = 0; offset < data.size(); offset += TRANSFER_SIZE)
        pFile->Write(data.data() + offset, std::min<U32>(TRANSFER_SIZE, DATA_SIZE - offset));
    devices.manager.CloseFile(pFile);
}

// Range 0: one zlib stream; 1: chunks.
void ZLibDeviceWrite(benchmark::State& state)
{
    VimbleBench::BenchDevices devices;
    const std::string data = VimbleBench::SampleText(DATA_SIZE);
    for (auto _ : state)
        Write(devices, PathOf(state), data);
    state.SetBytesProcessed(state.iterations() * DATA_SIZE);
}
BENCHMARK(ZLibDeviceWrite)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void ZLibDeviceRead(benchmark::State& state)
{
    VimbleBench::BenchDevices devices;
    const std::string data = VimbleBench::SampleText(DATA_SIZE);
    Write(devices, PathOf(state), data);
    std::vector<U8> block(TRANSFER_SIZE);
    for (auto _ : state)
    {
        File* const pFile = devices.manager.OpenFile(PathOf(state), File::READ);
        U32 bytesRead = 0;
        while (pFile->Read(block.data(), TRANSFER_SIZE, &bytesRead) && !pFile->IsEof())
            benchmark::DoNotOptimize(block.data());
        devices.manager.CloseFile(pFile);
    }
    state.SetBytesProcessed(state.iterations() * DATA_SIZE);
}
BENCHMARK(ZLibDeviceRead)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// zlib alone: the writes feed one stream whose 32 KB output blocks are kept.
void RawZLibDeflate(benchmark::State& state)
{
    const std::string data = VimbleBench::SampleText(DATA_SIZE);
    std::vector<U8> block(BUFFER_SIZE);
    std::string out;
    for (auto _ : state)
    {
        out.clear();
        z_stream stream{};
        deflateInit(&stream, Z_DEFAULT_COMPRESSION);
        stream.next_out = block.data();
        stream.avail_out = BUFFER_SIZE;
        for (U32 offset = 0; offset <= DATA_SIZE; offset += TRANSFER_SIZE)
        {
            const bool last = offset == DATA_SIZE;
            stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data())) + offset;
            stream.avail_in = last ? 0 : TRANSFER_SIZE;
            int result = Z_OK;
            do
            {
                result = deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
                if (stream.avail_out == 0 || result == Z_STREAM_END)
                {
                    out.append(reinterpret_cast<char*>(block.data()), BUFFER_SIZE - stream.avail_out);
                    stream.next_out = block.data();
                    stream.avail_out = BUFFER_SIZE;
                }
            } while (last ? result != Z_STREAM_END : stream.avail_in != 0);
        }
        deflateEnd(&stream);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * DATA_SIZE);
}
BENCHMARK(RawZLibDeflate)->Unit(benchmark::kMicrosecond);

// Chunks as the device lays them out: each one's length, then its zlib stream.
std::string PackChunks(const std::string& data, std::vector<U8>& block)
{
    std::string out;
    for (U32 offset = 0; offset < DATA_SIZE; offset += CHUNK_SIZE)
    {
        uLongf size = BUFFER_SIZE;
        compress2(block.data(), &size, reinterpret_cast<const Bytef*>(data.data()) + offset,
                  std::min(CHUNK_SIZE, DATA_SIZE - offset), Z_DEFAULT_COMPRESSION);
        const U32 length = static_cast<U32>(size);
        out.append(reinterpret_cast<const char*>(&length), sizeof length);
        out.append(reinterpret_cast<char*>(block.data()), size);
    }
    return out;
}

// zlib alone, chunked: each chunk compressed on its own into a 32 KB block.
void RawZLibDeflateChunks(benchmark::State& state)
{
    const std::string data = VimbleBench::SampleText(DATA_SIZE);
    std::vector<U8> block(BUFFER_SIZE);
    for (auto _ : state)
    {
        const std::string out = PackChunks(data, block);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * DATA_SIZE);
}
BENCHMARK(RawZLibDeflateChunks)->Unit(benchmark::kMicrosecond);

// zlib alone: the stream read in 32 KB blocks, inflated into a 32 KB block
// and copied out, as the device does.
void RawZLibInflate(benchmark::State& state)
{
    const std::string data = VimbleBench::SampleText(DATA_SIZE);
    uLongf packedSize = compressBound(DATA_SIZE);
    std::vector<U8> packed(packedSize);
    compress2(packed.data(), &packedSize, reinterpret_cast<const Bytef*>(data.data()), DATA_SIZE,
              Z_DEFAULT_COMPRESSION);
    std::vector<U8> input(BUFFER_SIZE);
    std::vector<U8> block(BUFFER_SIZE);
    std::vector<U8> user(BUFFER_SIZE);
    for (auto _ : state)
    {
        z_stream stream{};
        inflateInit(&stream);
        U32 offset = 0;
        int result = Z_OK;
        while (result != Z_STREAM_END)
        {
            if (stream.avail_in == 0)
            {
                const U32 size = std::min<U32>(BUFFER_SIZE, static_cast<U32>(packedSize) - offset);
                std::memcpy(input.data(), packed.data() + offset, size);
                offset += size;
                stream.next_in = input.data();
                stream.avail_in = size;
            }
            stream.next_out = block.data();
            stream.avail_out = BUFFER_SIZE;
            result = inflate(&stream, Z_SYNC_FLUSH);
            std::memcpy(user.data(), block.data(), BUFFER_SIZE - stream.avail_out);
        }
        inflateEnd(&stream);
        benchmark::DoNotOptimize(user.data());
    }
    state.SetBytesProcessed(state.iterations() * DATA_SIZE);
}
BENCHMARK(RawZLibInflate)->Unit(benchmark::kMicrosecond);

// zlib alone, chunked: each chunk's length, then the chunk, inflated on its own.
void RawZLibInflateChunks(benchmark::State& state)
{
    const std::string data = VimbleBench::SampleText(DATA_SIZE);
    std::vector<U8> block(BUFFER_SIZE);
    const std::string packed = PackChunks(data, block);
    std::vector<U8> input(BUFFER_SIZE);
    std::vector<U8> user(BUFFER_SIZE);
    for (auto _ : state)
    {
        for (std::size_t offset = 0; offset < packed.size();)
        {
            U32 length = 0;
            std::memcpy(&length, packed.data() + offset, sizeof length);
            std::memcpy(input.data(), packed.data() + offset + sizeof length, length);
            offset += sizeof length + length;
            uLongf size = BUFFER_SIZE;
            uncompress(block.data(), &size, input.data(), length);
            std::memcpy(user.data(), block.data(), size);
        }
        benchmark::DoNotOptimize(user.data());
    }
    state.SetBytesProcessed(state.iterations() * DATA_SIZE);
}
BENCHMARK(RawZLibInflateChunks)->Unit(benchmark::kMicrosecond);
} // namespace
