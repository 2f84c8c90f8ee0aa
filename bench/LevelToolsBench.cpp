// The level tools on the shipped content: how many levels a second the verifier proves on one core
// (every recorded solution replayed through the real board and pointer path), how long the solver
// takes on the largest shipped level, and how long the generator takes for one proved level.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "DiscreteLevel.h"
#include "HeadlessBoard.h"
#include "LevelGenerator.h"
#include "LevelLibrary.h"
#include "LevelSolver.h"
#include "LevelVerifier.h"
#include "core/ConfigJson.h"
#include "engine/Log.h"

namespace {

// Gathers the levels of every package in library order, skipping entries that hold none. They are
// copied, so callers keep them without keeping the library.
std::vector<LevelObject> ShippedLevels()
{
    std::vector<LevelObject> levels;
    for (const auto& package : LevelLibrary::Load().m_packages)
        for (const auto& entry : package.levels)
            if (entry.level) levels.push_back(*entry.level);
    return levels;
}

void BM_VerifyShippedLevels(benchmark::State& state)
{
    // Set before the content is read, so that messages below Error add no work to the loading or
    // to the timed loop.
    engine::Log::SetLevel(engine::LogLevel::Error);
    const std::vector<LevelObject> levels = ShippedLevels();
    if (levels.empty()) {
        state.SkipWithError("no shipped levels");
        return;
    }
    // Board and verifier are made once, outside the timed loop, and reused for every level.
    HeadlessBoard board(ConfigJson::LoadGameConfig(), ConfigJson::LoadRingConfig());
    LevelVerifier verifier(board);
    std::size_t next = 0;
    std::int64_t failures = 0;
    for (auto _ : state) {
        // A failed proof is counted and the run goes on, so a failures counter above zero means
        // the rate includes levels that did not verify.
        if (!verifier.Verify(levels[next]).bOk) ++failures;
        // Walks the levels in a ring: with 3 levels the index goes 0, 1, 2, 0. The empty check
        // above keeps this from dividing by zero.
        next = (next + 1) % levels.size();
    }
    state.SetItemsProcessed(state.iterations()); // levels per second
    state.counters["failures"] = static_cast<double>(failures);
}
BENCHMARK(BM_VerifyShippedLevels)->Unit(benchmark::kMillisecond);

void BM_SolveLargestShippedLevel(benchmark::State& state)
{
    engine::Log::SetLevel(engine::LogLevel::Error);
    const std::vector<LevelObject> levels = ShippedLevels();
    HeadlessBoard board(ConfigJson::LoadGameConfig(), ConfigJson::LoadRingConfig());
    DiscreteLevel largest;
    for (const LevelObject& level : levels) {
        board.Load(level, 2);
        DiscreteLevel model;
        std::string error;
        // The model is compared only after a successful conversion. The strict comparison keeps
        // the earlier of two levels with equal ring counts, and a model without rings never
        // replaces the empty start value.
        if (DiscreteLevel::FromBoard(board, model, error) && model.m_rings.size() > largest.m_rings.size())
            largest = model;
        board.Unload();
    }
    if (largest.m_rings.empty()) {
        state.SkipWithError("no shipped levels");
        return;
    }
    // Lives outside the loop so that the count from the last solve can be reported after it.
    std::size_t moves = 0;
    for (auto _ : state) {
        const LevelSolver::Result result = LevelSolver::Solve(largest, {});
        moves = result.moves.size();
        benchmark::DoNotOptimize(moves);
    }
    state.counters["rings"] = static_cast<double>(largest.m_rings.size());
    state.counters["moves"] = static_cast<double>(moves);
}
BENCHMARK(BM_SolveLargestShippedLevel)->Unit(benchmark::kMillisecond);

void BM_GenerateProvedLevel(benchmark::State& state)
{
    engine::Log::SetLevel(engine::LogLevel::Error);
    HeadlessBoard board(ConfigJson::LoadGameConfig(), ConfigJson::LoadRingConfig());
    LevelGenerator generator(board);
    LevelRecipe recipe;
    recipe.m_nFormations = 5;
    recipe.m_nMinRings = 2;
    recipe.m_nMaxRings = 3;
    recipe.m_allowedTypes = {0, 1, 2, 3, 4, 5, 6};
    recipe.m_nScrambleMoves = 8;
    // Each iteration takes the next seed, so the time is an average over different seeds. Every
    // call of this function starts again at 1 and so repeats the same sequence.
    std::uint64_t seed = 1;
    for (auto _ : state) {
        LevelObject level;
        LevelGenerator::Report report;
        benchmark::DoNotOptimize(generator.Generate(recipe, seed++, level, report));
    }
}
BENCHMARK(BM_GenerateProvedLevel)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
