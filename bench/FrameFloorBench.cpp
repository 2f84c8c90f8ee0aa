// The floor under any frame at a phone's resolution: writing every pixel of one 1080 x 1920 frame of
// 32-bit pixels and reading it all back, which no drawn frame can beat. The busiest frame of the
// game (RenderFrameBench) is measured against it: its goal is under 10 times this floor.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <numeric>
#include <vector>

namespace {

constexpr std::size_t kWidth = 1080;
constexpr std::size_t kHeight = 1920;

void BM_FrameFloor(benchmark::State& state)
{
    std::vector<std::uint32_t> frame(kWidth * kHeight);
    std::uint32_t colour = 0xff000000u;
    for (auto _ : state) {
        // A new colour each time, so no frame is the one before.
        colour += 0x00010203u;
        std::fill(frame.begin(), frame.end(), colour);
        benchmark::ClobberMemory();
        const std::uint64_t sum = std::accumulate(frame.begin(), frame.end(), std::uint64_t{0});
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(2 * sizeof(std::uint32_t) * kWidth * kHeight));
}
BENCHMARK(BM_FrameFloor)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
