// The render of the game's busiest frames with SDL's software renderer at 1080 x 1920 offscreen: a
// won board of the demo scene (the real board code, played to its win by the autoplayer) with lit
// stars, filled connections and its win ripples spreading. The goal is a median under 8 ms for the
// slowest frame of the win. Run it on a quiet machine: the wall times count other processes too.
//
//   BM_RenderBusiestFrame/L  the frame of the win of level L (0: the level of the package list with
//                            the most formations) that takes longest to draw, found by drawing every
//                            frame of the win a few times; the world stands still while it is drawn
//                            again and again (so the twinkling stars, which the renderer otherwise
//                            draws afresh every frame, stand still too and are kept with the
//                            backdrop: a few hundredths of a millisecond).
//   BM_RenderWinFrames/L     every frame of the same win in turn, the world stepping between them.
//
// One iteration is one frame: Renderer::Draw and the present, which runs SDL's queued drawing.
// Counters: median_ms and p90_ms of the frames' wall time, cpu_median_ms of their processor time
// (steadier on a busy machine; the busiest frame is picked by it), draws (submissions to SDL in
// the frame), light_px (pixels SoftwareLight visited), copy_px (pixels SoftwareCopy blended), kept (objects
// of the backdrop put back from the previous frame instead of drawn) and, for the busiest frame, its number
// of frames after the win. RENDER_BENCH_FRAME=N in the environment draws frame N after the win instead of the
// slowest, to compare two builds on the very same frame.

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AppOptions.h"
#include "Autoplayer.h"
#include "CanvasFit.h"
#include "DemoBoardScene.h"
#include "DesktopWindow.h"
#include "art/PictureCatalogue.h"
#include "core/ConfigJson.h"
#include "core/LevelJson.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "render/Renderer.h"
#include "render/SpriteAtlas.h"
#include "render/TextRenderer.h"

namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
constexpr float kFixedStep = 1.0f / 60.0f;
constexpr std::uint32_t kSeed = 7;
// Frames the autoplayer may take to win a level before the benchmark gives up on it.
constexpr int kMaxFramesToWin = 60 * 120;
// The won board stays this many frames before it leaves: the whole of the ripples.
constexpr int kWinFrames = static_cast<int>(DemoBoardScene::c_fWinPause * 60.0f);

using Clock = std::chrono::steady_clock;

// The app's drawing side, made once for the whole run: the offscreen window with its software
// renderer, the painted atlas, the fonts.
struct Frontend {
    DesktopWindow window;
    std::optional<SpriteAtlas> atlas;
    std::optional<TextRenderer> text;
    std::optional<Renderer> renderer;
    CanvasFit fit;
    std::string error;

    bool Open()
    {
        AppOptions options;
        options.windowWidth = kWidth;
        options.windowHeight = kHeight;
        options.softwareRenderer = true;
        if (!window.Open(options, error)) return false;
        fit = CanvasFit::ForWindow(window.PixelWidth(), window.PixelHeight());
        atlas.emplace(window.GetRenderer(), window.PixelFormat(),
                      PictureCatalogue::Source(ConfigJson::LoadRingConfig()), PictureCatalogue::Aliases());
        atlas->Build(fit.canvasSize, fit.scale);
        text.emplace(window.GetRenderer());
        text->Initialise();
        renderer.emplace(window.GetRenderer(), *atlas, *text);
        return true;
    }

    // One frame drawn and presented: its wall and processor time, milliseconds.
    struct Times {
        double wall = 0.0;
        double cpu = 0.0;
    };
    Times DrawFrame(const engine::World& world)
    {
        const std::clock_t cpuStart = std::clock();
        const Clock::time_point start = Clock::now();
        renderer->Draw(world, window.PixelHeight());
        SDL_RenderPresent(window.GetRenderer());
        return {std::chrono::duration<double, std::milli>(Clock::now() - start).count(),
                1000.0 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC};
    }
};

std::unique_ptr<Frontend> s_frontend;

Frontend* GetFrontend(benchmark::State& state)
{
    if (!s_frontend) {
        // Headless: SDL's offscreen video, so its software renderer.
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        s_frontend = std::make_unique<Frontend>();
        if (!s_frontend->Open()) {
            state.SkipWithError(("no offscreen window: " + s_frontend->error).c_str());
            s_frontend.reset();
            return nullptr;
        }
    }
    return s_frontend.get();
}

// The 1-based level of the played package list with the most formations (the first of them).
int MostFormationsLevel()
{
    const GameConfig config = ConfigJson::LoadGameConfig();
    const std::vector<PackageObjectContainer> lists = LevelJson::LoadPackageLists();
    if (lists.empty()) return 1;
    const int listIndex = config.m_nCurrentPackageContainer;
    const PackageObjectContainer& list = lists[static_cast<std::size_t>(
        listIndex >= 0 && listIndex < static_cast<int>(lists.size()) ? listIndex : 0)];
    int level = 0;
    int best = 1;
    std::size_t most = 0;
    for (const LevelObjectContainer& package : list.m_packages)
        for (const auto& object : package.m_levelObjects) {
            if (!object) continue;
            ++level;
            if (object->m_tiles.size() > most) {
                most = object->m_tiles.size();
                best = level;
            }
        }
    return best;
}

int LevelOf(const benchmark::State& state)
{
    const auto arg = static_cast<int>(state.range(0));
    return arg > 0 ? arg : MostFormationsLevel();
}

