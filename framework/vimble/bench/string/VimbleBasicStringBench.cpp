// Measures the framework string (VimbleStringA) against std::string: many
// small appends, copies (shared blocks against deep copies) and a write
// through a copy, and printf-style formatting against snprintf into a
// std::string. Figures: bench/RESULTS.md.
#include "support/BenchFramework.h"
#include "vimble/string/VimbleBasicString.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace
{
using Vimble::U32;
using Vimble::VimbleStringA;

// One small piece, appended state.range(0) times to an empty string.
constexpr const char PIECE[] = "card0042";
constexpr U32 PIECE_LENGTH = sizeof(PIECE) - 1;

// A text of state.range(0) characters, past the short-string buffer of std::string.
std::string SourceText(const benchmark::State& state)
{
    return std::string(static_cast<std::size_t>(state.range(0)), 'x');
}

void AppendVimble(benchmark::State& state)
{
    VimbleBench::BenchFramework::Start();
    const U32 count = static_cast<U32>(state.range(0));
    for (auto _ : state)
    {
        VimbleStringA text;
        for (U32 index = 0; index < count; ++index)
            text.Append(PIECE, PIECE_LENGTH);
        benchmark::DoNotOptimize(text.CZar());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void AppendStd(benchmark::State& state)
{
    const U32 count = static_cast<U32>(state.range(0));
    for (auto _ : state)
    {
        std::string text;
        for (U32 index = 0; index < count; ++index)
            text.append(PIECE, PIECE_LENGTH);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// A copy made and dropped: the framework string shares the block.
void CopyVimble(benchmark::State& state)
{
    VimbleBench::BenchFramework::Start();
    const std::string source = SourceText(state);
    const VimbleStringA original(source.data(), static_cast<U32>(source.size()));
    for (auto _ : state)
    {
        VimbleStringA copy(original);
        benchmark::DoNotOptimize(copy);
    }
}

void CopyStd(benchmark::State& state)
{
    const std::string original = SourceText(state);
    for (auto _ : state)
    {
        std::string copy(original);
        benchmark::DoNotOptimize(copy);
    }
}

// A copy and one character written through it: the framework string takes
// its own block there.
void CopyWriteVimble(benchmark::State& state)
{
    VimbleBench::BenchFramework::Start();
    const std::string source = SourceText(state);
    const VimbleStringA original(source.data(), static_cast<U32>(source.size()));
    for (auto _ : state)
    {
        VimbleStringA copy(original);
        copy[0] = 'y';
        benchmark::DoNotOptimize(copy);
    }
}

void CopyWriteStd(benchmark::State& state)
{
    const std::string original = SourceText(state);
    for (auto _ : state)
    {
        std::string copy(original);
        copy[0] = 'y';
        benchmark::DoNotOptimize(copy);
    }
}

// A game-log line of 39 characters into a new string.
constexpr const char* FORMAT = "%s draws %d cards, %u left (turn %d)";
constexpr const char* PLAYER = "Ysolde";
constexpr const char* FORMATTED = "Ysolde draws 3 cards, 27 left (turn 12)";

void FormatVimble(benchmark::State& state)
{
    VimbleBench::BenchFramework::Start();
    VimbleStringA check;
    check.Format(FORMAT, PLAYER, 3, 27u, 12);
    if (std::string(check.CZar()) != FORMATTED)
        state.SkipWithError("unexpected text");
    int cards = 3;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(cards);
        VimbleStringA line;
        line.Format(FORMAT, PLAYER, cards, 27u, 12);
        benchmark::DoNotOptimize(line.CZar());
    }
}

// Measures with snprintf, then writes into a string of that size.
void FormatStd(benchmark::State& state)
{
    char check[64];
    std::snprintf(check, sizeof(check), FORMAT, PLAYER, 3, 27u, 12);
    if (std::string(check) != FORMATTED)
        state.SkipWithError("unexpected text");
    int cards = 3;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(cards);
        const int length = std::snprintf(nullptr, 0, FORMAT, PLAYER, cards, 27u, 12);
        std::string line(static_cast<std::size_t>(length), '\0');
        std::snprintf(line.data(), line.size() + 1, FORMAT, PLAYER, cards, 27u, 12);
        benchmark::DoNotOptimize(line.data());
    }
}
} // namespace

BENCHMARK(AppendVimble)->Name("StringAppend/Vimble")->Arg(16)->Arg(1024);
BENCHMARK(AppendStd)->Name("StringAppend/Std")->Arg(16)->Arg(1024);
BENCHMARK(CopyVimble)->Name("StringCopy/Vimble")->Arg(64)->Arg(1024);
BENCHMARK(CopyStd)->Name("StringCopy/Std")->Arg(64)->Arg(1024);
BENCHMARK(CopyWriteVimble)->Name("StringCopyWrite/Vimble")->Arg(64)->Arg(1024);
BENCHMARK(CopyWriteStd)->Name("StringCopyWrite/Std")->Arg(64)->Arg(1024);
BENCHMARK(FormatVimble)->Name("StringFormat/Vimble");
BENCHMARK(FormatStd)->Name("StringFormat/Std");
