// The verifier proves a good level and names the step of a broken one: a wrong hint, a cut that
// misses its bar, an index out of range, a level that loads solved, a solution with moves to spare;
// and the verify command names the package, the level and the step.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "HeadlessBoard.h"
#include "LevelCommands.h"
#include "LevelVerifier.h"
#include "core/GameConfig.h"
#include "core/LevelJson.h"
#include "core/LevelObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace {

// Two formations side by side joined by one bar at 0 degrees: the first's ring is cut at -90 (along
// the bar), the second's at 90, when solved. The first ring starts a section off, at 45.
LevelObject TwoRings(float firstRotation = 45.0f, float secondCut = 90.0f)
{
    LevelObject level;
    auto tile = [](float rotation, float relativeCut) {
        return SerializedTile(RingTypes::eRingRotateFormationSame, true, rotation, false,
                              {relativeCut + rotation - GameConfig::s_fCutRotateRatio});
    };
    SerializedTileGroup left(0, {-250.0f, 0.0f}, 1.0f);
    left.m_tileArray[0] = tile(firstRotation, -90.0f);
    SerializedTileGroup right(1, {250.0f, 0.0f}, 1.0f);
    right.m_tileArray[0] = tile(0.0f, secondCut);
    level.m_tiles = {left, right};
    level.m_connections.emplace_back(0, 1, 0.0f);
    level.m_hints.emplace_back(0, 0, firstRotation, 0.0f, VelquorUtils::UNINITIALIZED_FLOAT, false);
    return level;
}

class LevelVerifierTest : public ::testing::Test {
protected:
    HeadlessBoard board{GameConfig(), GameRingConfigContainer()};
    LevelVerifier verifier{board};
};

TEST_F(LevelVerifierTest, AGoodLevelIsProved)
{
    const LevelVerifier::Verdict verdict = verifier.Verify(TwoRings());
    EXPECT_TRUE(verdict.bOk) << verdict.message;
    EXPECT_EQ(verdict.nSteps, 1);
    EXPECT_GT(verdict.nFrames, 0);
}

TEST_F(LevelVerifierTest, ABrokenLevelFailsNamingTheStep)
{
    struct Case {
        const char* name;
        LevelObject level;
        int step;            // nFailedStep expected
        const char* message; // a part of the message
    };
    std::vector<Case> cases;
    {
        LevelObject level = TwoRings();
        level.m_hints[0].m_fStartRotation = 90.0f;
        cases.push_back({"a hint that starts elsewhere", level, 0,
                         "step 1 of 1 (m_hints[0]): ring 0.0 stands at 45.00, the step starts at 90.00"});
    }
    {
        LevelObject level = TwoRings();
        level.m_hints[0].m_fEndRotation = 90.0f; // turns the wrong way round: 45 -> 90
        level.m_hints[0].m_bCounterClockwise = true;
        cases.push_back(
            {"a hint that ends off the solution", level, 0,
             "after step 1 of 1 (m_hints[0]) the board reports no win: formation 0 is not locked"});
    }
    {
        LevelObject level = TwoRings();
        level.m_hints[0].m_nRingIdx = 7;
        cases.push_back(
            {"a ring index out of range", level, 0, "names ring 0.7, which the board does not show"});
    }
    {
        LevelObject level = TwoRings();
        level.m_hints[0].m_nFormationIdx = 5;
        cases.push_back({"a formation index out of range", level, 0, "names ring 5.0"});
    }
    cases.push_back({"a cut that misses its bar", TwoRings(45.0f, 80.0f), 0,
                     "won, but ring 1.0 has no cut facing connection 0"});
    {
        LevelObject level = TwoRings(0.0f);
        level.m_hints[0] = SerializedMove(0, 0, 0.0f, 45.0f, VelquorUtils::UNINITIALIZED_FLOAT, true);
        cases.push_back({"a level that loads solved", level, -1, "it loads solved"});
    }
    {
        LevelObject level = TwoRings();
        level.m_hints.emplace_back(1, 0, 0.0f, 45.0f, VelquorUtils::UNINITIALIZED_FLOAT, true);
        level.m_hints.emplace_back(1, 0, 45.0f, 0.0f, VelquorUtils::UNINITIALIZED_FLOAT, false);
        cases.push_back({"moves to spare", level, 0, "the recorded solution has 2 moves to spare"});
    }
    {
        LevelObject level = TwoRings();
        level.m_hints.clear();
        cases.push_back({"no recorded solution", level, -1, "no recorded solution"});
    }
    for (const Case& c : cases) {
        const LevelVerifier::Verdict verdict = verifier.Verify(c.level);
        EXPECT_FALSE(verdict.bOk) << c.name;
        EXPECT_EQ(verdict.nFailedStep, c.step) << c.name << ": " << verdict.message;
        EXPECT_NE(verdict.message.find(c.message), std::string::npos) << c.name << ": " << verdict.message;
    }
}

