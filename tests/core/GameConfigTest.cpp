/*
 * Checks what a game configuration takes from outside itself: screen size and section angles from
 * the canvas at game start, and remote values that arrive through a change signal. Game start
 * writes static members shared by the whole program, so that test runs in a fixture which puts
 * them back. For remote values a fake source hands out its signal and two getters; Initialize
 * registers a listener, and an Invoke makes it read the keys and overwrite the fields.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/GameConfig.h"
#include "engine/GameObject.h"
#include "engine/LogCapture.h"
#include "engine/Runtime.h"
#include "engine/World.h"

namespace {

// Keeps the statics OnGameStarted writes as they were before the test.
class GameConfigStatics : public ::testing::Test {
protected:
    void TearDown() override
    {
        GameConfig::s_resolution = m_resolution;
        GameConfig::s_canvasSize = m_canvasSize;
        GameConfig::s_canvasScale = m_canvasScale;
        GameConfig::s_fSectionAngle = m_fSection;
        GameConfig::s_fHalfSectionAngle = m_fHalfSection;
    }

    // Taken while the fixture is built, before the test body can call OnGameStarted, since the
    // statics hold the new values afterwards.
    engine::Vec2 m_resolution = GameConfig::s_resolution;
    engine::Vec2 m_canvasSize = GameConfig::s_canvasSize;
    engine::Vec2 m_canvasScale = GameConfig::s_canvasScale;
    float m_fSection = GameConfig::s_fSectionAngle;
    float m_fHalfSection = GameConfig::s_fHalfSectionAngle;
};

// A remote configuration with a few keys set, recording the order of reads.
struct FakeRemote {
    engine::Multicast<> onChange;
    std::map<std::string, int> ints;
    std::map<std::string, bool> bools;
    std::vector<std::string> reads;

    // The source points back into this object through the signal's address and the captured this.
    // The fake therefore has to outlive the configuration and must not be moved; the tests declare
    // it first, so it is destroyed last.
    GameConfig::RemoteSource Source()
    {
        GameConfig::RemoteSource source;
        source.onChange = &onChange;
        source.getInt = [this](const std::string& key, int def) {
            reads.push_back(key);
            const auto it = ints.find(key);
            // An absent key gives back what the caller passed in, which is how a field keeps its
            // current value.
            return it == ints.end() ? def : it->second;
        };
        source.getBool = [this](const std::string& key, bool def) {
            reads.push_back(key);
            const auto it = bools.find(key);
            return it == bools.end() ? def : it->second;
        };
        return source;
    }
};

} // namespace

TEST_F(GameConfigStatics, GameStartFillsTheScreenAndTheSectionAngles)
{
    engine::Runtime rt;
    engine::GameObject& canvas = rt.GetWorld().CreateObject("Canvas");
    canvas.Transform().SetSizeDelta({1080.0f, 1920.0f});
    canvas.Transform().SetLocalScale({0.5f, 0.75f, 1.0f});

    GameConfig config;
    engine::LogCapture capture;
    config.OnGameStarted(canvas.Transform());

    EXPECT_EQ(GameConfig::s_canvasSize, (engine::Vec2{1080.0f, 1920.0f}));
    EXPECT_EQ(GameConfig::s_canvasScale, (engine::Vec2{0.5f, 0.75f}));
    EXPECT_EQ(GameConfig::s_resolution, (engine::Vec2{540.0f, 1440.0f}));
    // The second pair in the message is the size times the scale: 1080 x 0.5 and 1920 x 0.75.
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Info, "Size (1080.00, 1920.00) scale (540.00, 1440.00)"))
        << capture.Dump();
    EXPECT_EQ(GameConfig::s_fSectionAngle, 45.0f);
    EXPECT_EQ(GameConfig::s_fHalfSectionAngle, 22.5f);

    struct Case {
        int sections;
        float section;
        float half;
    };
    for (const Case& c : {Case{16, 22.5f, 11.25f}, {6, 60.0f, 30.0f}, {1, 360.0f, 180.0f}}) {
        config.m_nNoOfRingSections = c.sections;
        config.OnGameStarted(canvas.Transform());
        EXPECT_EQ(GameConfig::s_fSectionAngle, c.section) << c.sections << " sections";
        EXPECT_EQ(GameConfig::s_fHalfSectionAngle, c.half) << c.sections << " sections";
    }

    // A hand-filled configuration without sections must not divide by zero.
    config.m_nNoOfRingSections = 0;
    config.OnGameStarted(canvas.Transform());
    // The last case above left 360 here, so 45 shows that the angle was set again, as for 8
    // sections, and not just left alone.
    EXPECT_EQ(GameConfig::s_fSectionAngle, 45.0f);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "m_nNoOfRingSections"));
}

TEST(GameConfig, CutOffsetIsTheFillOffsetInSinglePrecision)
{
    const float fill = GameConfig().m_fSectionFill;
    EXPECT_EQ(fill, 0.95f);
    // In floats 1 - 0.95 is slightly above 0.05, which makes the result 9.000002 and not 9. The
    // cuts stored in levels carry the same offset, so the rounding has to match as well.
    EXPECT_EQ(GameConfig::s_fCutRotateRatio, (1.0f - fill) * 360.0f * 0.5f);
    EXPECT_FLOAT_EQ(GameConfig::s_fCutRotateRatio, 9.000002f);
}

TEST(GameConfig, RemoteValuesOverwriteOnlyTheKeysThatAreSet)
{
    FakeRemote remote;
    GameConfig config;
    config.m_nHintFreeMaxLevel = 7;
    config.m_nRateWindowLevel = 12;
    config.m_nCurrentPackageContainer = 0;
    config.m_bEnableTooltip = true;
    config.Initialize(remote.Source());

    remote.ints["showRateWindowLevel"] = 30;
    remote.bools["tooltipEnabled"] = false;
    remote.onChange.Invoke();

    EXPECT_EQ(config.m_nHintFreeMaxLevel, 7); // absent: unchanged
    EXPECT_EQ(config.m_nRateWindowLevel, 30);
    EXPECT_EQ(config.m_nCurrentPackageContainer, 0);
    EXPECT_FALSE(config.m_bEnableTooltip);
    // Exactly four reads after one Invoke: Initialize by itself reads nothing, and a key that is
    // not set is still asked for.
    EXPECT_EQ(remote.reads, (std::vector<std::string>{"hintFreeLevelNumber", "showRateWindowLevel",
                                                      "packageContainerID", "tooltipEnabled"}));

    // A later change overwrites again, from the current values.
    remote.ints["packageContainerID"] = 2;
    remote.onChange.Invoke();
    EXPECT_EQ(config.m_nCurrentPackageContainer, 2);
    EXPECT_EQ(config.m_nRateWindowLevel, 30);
}

TEST(GameConfig, TheListenerGoesWithTheConfigurationAndIsNotCopied)
{
    FakeRemote remote;
    remote.ints["hintFreeLevelNumber"] = 99;
    // The optional lets the test end the configuration's life while the remote is still there to
    // count listeners.
    std::optional<GameConfig> config(std::in_place);
    config->Initialize(remote.Source());
    EXPECT_EQ(remote.onChange.Count(), 1u);

    // A copy carries the values but does not listen; the original still does.
    GameConfig copy = *config;
    remote.onChange.Invoke();
    EXPECT_EQ(config->m_nHintFreeMaxLevel, 99);
    EXPECT_EQ(copy.m_nHintFreeMaxLevel, GameConfig().m_nHintFreeMaxLevel);

    // Initialising again replaces the registration instead of adding a second one.
    config->Initialize(remote.Source());
    EXPECT_EQ(remote.onChange.Count(), 1u);

    config.reset();
    EXPECT_EQ(remote.onChange.Count(), 0u);
    remote.onChange.Invoke(); // nothing left to call into
}
