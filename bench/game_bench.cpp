// The game scene, headless, with every component of the house on and the player walking back
// and forth: the median and the worst frame, and heap allocations per frame (this program
// counts every operator new of the main thread). The goal for a steady frame is no allocation.
// The frame times are wall clock; the *_cpu_us figures are the main thread's own processor time,
// which a machine busy with other work does not inflate.
// With GAME_BENCH_ALLOC_TRACE=1 each counted allocation prints its call stack to standard error
// (build with debug information, e.g. RelWithDebInfo, and pipe through c++filt to read it).
#include <benchmark/benchmark.h>
#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <new>
#include <vector>

#include "tests/support/EscenaDeBanco.h"

namespace {

// Only the thread that runs the frames counts: library threads (sound, workers) allocate on
// their own schedule.
thread_local bool counting = false;
thread_local long long allocations = 0;
const bool tracing = std::getenv("GAME_BENCH_ALLOC_TRACE") != nullptr;

void traceAllocation(std::size_t n) {
    counting = false;  // what the trace itself needs is not counted
    void* frames[24];
    int depth = ::backtrace(frames, 24);
    char line[64];
    int len = std::snprintf(line, sizeof line, "allocation of %zu bytes:\n", n);
    if (::write(2, line, static_cast<std::size_t>(len)) < 0) {
    }
    ::backtrace_symbols_fd(frames + 1, depth - 1, 2);
    counting = true;
}

void* allocate(std::size_t n, std::size_t align = 0) {
    if (counting) {
        ++allocations;
        if (tracing) traceAllocation(n);
    }
    if (n == 0) n = 1;
    void* p =
        align > alignof(std::max_align_t) ? std::aligned_alloc(align, (n + align - 1) / align * align) : std::malloc(n);
    if (!p) throw std::bad_alloc();
    return p;
}

double threadCpuMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) * 1e-3;
}

}  // namespace

void* operator new(std::size_t n) { return allocate(n); }
void* operator new[](std::size_t n) { return allocate(n); }
void* operator new(std::size_t n, std::align_val_t a) { return allocate(n, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t n, std::align_val_t a) { return allocate(n, static_cast<std::size_t>(a)); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return allocate(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return allocate(n);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

// One iteration: 600 frames of 1/60 s after 120 frames of settling, the player walking forward
// and back by turns (two seconds each way, so it keeps walking inside the room).
static void BM_GameSceneFrame(benchmark::State& state) {
    EscenaDeBanco s("game-bench-data", "scenes/Game.json", "Game");
    int frame = 0;
    // Keys change only when the walk turns, as a player's would.
    auto turn = [&] {
        if (frame % 120 != 0) return;
        bool forward = (frame / 120) % 2 == 0;
        s.w.input().InjectKey("w", forward);
        s.w.input().InjectKey("s", !forward);
    };
    auto walk = [&] {
        ++frame;
        s.w.Frame(1.0f / 60);
    };
    for (int i = 0; i < 120; ++i) {
        turn();
        walk();
    }
    std::vector<double> times, cpu;
    std::vector<long long> allocs;
    times.reserve(600);
    cpu.reserve(600);
    allocs.reserve(600);
    for (auto _ : state) {
        times.clear();
        cpu.clear();
        allocs.clear();
        double total = 0;
        for (int i = 0; i < 600; ++i) {
            turn();
            allocations = 0;
            counting = true;
            const double cpuStart = threadCpuMicros();
            auto start = std::chrono::steady_clock::now();
            walk();
            std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
            counting = false;
            times.push_back(took.count());
            cpu.push_back(threadCpuMicros() - cpuStart);
            allocs.push_back(allocations);
            total += took.count();
        }
        state.SetIterationTime(total * 1e-6);
    }
    std::sort(times.begin(), times.end());
    std::sort(cpu.begin(), cpu.end());
    std::sort(allocs.begin(), allocs.end());
    long long sum = 0;
    for (long long a : allocs) sum += a;
    state.counters["median_us"] = times[times.size() / 2];
    state.counters["worst_us"] = times.back();
    state.counters["median_cpu_us"] = cpu[cpu.size() / 2];
    state.counters["worst_cpu_us"] = cpu.back();
    state.counters["allocs_per_frame"] = double(sum) / double(allocs.size());
    state.counters["allocs_median"] = double(allocs[allocs.size() / 2]);
    state.counters["allocs_worst"] = double(allocs.back());
}
BENCHMARK(BM_GameSceneFrame)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
