// Measures the small-block allocator (maximum 128, granularity 8, as the
// engine's small heap), the stack allocator (1 MB, alignment 8, as the
// engine's frame allocator) and the default allocator behind the containers
// and strings against the C run-time's malloc and free, the reference they
// must beat. Figures: bench/RESULTS.md.
#include "support/BenchFramework.h"
#include "vimble/container/VimbleDefaultContainerInterface.h"
#include "vimble/memory/MemAllocSmall.h"
#include "vimble/memory/MemAllocStack.h"
#include "vimble/memory/MemSysPage.h"
#include "vimble/thread/SpinLock.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

namespace
{
using Vimble::U32;

// The started framework's system page layer, which the allocators take their
// pages from.
Vimble::MemSysPage& SystemPages()
{
    VimbleBench::BenchFramework::Start();
    return *Vimble::MemSysPage::GetInstance();
}

constexpr U32 BATCH = 1000;

// Request sizes of 1 to 128 bytes from a fixed sequence, the same in every run.
std::vector<U32> MixedSizes()
{
    std::vector<U32> sizes(BATCH);
    U32 seed = 12345;
    for (U32& size : sizes)
    {
        seed = seed * 1103515245u + 12345u;
        size = 1 + (seed >> 16) % 128;
    }
    return sizes;
}

// One block of state.range(0) bytes allocated and freed at once.
void SmallAllocFree(benchmark::State& state)
{
    Vimble::MemAllocSmall small(128, 8, SystemPages());
    const U32 size = static_cast<U32>(state.range(0));
    void* const keep = small.Alloc(size); // keeps the class's page
    for (auto _ : state)
    {
        void* const block = small.Alloc(size);
        benchmark::DoNotOptimize(block);
        small.Free(block);
    }
    small.Free(keep);
}

void MallocFree(benchmark::State& state)
{
    const std::size_t size = static_cast<std::size_t>(state.range(0));
    void* const keep = std::malloc(size);
    for (auto _ : state)
    {
        void* const block = std::malloc(size);
        benchmark::DoNotOptimize(block);
        std::free(block);
    }
    std::free(keep);
}

// One block allocated and freed the way every container and string takes its
// storage: through the memory hooks to the framework's default allocator.
void DefaultAllocFree(benchmark::State& state)
{
    VimbleBench::BenchFramework::Start();
    Vimble::VimbleDefaultContainerInterface storage;
    const U32 size = static_cast<U32>(state.range(0));
    for (auto _ : state)
    {
        Vimble::U8* const block = storage.Allocate<Vimble::U8>(size, nullptr, "Bench");
        benchmark::DoNotOptimize(block);
        storage.Free(block);
    }
}

// 1000 blocks of mixed sizes, then all freed, oldest first: the classes empty
// and give back all but their last page every time.
void SmallBatch(benchmark::State& state)
{
    Vimble::MemAllocSmall small(128, 8, SystemPages());
    const std::vector<U32> sizes = MixedSizes();
    std::vector<void*> blocks(BATCH);
    for (auto _ : state)
    {
        for (U32 index = 0; index < BATCH; ++index)
            blocks[index] = small.Alloc(sizes[index]);
        benchmark::DoNotOptimize(blocks.data());
        for (void* block : blocks)
            small.Free(block);
    }
    state.SetItemsProcessed(state.iterations() * BATCH);
}

void MallocBatch(benchmark::State& state)
{
    const std::vector<U32> sizes = MixedSizes();
    std::vector<void*> blocks(BATCH);
    for (auto _ : state)
    {
        for (U32 index = 0; index < BATCH; ++index)
            blocks[index] = std::malloc(sizes[index]);
        benchmark::DoNotOptimize(blocks.data());
        for (void* block : blocks)
            std::free(block);
    }
    state.SetItemsProcessed(state.iterations() * BATCH);
}

// 1000 live blocks of mixed sizes; each step frees one of them, picked from a
// fixed sequence, and puts a new one in its place. No class ever empties.
template <class Alloc, class Free> void SteadyState(benchmark::State& state, Alloc alloc, Free free)
{
    const std::vector<U32> sizes = MixedSizes();
    std::vector<void*> blocks(BATCH);
    for (U32 index = 0; index < BATCH; ++index)
        blocks[index] = alloc(sizes[index]);
    U32 step = 0;
    for (auto _ : state)
    {
        const U32 index = sizes[step % BATCH] * 7 % BATCH;
        free(blocks[index]);
        blocks[index] = alloc(sizes[(step + 1) % BATCH]);
        benchmark::DoNotOptimize(blocks[index]);
        ++step;
    }
    for (void* block : blocks)
        free(block);
}

void SmallSteady(benchmark::State& state)
{
    Vimble::MemAllocSmall small(128, 8, SystemPages());
    SteadyState(
        state, [&small](U32 size) { return small.Alloc(size); }, [&small](void* block) { small.Free(block); });
}

void MallocSteady(benchmark::State& state)
{
    SteadyState(
        state, [](U32 size) { return std::malloc(size); }, [](void* block) { std::free(block); });
}

// 1000 blocks of mixed sizes, then all released at once to the frame's marker.
void StackBatch(benchmark::State& state)
{
    Vimble::MemAllocStack stack(0x100000, 8, SystemPages());
    const std::vector<U32> sizes = MixedSizes();
    std::vector<void*> blocks(BATCH);
    for (auto _ : state)
    {
        void* const marker = stack.GetMarker();
        for (U32 index = 0; index < BATCH; ++index)
            blocks[index] = stack.Alloc(sizes[index]);
        benchmark::DoNotOptimize(blocks.data());
        stack.FreeToMarker(marker);
    }
    state.SetItemsProcessed(state.iterations() * BATCH);
}
// One lock and unlock of the recursive spin lock every allocator takes around
// each operation: the floor under each of their calls.
void SpinLockPair(benchmark::State& state)
{
    Vimble::SpinLock lock;
    for (auto _ : state)
    {
        lock.Lock();
        benchmark::ClobberMemory();
        lock.Unlock();
    }
}
} // namespace

BENCHMARK(SpinLockPair);
BENCHMARK(SmallAllocFree)->Arg(8)->Arg(64)->Arg(128);
BENCHMARK(MallocFree)->Arg(8)->Arg(64)->Arg(128);
BENCHMARK(DefaultAllocFree)->Arg(8)->Arg(64)->Arg(128);
BENCHMARK(SmallBatch);
BENCHMARK(StackBatch);
BENCHMARK(MallocBatch);
BENCHMARK(SmallSteady);
BENCHMARK(MallocSteady);