TEST_F(LevelVerifierTest, AStepThatWinsTooEarlyOrLateIsCaughtAtThatStep)
{
    // Two steps that each solve one ring: proving the second needs the first to have happened.
    LevelObject level = TwoRings();
    level.m_tiles[1].m_tileArray[0].m_fRotation = 90.0f;
    level.m_tiles[1].m_tileArray[0].m_cuts = {90.0f + 90.0f - GameConfig::s_fCutRotateRatio};
    level.m_hints.emplace_back(1, 0, 90.0f, 0.0f, VelquorUtils::UNINITIALIZED_FLOAT, false);
    EXPECT_TRUE(verifier.Verify(level).bOk) << verifier.Verify(level).message;

    level.m_hints[1].m_fEndRotation = 45.0f; // stops a section short
    const LevelVerifier::Verdict verdict = verifier.Verify(level);
    EXPECT_FALSE(verdict.bOk);
    EXPECT_EQ(verdict.nFailedStep, 1);
    EXPECT_NE(verdict.message.find("after step 2 of 2 (m_hints[1])"), std::string::npos) << verdict.message;
}

// The command reads a data folder with a broken package: every level is still tried, and each
// failure names the package file, the level and the step.
TEST(LevelVerifyCommand, NamesThePackageTheLevelAndTheStep)
{
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / "orbitra-verify-test";
    fs::remove_all(root);
    fs::create_directories(root / "packages/broken");
    fs::create_directories(root / "config");
    for (const char* config : {"config/game_config.json", "config/ring_config.json"})
        fs::copy_file(engine::Resources::Root() / config, root / config);
    std::ofstream(root / "packages/package_lists.json")
        << LevelJson::WritePackageListIndex({"packages/broken.json"});
    std::ofstream(root / "packages/broken.json")
        << LevelJson::WritePackageList({"packages/broken/package_01.json"});
    LevelObjectContainer package;
    package.m_nStartLevelNo = 1;
    package.m_nEndLevelNo = 5;
    for (int k = 0; k < 5; ++k)
        package.m_levelObjects.emplace_back(TwoRings());
    package.m_levelObjects[1]->m_hints[0].m_nRingIdx = 7;           // level 2: out of range
    package.m_levelObjects[3]->m_hints[0].m_fStartRotation = 90.0f; // level 4: a wrong hint
    std::ofstream(root / "packages/broken/package_01.json") << LevelJson::WritePackage(package);

    const fs::path previousRoot = engine::Resources::Root();
    const engine::LogLevel previousLevel = engine::Log::GetLevel();
    LevelCommands::Common common;
    common.dataDir = root.string();
    common.bNoProgress = true;
    testing::internal::CaptureStdout();
    const int code = LevelCommands::Verify(common, {});
    const std::string out = testing::internal::GetCapturedStdout();
    engine::Resources::SetRoot(previousRoot);
    engine::Log::SetLevel(previousLevel);
    fs::remove_all(root);

    EXPECT_EQ(code, 1);
    EXPECT_NE(
        out.find(
            "FAIL packages/broken/package_01.json: level 2 (m_levelObjects[1]): m_hints[0].m_nRingIdx: 7 "
            "is not a ring slot"),
        std::string::npos)
        << out;
    EXPECT_NE(
        out.find(
            "FAIL packages/broken/package_01.json: level 4 (m_levelObjects[3]): step 1 of 1 (m_hints[0]): "
            "ring 0.0 stands at 45.00, the step starts at 90.00"),
        std::string::npos)
        << out;
    EXPECT_NE(out.find("verified 4 levels"), std::string::npos) << out; // the other three passed
    EXPECT_NE(out.find("2 failures"), std::string::npos) << out;
}

} // namespace
