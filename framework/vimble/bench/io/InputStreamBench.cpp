// Measures the buffered input stream (one page of 4096 bytes) on the disk
// device against the C library's fread on a FILE with a buffer of the same
// size, both reading the same 4 MB file (from the page cache): 4-byte values,
// 64-byte blocks, and text lines. Figures: bench/RESULTS.md.
#include "BenchDevices.h"

#include "vimble/device/File.h"
#include "vimble/stream/ITextStream.h"
#include "vimble/stream/InputStream.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
using Vimble::U32;
using Vimble::U8;

constexpr U32 DATA_SIZE = 4 << 20;
constexpr U32 PAGE_SIZE = 4096;

// The data in a temporary file, opened through the device manager or as a
// FILE with a one-page buffer.
struct Source
{
    Source()
        : path("/tmp/vimble-input-bench-" + std::to_string(getpid()) + ".txt")
    {
        const std::string data = VimbleBench::SampleText(DATA_SIZE);
        FILE* const pFile = std::fopen(path.c_str(), "wb");
        std::fwrite(data.data(), 1, data.size(), pFile);
        std::fclose(pFile);
    }
    ~Source() { std::remove(path.c_str()); }

    FILE* OpenFile()
    {
        FILE* const pFile = std::fopen(path.c_str(), "rb");
        setvbuf(pFile, nullptr, _IOFBF, PAGE_SIZE);
        return pFile;
    }

    VimbleBench::BenchDevices devices;
    std::string path;
};

// Range: the bytes of one read (4: Read32; otherwise ReadBlock).
void InputStreamRead(benchmark::State& state)
{
    Source source;
    const U32 size = static_cast<U32>(state.range(0));
    std::vector<U8> block(size);
    for (auto _ : state)
    {
        Vimble::InputStream stream;
        stream.Open(source.path.c_str());
        U32 value = 0;
        if (size == 4)
        {
            while (stream.Read32(value) == 4)
                benchmark::DoNotOptimize(value);
        }
        else
        {
            while (stream.ReadBlock(block.data(), size) == size)
                benchmark::DoNotOptimize(block.data());
        }
    }
    state.SetBytesProcessed(state.iterations() * DATA_SIZE);
}
BENCHMARK(InputStreamRead)->Arg(4)->Arg(64)->Unit(benchmark::kMicrosecond);

void FreadRead(benchmark::State& state)
{
    Source source;
    const std::size_t size = static_cast<std::size_t>(state.range(0));
    std::vector<U8> block(size);
    for (auto _ : state)
    {
        FILE* const pFile = source.OpenFile();
        while (std::fread(block.data(), size, 1, pFile) == 1)
            benchmark::DoNotOptimize(block.data());
        std::fclose(pFile);
    }
    state.SetBytesProcessed(state.iterations() * DATA_SIZE);
}
BENCHMARK(FreadRead)->Arg(4)->Arg(64)->Unit(benchmark::kMicrosecond);

void TextStreamReadLine(benchmark::State& state)
{
    Source source;
    std::vector<U8> page(PAGE_SIZE);
    char line[256];
    for (auto _ : state)
    {
        Vimble::ITextStream stream(source.path.c_str(), page.data(), PAGE_SIZE);
        while (stream.ReadLine(line, sizeof line) != 0)
            benchmark::DoNotOptimize(line);
    }
    state.SetBytesProcessed(state.iterations() * DATA_SIZE);
}
BENCHMARK(TextStreamReadLine)->Unit(benchmark::kMicrosecond);

void FgetsReadLine(benchmark::State& state)
{
    Source source;
    char line[256];
    for (auto _ : state)
    {
        FILE* const pFile = source.OpenFile();
        while (std::fgets(line, sizeof line, pFile))
            benchmark::DoNotOptimize(line);
        std::fclose(pFile);
    }
    state.SetBytesProcessed(state.iterations() * DATA_SIZE);
}
BENCHMARK(FgetsReadLine)->Unit(benchmark::kMicrosecond);
} // namespace
