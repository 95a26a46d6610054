// Measures the framework vector (SacVector over the memory system) against
// std::vector: filling an empty vector by PushBack, and reading every element
// by iterator and by index. Figures: bench/RESULTS.md.
#include "standalone/container/SacVector.h"
#include "support/BenchFramework.h"
#include "vimble/container/VimbleDefaultContainerInterface.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
using Vimble::S32;
using Vimble::U32;
using IntVector = Vimble::SacVector<S32, Vimble::VimbleDefaultContainerInterface>;

IntVector FilledVimble(U32 count)
{
    IntVector values;
    for (U32 index = 0; index < count; ++index)
        values.PushBack(static_cast<S32>(index));
    return values;
}

std::vector<S32> FilledStd(U32 count)
{
    std::vector<S32> values;
    for (U32 index = 0; index < count; ++index)
        values.push_back(static_cast<S32>(index));
    return values;
}

// An empty vector filled by state.range(0) appends (no reserve), then dropped.
void PushBackVimble(benchmark::State& state)
{
    VimbleBench::BenchFramework::Start();
    const U32 count = static_cast<U32>(state.range(0));
    for (auto _ : state)
    {
        IntVector values;
        for (U32 index = 0; index < count; ++index)
            values.PushBack(static_cast<S32>(index));
        benchmark::DoNotOptimize(values.Begin());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void PushBackStd(benchmark::State& state)
{
    const U32 count = static_cast<U32>(state.range(0));
    for (auto _ : state)
    {
        std::vector<S32> values;
        for (U32 index = 0; index < count; ++index)
            values.push_back(static_cast<S32>(index));
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void IterateVimble(benchmark::State& state)
{
    VimbleBench::BenchFramework::Start();
    const IntVector values = FilledVimble(static_cast<U32>(state.range(0)));
    for (auto _ : state)
    {
        U32 sum = 0;
        for (auto it = values.Begin(); it != values.End(); ++it)
            sum += static_cast<U32>(*it);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void IterateStd(benchmark::State& state)
{
    const std::vector<S32> values = FilledStd(static_cast<U32>(state.range(0)));
    for (auto _ : state)
    {
        U32 sum = 0;
        for (auto it = values.begin(); it != values.end(); ++it)
            sum += static_cast<U32>(*it);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void IndexVimble(benchmark::State& state)
{
    VimbleBench::BenchFramework::Start();
    const IntVector values = FilledVimble(static_cast<U32>(state.range(0)));
    for (auto _ : state)
    {
        U32 sum = 0;
        for (U32 index = 0; index < values.Size(); ++index)
            sum += static_cast<U32>(values[index]);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void IndexStd(benchmark::State& state)
{
    const std::vector<S32> values = FilledStd(static_cast<U32>(state.range(0)));
    for (auto _ : state)
    {
        U32 sum = 0;
        for (std::size_t index = 0; index < values.size(); ++index)
            sum += static_cast<U32>(values[index]);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
} // namespace

BENCHMARK(PushBackVimble)->Name("VectorPushBack/Vimble")->Arg(1000)->Arg(100000);
BENCHMARK(PushBackStd)->Name("VectorPushBack/Std")->Arg(1000)->Arg(100000);
BENCHMARK(IterateVimble)->Name("VectorIterate/Vimble")->Arg(1000)->Arg(100000);
BENCHMARK(IterateStd)->Name("VectorIterate/Std")->Arg(1000)->Arg(100000);
BENCHMARK(IndexVimble)->Name("VectorIndex/Vimble")->Arg(1000)->Arg(100000);
BENCHMARK(IndexStd)->Name("VectorIndex/Std")->Arg(1000)->Arg(100000);
