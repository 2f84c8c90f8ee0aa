// One engine frame of a busy board: 1,000 scene objects whose updates are switched off and 100
// running tweens (endless yoyo loops, so they never finish during a run). Reports the time per
// frame and the heap allocations per frame (the goal is none in a frame where nothing is created).

#include <benchmark/benchmark.h>

#include <string>

#include "AllocationCounter.h"
#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Runtime.h"
#include "engine/Tweens.h"

namespace {

// Stands for a ring or a star: it has an update but switches it off while idle.
class IdleBehaviour : public engine::Component {
public:
    void Start() override { SetUpdateEnabled(false); }
    void Update() override { ++m_nUpdates; }

private:
    int m_nUpdates = 0;
};

void BuildBoard(engine::World& world, int objects, int tweens)
{
    engine::GameObject& root = world.CreateObject("board");
    for (int i = 0; i < objects; ++i) {
        engine::GameObject& object = world.CreateObject("object " + std::to_string(i), &root);
        object.AddComponent<IdleBehaviour>();
        engine::Image& image = object.AddComponent<engine::Image>("ring/big/normal");
        if (i < tweens) {
            const float phase = static_cast<float>(i) / static_cast<float>(tweens);
            if (i % 3 == 0)
                engine::Tweens::RotateBy(object.Transform(), 90.0f, 1.0f + phase)
                    .SetLoops(-1, engine::LoopType::Yoyo);
            else if (i % 3 == 1)
                engine::Tweens::Scale(object.Transform(), 1.5f, 0.7f + phase)
                    .SetLoops(-1, engine::LoopType::Yoyo);
            else
                engine::Tweens::Fade(image, 0.0f, 0.5f + phase).SetLoops(-1, engine::LoopType::Yoyo);
        }
    }
}

void BM_EngineFrame(benchmark::State& state)
{
    const int objects = static_cast<int>(state.range(0));
    const int tweens = static_cast<int>(state.range(1));
    engine::Runtime runtime;
    BuildBoard(runtime.GetWorld(), objects, tweens);
    runtime.Step(3); // Start calls, update switches and first tween steps are behind us

    const long long allocationsBefore = allocation_counter::Count();
    for (auto _ : state)
        runtime.Step();
    const long long allocations = allocation_counter::Count() - allocationsBefore;

    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["tweens_running"] = static_cast<double>(runtime.GetWorld().Tweens().ActiveCount());
}

} // namespace

BENCHMARK(BM_EngineFrame)->Args({1000, 100})->Args({1000, 0})->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
