// One frame of a ring drag on a board of four formations whose rings all turn together: the
// dragged ring follows the pointer, its formation passes the turn on, and the notice carries it to
// the other formations. Reports the heap allocations per frame, which must stay at zero (the drag
// reuses its argument records).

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

void BM_RingDragFrame(benchmark::State& state)
{
    engine::Runtime rt;
    engine::World& world = rt.GetWorld();
    GameConfig config;
    BoardSceneDef def;
    def.config = &config;
    def.bSound = true;
    GameRingFactory& factory = *BoardScene::Build(world, def).factory;

    std::vector<engine::WeakRef<GameRingFormation>> formations;
    const engine::Vec2 centres[] = {
        {-250.0f, 400.0f}, {250.0f, 400.0f}, {-250.0f, -400.0f}, {250.0f, -400.0f}};
    for (int f = 0; f < 4; ++f) {
        GameRingFormation& formation = *factory.CreateRingFormation();
        SerializedTileGroup group(f, centres[f], 1.0f);
        for (int i = 0; i < 4; ++i)
            group.m_tileArray[static_cast<std::size_t>(i)] =
                SerializedTile(RingTypes::eRingRotateAllSame, true, 45.0f * static_cast<float>(i + f), false,
                               {0.0f, 180.0f});
        formation.LoadLevel(group);
        formations.emplace_back(&formation);
    }
    GameRingFormation::s_rotateAllRings = [&formations](GameRingFormation::FormationArgs& args,
                                                        GameRing::eRingTypes type) {
        for (const auto& ref : formations)
            if (GameRingFormation* formation = ref.Get(); formation && formation != args.first.Get())
                formation->RotateAllRings(args.second, type);
    };
    rt.Step();

    GameRingFormation& dragged = *formations[0].Get();
    const engine::Vec2 centre = dragged.GetActualPos();
    const float radius = dragged.GetMaxInputSize() * world.GetCanvasScale();
    rt.MoveTo(centre + engine::Vec2{radius, 0.0f});
    dragged.OnPointerDown(dragged.GetMaxInputSize(), -1);
    float angle = 0.0f;
    for (int i = 0; i < 60; ++i) { // warm up: pools and queues reach their size
        angle += 0.05f;
        rt.MoveTo(centre + engine::Vec2{std::cos(angle), std::sin(angle)} * radius);
    }

    long long allocations = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        angle += 0.05f;
        const long long before = allocation_counter::Count();
        rt.MoveTo(centre + engine::Vec2{std::cos(angle), std::sin(angle)} * radius);
        allocations += allocation_counter::Count() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames > 0 ? frames : 1));
    dragged.OnPointerUp();
}
BENCHMARK(BM_RingDragFrame);

} // namespace

BENCHMARK_MAIN();
