// Replaying every shipped level by its recorded solution through the real pointer path gives the
// same board states, frame by frame, as it always has: the rings' float rotations, their states,
// the locks and the fills are folded into one hash that is pinned here. The same value must come
// out of the Debug, the optimised and the sanitizer builds and of both compilers; a change of
// the rules, of the float arithmetic or of the frame order shows up as a different hash.
//
// If a change of the rules is meant, print the new value with --gtest_also_run_disabled_tests
// and say in the commit why the play changed.

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>

#include "BoardStateHash.h"
#include "HeadlessBoard.h"
#include "LevelLibrary.h"
#include "LevelVerifier.h"
#include "core/ConfigJson.h"

namespace {

constexpr std::uint64_t kPinnedShippedLevelsHash = 0xaebcf80fba5ebe81ull;

struct Replay {
    std::uint64_t hash = 0;
    std::int64_t frames = 0;
    int levels = 0;
    int failures = 0;
};

Replay ReplayShippedLevels()
{
    HeadlessBoard board(ConfigJson::LoadGameConfig(), ConfigJson::LoadRingConfig());
    BoardStateHash hash;
    board.Runtime().SetFrameObserver([&] { hash.Add(board); });
    LevelVerifier verifier(board);
    Replay replay;
    const LevelLibrary library = LevelLibrary::Load();
    for (const auto& package : library.m_packages)
        for (const auto& level : package.levels) {
            if (!level.level) continue;
            ++replay.levels;
            if (!verifier.Verify(*level.level).bOk) ++replay.failures;
        }
    board.Runtime().SetFrameObserver({});
    replay.hash = hash.Value();
    replay.frames = hash.Frames();
    return replay;
}

} // namespace

TEST(Determinism, ReplayingEveryShippedLevelGivesThePinnedStateHash)
{
    const Replay replay = ReplayShippedLevels();
    ASSERT_GT(replay.levels, 200);
    EXPECT_EQ(replay.failures, 0);
    EXPECT_EQ(replay.hash, kPinnedShippedLevelsHash)
        << "state hash 0x" << std::hex << replay.hash << std::dec << " over " << replay.frames
        << " frames of " << replay.levels << " levels";
}