// The demo scene on `level`, played by the autoplayer up to the frame its board is won.
class WonBoard {
public:
    WonBoard(const Frontend& frontend, int level) : m_level(level)
    {
        engine::Random::InitState(kSeed);
        m_world.SetCanvas(frontend.fit.canvasSize, frontend.fit.scale);
        DemoBoardScene::Register(m_world, level);
        m_world.Scenes().LoadScene(DemoBoardScene::c_nBuildIndex);
        m_autoplayer.emplace(m_world);
        for (int frame = 0; frame < kMaxFramesToWin && !m_bWon; ++frame) {
            Step();
            const DemoBoardScene* scene = DemoBoardScene::Find(m_world);
            m_bWon = scene && scene->GetWins() > 0;
        }
    }

    bool IsWon() const { return m_bWon; }
    int Level() const { return m_level; }
    const engine::World& World() const { return m_world; }

    void Step()
    {
        m_autoplayer->Tick(kFixedStep);
        m_world.BeginFrame(kFixedStep);
        m_world.EndFrame();
    }

private:
    int m_level;
    engine::World m_world;
    std::optional<Autoplayer> m_autoplayer;
    bool m_bWon = false;
};

// Frames after the win (0 = the frame of the win) of the slowest frame to draw, per level.
std::map<int, int> s_busiestFrame;

int BusiestFrame(Frontend& frontend, int level)
{
    if (auto known = s_busiestFrame.find(level); known != s_busiestFrame.end()) return known->second;
    // RENDER_BENCH_FRAME=N draws frame N after the win instead, to compare two builds on one frame.
    if (const char* fixed = std::getenv("RENDER_BENCH_FRAME")) {
        s_busiestFrame[level] = std::clamp(std::atoi(fixed), 0, kWinFrames - 1);
        return s_busiestFrame[level];
    }
    WonBoard board(frontend, level);
    int busiest = 0;
    double slowest = -1.0;
    for (int frame = 0; frame < kWinFrames && board.IsWon(); ++frame) {
        if (frame > 0) board.Step();
        // The middle of three draws, so that one disturbed draw does not pick the frame, after one
        // that lets the renderer keep what it keeps from frame to frame (the backdrop), as it does
        // while the game runs.
        frontend.DrawFrame(board.World());
        double ms[3];
        for (double& m : ms)
            m = frontend.DrawFrame(board.World()).cpu;
        std::sort(std::begin(ms), std::end(ms));
        if (ms[1] > slowest) {
            slowest = ms[1];
            busiest = frame;
        }
    }
    s_busiestFrame[level] = busiest;
    return busiest;
}

// The p-th fraction (0..1) of `values`, nearest rank.
double Rank(std::vector<double> values, double p)
{
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

void ReportTimes(benchmark::State& state, const std::vector<Frontend::Times>& times, const Frontend& frontend)
{
    if (times.empty()) return;
    std::vector<double> wall;
    std::vector<double> cpu;
    for (const Frontend::Times& t : times) {
        wall.push_back(t.wall);
        cpu.push_back(t.cpu);
    }
    state.counters["median_ms"] = Rank(wall, 0.5);
    state.counters["p90_ms"] = Rank(wall, 0.9);
    state.counters["cpu_median_ms"] = Rank(cpu, 0.5);
    state.counters["draws"] = frontend.renderer->LastDrawCount();
    state.counters["light_px"] = static_cast<double>(frontend.renderer->LastLightPixels());
    state.counters["kept"] = frontend.renderer->LastKeptObjects();
    state.counters["copy_px"] = static_cast<double>(frontend.renderer->LastCopyPixels());
}

void BM_RenderBusiestFrame(benchmark::State& state)
{
    Frontend* frontend = GetFrontend(state);
    if (!frontend) return;
    const int level = LevelOf(state);
    const int busiest = BusiestFrame(*frontend, level);
    WonBoard board(*frontend, level);
    if (!board.IsWon()) {
        state.SkipWithError("the autoplayer did not win the level");
        return;
    }
    for (int frame = 0; frame < busiest; ++frame)
        board.Step();

    std::vector<Frontend::Times> times;
    for (auto _ : state)
        times.push_back(frontend->DrawFrame(board.World()));
    ReportTimes(state, times, *frontend);
    state.counters["frame_after_win"] = busiest;
    state.SetLabel("level " + std::to_string(level));
}

void BM_RenderWinFrames(benchmark::State& state)
{
    Frontend* frontend = GetFrontend(state);
    if (!frontend) return;
    const int level = LevelOf(state);
    std::optional<WonBoard> board;
    int frame = kWinFrames;
    std::vector<Frontend::Times> times;
    for (auto _ : state) {
        if (frame >= kWinFrames) {
            // A fresh won board once the last one's win is over.
            state.PauseTiming();
            board.reset();
            board.emplace(*frontend, level);
            frame = 0;
            state.ResumeTiming();
            if (!board->IsWon()) {
                state.SkipWithError("the autoplayer did not win the level");
                return;
            }
        } else {
            state.PauseTiming();
            board->Step();
            state.ResumeTiming();
        }
        times.push_back(frontend->DrawFrame(board->World()));
        ++frame;
    }
    ReportTimes(state, times, *frontend);
    state.SetLabel("level " + std::to_string(level));
}

} // namespace

// As many frames as --benchmark_min_time asks for (half a second unless told): a short smoke run
// draws a frame or two, a careful run (--benchmark_min_time=2) a few hundred.
BENCHMARK(BM_RenderBusiestFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderWinFrames)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The window, its renderer and the atlas's textures go before SDL's own teardown at exit.
    s_frontend.reset();
    return 0;
}
