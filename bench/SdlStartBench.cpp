// A minimal SDL program's start to its first frame at 1080 x 1920, offscreen with the software
// renderer, as the game runs headless: SDL's video started, the window and its renderer made, one
// cleared frame presented. The game's own start to its first frame (orbitra --stats) is compared
// with it: its goal is at most 1.5 times this. The teardown after the frame is not timed.

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <string>

namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;

void BM_MinimalSdlStart(benchmark::State& state)
{
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            state.SkipWithError((std::string("SDL_Init failed: ") + SDL_GetError()).c_str());
            return;
        }
        SDL_Window* window = SDL_CreateWindow("start", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                              kWidth, kHeight, SDL_WINDOW_HIDDEN);
        SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
        if (!renderer) {
            state.SkipWithError((std::string("no window or renderer: ") + SDL_GetError()).c_str());
            if (window) SDL_DestroyWindow(window);
            SDL_Quit();
            return;
        }
        SDL_SetRenderDrawColor(renderer, 8, 10, 40, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
        SDL_Quit();
    }
}
BENCHMARK(BM_MinimalSdlStart)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
