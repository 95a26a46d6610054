// Measures the generic logger (two halves of 16 KB; the framework's log writer
// thread saves each full half through the disk device) against fwrite on a
// FILE with a 16 KB buffer: 4 MB of entries into a new file in /tmp (in the
// page cache), the file opened, filled and closed in every iteration, each
// entry written under the logger's write lock. Both make one write system call
// per 16 KB. Figures: bench/RESULTS.md.
#include "support/BenchFramework.h"

#include "vimble/device/File.h"
#include "vimble/logging/GenericLogger.h"
#include "vimble/logging/GenericLoggerManager.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
using Vimble::U32;
using Vimble::U8;

constexpr U32 DataSize = 4 << 20;
constexpr U32 LoggerBufferSize = 32 << 10; // two halves of 16 KB

std::string FilePath()
{
    return "/tmp/vimble-logger-bench-" + std::to_string(getpid()) + ".log";
}

// An entry of size bytes: word-like text ending in a line feed.
std::vector<U8> Entry(U32 size)
{
    static const char Text[] = "[Duel] turn 12: Ashen Guard attacks Tide Caller for 3 ";
    std::vector<U8> entry(size);
    for (U32 i = 0; i < size; ++i)
        entry[i] = static_cast<U8>(Text[i % (sizeof Text - 1)]);
    entry[size - 1] = '\n';
    return entry;
}

// A logger that owns its buffer and lets it go only once the writer saved it.
class BenchLogger : public Vimble::GenericLogger
{
public:
    BenchLogger()
        : GenericLogger(Vimble::File::WRITE | Vimble::File::CREATE)
        , m_Buffer(LoggerBufferSize)
    {
        SetBuffer(m_Buffer.data(), LoggerBufferSize);
    }
    ~BenchLogger() override { Vimble::GenericLoggerManager::GetInstance()->Unregister(this); }

private:
    std::vector<U8> m_Buffer;
};

// Range: the bytes of one entry.
void LoggerWrite(benchmark::State& state)
{
    VimbleBench::BenchFramework::Start();
    const std::vector<U8> entry = Entry(static_cast<U32>(state.range(0)));
    const std::string path = FilePath();
    for (auto _ : state)
    {
        std::remove(path.c_str());
        BenchLogger logger;
        logger.SetPath(path.c_str());
        for (U32 written = 0; written < DataSize; written += static_cast<U32>(entry.size()))
        {
            Vimble::GenericLogger::ScopedWriteLock lock(logger);
            logger.WriteBlock(entry.data(), static_cast<U32>(entry.size()));
        }
        logger.Flush();
    }
    std::remove(path.c_str());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * DataSize);
}

void Fwrite(benchmark::State& state)
{
    const std::vector<U8> entry = Entry(static_cast<U32>(state.range(0)));
    const std::string path = FilePath();
    for (auto _ : state)
    {
        std::remove(path.c_str());
        FILE* const pFile = std::fopen(path.c_str(), "wb");
        setvbuf(pFile, nullptr, _IOFBF, LoggerBufferSize / 2);
        for (U32 written = 0; written < DataSize; written += static_cast<U32>(entry.size()))
            std::fwrite(entry.data(), 1, entry.size(), pFile);
        std::fclose(pFile);
    }
    std::remove(path.c_str());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * DataSize);
}
} // namespace

BENCHMARK(LoggerWrite)->Arg(64)->Arg(1024)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Fwrite)->Arg(64)->Arg(1024)->Unit(benchmark::kMillisecond)->UseRealTime();
