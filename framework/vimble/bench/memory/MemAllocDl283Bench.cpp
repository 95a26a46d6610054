// Measures the general heap (MemAllocDl283) against glibc's malloc on mixed
// sequences of sizes, with 1 and 16 threads sharing one heap. Each iteration
// frees the block of a slot, when it holds one, and puts a new block there:
// the same slots and sizes for every contender. Two mixes: small and medium
// blocks only, and the same with large blocks on both sides of the heap's
// mapping threshold. Figures: bench/RESULTS.md.
#include "vimble/memory/MemAllocDl283.h"

#include "vimble/memory/MemAlloc.h"
#include "vimble/memory/MemDefaultAllocator.h"
#include "vimble/memory/MemHook.h"
#include "vimble/memory/MemPageHook.h"
#include "vimble/memory/MemPageMarker.h"
#include "vimble/memory/MemSysPage.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>
#include <vector>

namespace
{
using Vimble::U16;
using Vimble::U32;
using Vimble::U8;

constexpr U32 SLOTS = 1024;
constexpr U32 SEQUENCE_LENGTH = 1u << 16;
constexpr U32 MAX_THREADS = 16;

enum Mix
{
    SMALL_AND_MEDIUM, // 80% up to 128 bytes, 15% up to 4 KB, 5% up to 64 KB
    WITH_LARGE,       // the same with 0.5% from 64 KB to 512 KB instead of 0.5% medium
    MIX_COUNT
};

U32 PickSize(std::mt19937& random, Mix mix)
{
    const U32 kind = random() % 1000;
    if (kind < 800)
        return 8 + random() % 121;
    if (kind < 950)
        return 129 + random() % 3968;
    if (kind < 995 || mix == SMALL_AND_MEDIUM)
        return 4097 + random() % 61440;
    return 65537 + random() % (448 * 1024);
}

struct Workload
{
    std::vector<U32> m_Sizes;
    std::vector<U16> m_Slots;
};

const Workload& GetWorkload(Mix mix, int threadIndex)
{
    static const std::vector<Workload> s_Workloads = []
    {
        std::vector<Workload> workloads(MIX_COUNT * MAX_THREADS);
        for (U32 index = 0; index < workloads.size(); ++index)
        {
            std::mt19937 random(77 + index % MAX_THREADS);
            workloads[index].m_Sizes.resize(SEQUENCE_LENGTH);
            workloads[index].m_Slots.resize(SEQUENCE_LENGTH);
            for (U32 step = 0; step < SEQUENCE_LENGTH; ++step)
            {
                workloads[index].m_Sizes[step] = PickSize(random, static_cast<Mix>(index / MAX_THREADS));
                workloads[index].m_Slots[step] = static_cast<U16>(random() % SLOTS);
            }
        }
        return workloads;
    }();
    return s_Workloads[mix * MAX_THREADS + static_cast<U32>(threadIndex) % MAX_THREADS];
}

// The memory singletons in start-up order, built once and kept to the end
// of the process, as the framework keeps them while the game runs.
struct MemorySystem
{
    MemorySystem() { m_KeepingHeap.SetReleaseOnFree(false); }

    Vimble::MemHook m_Hooks;
    Vimble::MemSysPage m_SysPage;
    Vimble::MemPageMarker m_Marker;
    Vimble::MemPageHook m_PageHooks;
    Vimble::MemDefaultAllocator m_Heap;
    // A heap that keeps wholly free segments until it is trimmed.
    Vimble::MemAllocDl283 m_KeepingHeap;
};

MemorySystem& GetMemorySystem()
{
    static MemorySystem* const s_System = new MemorySystem;
    return *s_System;
}

Vimble::MemAllocDl283& GetHeap()
{
    return GetMemorySystem().m_Heap;
}

struct GlibcMalloc
{
    static void* Alloc(U32 size) { return std::malloc(size); }
    static void Free(void* block) { std::free(block); }
};

// The road every allocation of the program takes: hooks, heap, page marker.
struct FrameworkCalls
{
    static void* Alloc(U32 size) { return VIMBLE_ALLOC(&GetHeap(), size, "Bench::Mixed"); }
    static void Free(void* block) { VIMBLE_FREE(block); }
};

// The heap's own operations, without the hooks and the owner lookup.
struct HeapSlots
{
    static void* Alloc(U32 size) { return GetHeap().Alloc(size); }
    static void Free(void* block) { GetHeap().Free(block); }
};

// The same without giving wholly free segments back at once.
struct HeapSlotsKeepingSegments
{
    static void* Alloc(U32 size) { return GetMemorySystem().m_KeepingHeap.Alloc(size); }
    static void Free(void* block) { GetMemorySystem().m_KeepingHeap.Free(block); }
};

template <class Contender> void MixedSizes(benchmark::State& state)
{
    GetMemorySystem();
    const Workload& workload = GetWorkload(static_cast<Mix>(state.range(0)), state.thread_index());
    std::vector<void*> slots(SLOTS, nullptr);
    U32 step = 0;
    for (auto _ : state)
    {
        const U32 index = step++ & (SEQUENCE_LENGTH - 1);
        void*& slot = slots[workload.m_Slots[index]];
        if (slot)
            Contender::Free(slot);
        slot = Contender::Alloc(workload.m_Sizes[index]);
        static_cast<U8*>(slot)[0] = 1;
    }
    for (void* block : slots)
    {
        if (block)
            Contender::Free(block);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

// Argument: the mix.
BENCHMARK_TEMPLATE(MixedSizes, GlibcMalloc)
    ->Arg(SMALL_AND_MEDIUM)
    ->Arg(WITH_LARGE)
    ->Threads(1)
    ->Threads(16)
    ->UseRealTime();
BENCHMARK_TEMPLATE(MixedSizes, FrameworkCalls)
    ->Arg(SMALL_AND_MEDIUM)
    ->Arg(WITH_LARGE)
    ->Threads(1)
    ->Threads(16)
    ->UseRealTime();
BENCHMARK_TEMPLATE(MixedSizes, HeapSlots)
    ->Arg(SMALL_AND_MEDIUM)
    ->Arg(WITH_LARGE)
    ->Threads(1)
    ->Threads(16)
    ->UseRealTime();
BENCHMARK_TEMPLATE(MixedSizes, HeapSlotsKeepingSegments)
    ->Arg(SMALL_AND_MEDIUM)
    ->Arg(WITH_LARGE)
    ->Threads(1)
    ->UseRealTime();
} // namespace
