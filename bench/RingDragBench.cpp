// One frame of a ring drag on a board of 1, 4 or 16 formations whose rings all turn together: the
// dragged ring follows the pointer, its formation passes the turn on, and the notice carries it to
// the other formations. Beside it, an idle frame of the 16-formation board: nothing pressed, every
// ring at rest. Reports the heap allocations per frame, which must stay at zero (the drag reuses
// its argument records). Goals: a drag frame at 16 formations at most 3 us, an idle frame at most
// 1.5 us.
//
//   BM_RingDragFrame/N  one pointer move (one frame) while a ring of the first of N formations is held
//   BM_RingIdleFrame/N  one frame of the same board of N formations with nothing held

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "AllocationCounter.h"
#include "ambience/SoundService.h"
#include "board/GameRingContainer.h"
#include "board/GameRingFactory.h"
#include "board/GameRingFormation.h"
#include "core/GameConfig.h"
#include "core/SerializedTileGroup.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "flow/GameManager.h"
#include "scenes/BoardScene.h"

namespace {

// A board of `count` formations of four rings, laid out on a grid over the canvas, whose rings all
// turn together. The runtime keeps the board; the formations are read through weak handles.
class DragBoard {
public:
    explicit DragBoard(int count)
    {
        engine::World& world = m_runtime.GetWorld();
        BoardSceneDef def;
        def.config = &m_config;
        def.bSound = true;
        GameRingFactory& factory = *BoardScene::Build(world, def).factory;

        // Columns and rows: 1 x 1, 2 x 2, 4 x 4.
        const int side = count <= 1 ? 1 : (count <= 4 ? 2 : 4);
        const float stepX = 1000.0f / static_cast<float>(side);
        const float stepY = 1600.0f / static_cast<float>(side);
        for (int f = 0; f < count; ++f) {
            const engine::Vec2 centre{
                (static_cast<float>(f % side) - 0.5f * static_cast<float>(side - 1)) * stepX,
                (0.5f * static_cast<float>(side - 1) - static_cast<float>(f / side)) * stepY};
            GameRingFormation& formation = *factory.CreateRingFormation();
            SerializedTileGroup group(f, centre, 1.0f);
            for (int i = 0; i < 4; ++i)
                group.m_tileArray[static_cast<std::size_t>(i)] =
                    SerializedTile(RingTypes::eRingRotateAllSame, true, 45.0f * static_cast<float>(i + f),
                                   false, {0.0f, 180.0f});
            formation.LoadLevel(group);
            m_formations.emplace_back(&formation);
        }
        GameRingFormation::s_rotateAllRings = [this](GameRingFormation::FormationArgs& args,
                                                     GameRing::eRingTypes type) {
            for (const auto& ref : m_formations)
                if (GameRingFormation* formation = ref.Get(); formation && formation != args.first.Get())
                    formation->RotateAllRings(args.second, type);
        };
        m_runtime.Step();
    }
    DragBoard(const DragBoard&) = delete;
    DragBoard& operator=(const DragBoard&) = delete;

    engine::Runtime& Runtime() { return m_runtime; }
    GameRingFormation* First() const { return m_formations.empty() ? nullptr : m_formations.front().Get(); }

private:
    GameConfig m_config; // before the runtime: its world's objects point at it until they go
    engine::Runtime m_runtime;
    std::vector<engine::WeakRef<GameRingFormation>> m_formations;
};

void ReportAllocations(benchmark::State& state, long long allocations)
{
    const auto frames = static_cast<double>(state.iterations() > 0 ? state.iterations() : 1);
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocations) / frames);
}

void BM_RingDragFrame(benchmark::State& state)
{
    DragBoard board(static_cast<int>(state.range(0)));
    engine::Runtime& rt = board.Runtime();
    GameRingFormation* first = board.First();
    if (!first) {
        state.SkipWithError("no formation");
        return;
    }
    GameRingFormation& dragged = *first;
    const engine::Vec2 centre = dragged.GetActualPos();
    const float radius = dragged.GetMaxInputSize() * rt.GetWorld().GetCanvasScale();
    rt.MoveTo(centre + engine::Vec2{radius, 0.0f});
    dragged.OnPointerDown(dragged.GetMaxInputSize(), -1);
    float angle = 0.0f;
    for (int i = 0; i < 60; ++i) { // warm up: pools and queues reach their size
        angle += 0.05f;
        rt.MoveTo(centre + engine::Vec2{std::cos(angle), std::sin(angle)} * radius);
    }

    long long allocations = 0;
    for (auto _ : state) {
        angle += 0.05f;
        const long long before = allocation_counter::Count();
        rt.MoveTo(centre + engine::Vec2{std::cos(angle), std::sin(angle)} * radius);
        allocations += allocation_counter::Count() - before;
    }
    ReportAllocations(state, allocations);
    dragged.OnPointerUp();
}
BENCHMARK(BM_RingDragFrame)->Arg(1)->Arg(4)->Arg(16);

void BM_RingIdleFrame(benchmark::State& state)
{
    DragBoard board(static_cast<int>(state.range(0)));
    engine::Runtime& rt = board.Runtime();
    rt.Step(60); // warm up: every start and first step is behind us

    const long long before = allocation_counter::Count();
    for (auto _ : state)
        rt.Step();
    ReportAllocations(state, allocation_counter::Count() - before);
}
BENCHMARK(BM_RingIdleFrame)->Arg(16);

} // namespace

BENCHMARK_MAIN();
