// Measures Zar::StringLength on narrow texts against a 32-bit word-at-a-time scan
// (the zero-byte test ((w + 0x7EFEFEFF) ^ ~w) & 0x81010100), the reference
// it must not fall behind. Figures: bench/RESULTS.md.
#include "vimble/string/Zar.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace
{
using Vimble::U32;

// Word-at-a-time length; reads whole aligned words, so up to three bytes past
// the terminator (the texts below are padded for it).
U32 WordWiseLength(const char* text)
{
    const char* p = text;
    while (reinterpret_cast<std::uintptr_t>(p) & 3)
    {
        if (*p == 0)
            return static_cast<U32>(p - text);
        ++p;
    }
    for (;; p += 4)
    {
        U32 word;
        std::memcpy(&word, p, 4);
        if ((((word + 0x7EFEFEFFu) ^ ~word) & 0x81010100u) != 0)
        {
            for (U32 i = 0; i < 4; ++i)
            {
                if (p[i] == 0)
                    return static_cast<U32>(p + i - text);
            }
        }
    }
}

std::vector<char> PaddedText(std::size_t length)
{
    std::vector<char> text(length + 8, 0);
    std::fill_n(text.begin(), length, 'x');
    return text;
}

void LengthZar(benchmark::State& state)
{
    const std::vector<char> text = PaddedText(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
    {
        const char* start = text.data() + 1; // unaligned on purpose
        benchmark::DoNotOptimize(start);     // keeps the pure call inside the loop
        benchmark::DoNotOptimize(Vimble::Zar::StringLength(start));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

void LengthWordWise(benchmark::State& state)
{
    const std::vector<char> text = PaddedText(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
    {
        const char* start = text.data() + 1;
        benchmark::DoNotOptimize(start);
        benchmark::DoNotOptimize(WordWiseLength(start));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
} // namespace

BENCHMARK(LengthZar)->Arg(8)->Arg(32)->Arg(256)->Arg(4096);
BENCHMARK(LengthWordWise)->Arg(8)->Arg(32)->Arg(256)->Arg(4096);
