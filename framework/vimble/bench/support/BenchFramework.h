// Benchmark helper: brings the framework up once for the whole benchmark
// program. Benchmarks that need its singletons (memory system, default
// allocator, containers and strings over them) call Start first, outside the
// timed loop; the framework stops when the program exits. Main thread only.
#pragma once

namespace VimbleBench
{
class BenchFramework
{
public:
    BenchFramework() = delete;

    // The first call starts the framework; later ones do nothing.
    static void Start();
};
} // namespace VimbleBench
