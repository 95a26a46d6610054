// Measures the framework sort (Vimble::Sort) against std::sort on 32-bit ints:
// random values, and values drawn from only 16 keys (many equal elements).
// Each iteration copies the unsorted values into the work buffer and sorts it;
// the copy is the same for both. Figures: bench/RESULTS.md.
#include "standalone/container/Algorithm.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

namespace
{
using Vimble::S32;
using Vimble::U32;

// state.range(0) values below keyCount from a fixed seed, the same in every run.
std::vector<S32> Values(const benchmark::State& state, U32 keyCount)
{
    std::mt19937 generator(12345u);
    std::vector<S32> values(static_cast<std::size_t>(state.range(0)));
    for (S32& value : values)
        value = static_cast<S32>(generator() % keyCount);
    return values;
}

constexpr U32 RANDOM_KEYS = 0x7FFFFFFFu;
constexpr U32 EQUAL_KEYS = 16;

template <class Sorter> void SortValues(benchmark::State& state, U32 keyCount, Sorter sort)
{
    const std::vector<S32> unsorted = Values(state, keyCount);
    std::vector<S32> work(unsorted.size());
    for (auto _ : state)
    {
        std::copy(unsorted.begin(), unsorted.end(), work.begin());
        sort(work.data(), work.data() + work.size());
        benchmark::DoNotOptimize(work.data());
        benchmark::ClobberMemory();
    }
    if (!std::is_sorted(work.begin(), work.end()))
        state.SkipWithError("not sorted");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

constexpr auto SortVimble = [](S32* first, S32* last) { Vimble::Sort(first, last); };
constexpr auto SortStd = [](S32* first, S32* last) { std::sort(first, last); };

void SortRandomVimble(benchmark::State& state)
{
    SortValues(state, RANDOM_KEYS, SortVimble);
}

void SortRandomStd(benchmark::State& state)
{
    SortValues(state, RANDOM_KEYS, SortStd);
}

void SortEqualKeysVimble(benchmark::State& state)
{
    SortValues(state, EQUAL_KEYS, SortVimble);
}

void SortEqualKeysStd(benchmark::State& state)
{
    SortValues(state, EQUAL_KEYS, SortStd);
}
} // namespace

BENCHMARK(SortRandomVimble)->Name("SortRandom/Vimble")->Arg(1000)->Arg(100000);
BENCHMARK(SortRandomStd)->Name("SortRandom/Std")->Arg(1000)->Arg(100000);
BENCHMARK(SortEqualKeysVimble)->Name("SortEqualKeys/Vimble")->Arg(1000)->Arg(100000);
BENCHMARK(SortEqualKeysStd)->Name("SortEqualKeys/Std")->Arg(1000)->Arg(100000);
