// The hint model on its own: recording moves, the answer to a hint request (the next step, the first
// step, or the return to the initial position), following the player while hints are on, the
// quiet switch-off after the last step, the first-use report of the hint button, and asking for the
// current step when none is current.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/LevelObject.h"
#include "core/VelquorUtils.h"
#include "engine/LogCapture.h"
#include "hints/HintModel.h"
#include "services/analytics/Event.h"
#include "services/analytics/IAnalyticsService.h"
#include "services/analytics/MainAnalyticsService.h"

namespace {

constexpr float kUnset = VelquorUtils::UNINITIALIZED_FLOAT;

LevelObject LevelWithTwoSteps(bool bGuided)
{
    LevelObject level;
    level.m_bHasHintsEnabled = bGuided;
    level.m_hints.emplace_back(1, 2, 45.0f, 0.0f, kUnset, false);
    level.m_hints.emplace_back(0, 0, 90.0f, 180.0f, 0.0f, true);
    return level;
}

// Three steps on three different rings; the last one also accepts 180 as its end.
LevelObject LevelWithThreeSteps()
{
    LevelObject level;
    level.m_hints.emplace_back(1, 1, 135.0f, 0.0f, kUnset, false);
    level.m_hints.emplace_back(0, 1, 315.0f, 45.0f, kUnset, true);
    level.m_hints.emplace_back(0, 0, 45.0f, 0.0f, 180.0f, false);
    return level;
}

// An analytics back end that keeps the names of the events it is given.
class RecordingAnalytics : public IAnalyticsService {
public:
    std::vector<std::string> events;

    void ReportEvent(const std::string& name) override { events.push_back(name); }
    void ReportEvent(const std::string& name, const std::string&, const AnalyticsValue&) override
    {
        events.push_back(name);
    }
    void ReportEvent(const std::string& name, const std::vector<AnalyticsParameter>&) override
    {
        events.push_back(name);
    }
    void SetUserProperty(const std::string&, const std::string&) override {}
    void ReportLevelStarted(int) override {}
    void ReportLevelEnded(int) override {}

    int Count(const std::string& name) const
    {
        int n = 0;
        for (const std::string& event : events)
            n += event == name ? 1 : 0;
        return n;
    }
};

// A model with its notices heard, analytics recorded, and a return to the initial position that does
// what the flow controller's reload does to a board: reset, build the same level again, and, with
// hints on, reload (which shows step 0).
class HintModelPlay : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_enabledListener =
            HintModel::RegisterOnHintsEnabled([this](bool bOn) { enabledNotices.push_back(bOn); });
        m_activateListener =
            HintModel::RegisterOnActivateHint([this](int n) { activateNotices.push_back(n); });
        HintModel::s_onReloadToInitial = [this] {
            ++nReloads;
            model.OnLevelReset();
            model.InitializeOnMapLoad(level);
            if (model.IsHintEnabled()) model.OnLevelReloaded();
        };
        Build(LevelWithThreeSteps());
    }
    void TearDown() override
    {
        HintModel::UnregisterOnHintsEnabled(m_enabledListener);
        HintModel::UnregisterOnActivateHint(m_activateListener);
        HintModel::s_onReloadToInitial->Clear();
    }

    // A board building `lvl` for the first time.
    void Build(const LevelObject& lvl)
    {
        level = lvl;
        model.OnLevelReset();
        model.InitializeOnMapLoad(level);
    }
    // The player performs step i of the solution, its end off by `offset` degrees.
    void Perform(int i, float offset = 0.0f)
    {
        const SerializedMove& step = level.m_hints[static_cast<std::size_t>(i)];
        model.OnRegisterMove(step.m_nFormationIdx, step.m_nRingIdx, step.m_fStartRotation,
                             step.m_fEndRotation + offset, kUnset, step.m_bCounterClockwise);
    }
    void ClearNotices()
    {
        enabledNotices.clear();
        activateNotices.clear();
    }

    LevelObject level;
    HintModel model;
    std::vector<bool> enabledNotices;
    std::vector<int> activateNotices;
    int nReloads = 0;
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    MainAnalyticsService front{MainAnalyticsService::ServiceList{analytics}};

private:
    engine::ListenerId m_enabledListener = 0;
    engine::ListenerId m_activateListener = 0;
};

// --- Recording and building ----------------------------------------------------------------------

TEST(HintModel, ANewModelHasNothingAndHintsOff)
{
    const HintModel model;
    EXPECT_TRUE(model.m_hints.empty());
    EXPECT_TRUE(model.m_moves.empty());
    EXPECT_FALSE(model.IsHintEnabled());
    EXPECT_FALSE(model.m_bIsHintEnabledInLevel);
    EXPECT_EQ(model.m_nCurrentHint, -1);
    EXPECT_EQ(model.GetCurrentHint(), nullptr);
}

TEST(HintModel, RecordsEveryMoveUntilTheBoardIsReset)
{
    HintModel model;
    model.InitializeOnMapLoad(LevelWithTwoSteps(false));
    model.OnRegisterMove(1, 2, 45.0f, 0.0f, VelquorUtils::UNINITIALIZED_FLOAT, false);
    model.OnRegisterMove(0, 3, 10.0f, 55.0f, VelquorUtils::UNINITIALIZED_FLOAT, true);
    ASSERT_EQ(model.m_moves.size(), 2u);
    EXPECT_EQ(model.m_moves[1].m_nRingFormationNo, 0);
    EXPECT_EQ(model.m_moves[1].m_nRingNo, 3);
    EXPECT_FLOAT_EQ(model.m_moves[1].m_fStartRotation, 10.0f);
    EXPECT_FLOAT_EQ(model.m_moves[1].m_fEndRotation, 55.0f);
    EXPECT_EQ(model.m_moves[1].m_fEndRotation2, VelquorUtils::UNINITIALIZED_FLOAT);
    EXPECT_TRUE(model.m_moves[1].m_bCounterClockwise);

    model.OnLevelReset();
    EXPECT_TRUE(model.m_moves.empty());
    model.InitializeOnMapLoad(LevelWithTwoSteps(false));
    EXPECT_EQ(model.m_hints.size(), 2u) << "a rebuild takes the solution again, once";
}

TEST(HintModel, TakesTheSolutionFieldByField)
{
    HintModel model;
    model.InitializeOnMapLoad(LevelWithTwoSteps(false));
    ASSERT_EQ(model.m_hints.size(), 2u);
    const HintMove& second = model.m_hints[1];
    EXPECT_EQ(second.m_nRingFormationNo, 0);
    EXPECT_EQ(second.m_nRingNo, 0);
    EXPECT_FLOAT_EQ(second.m_fStartRotation, 90.0f);
    EXPECT_FLOAT_EQ(second.m_fEndRotation, 180.0f);
    EXPECT_FLOAT_EQ(second.m_fEndRotation2, 0.0f);
    EXPECT_TRUE(second.m_bCounterClockwise);
    EXPECT_EQ(model.m_hints[0].m_fEndRotation2, kUnset);
}

TEST(HintModel, AGuidedLevelSwitchesHintsOnAndOthersKeepWhatTheyHad)
{
    HintModel model;
    model.InitializeOnMapLoad(LevelWithTwoSteps(true));
    EXPECT_TRUE(model.IsHintEnabled());
    EXPECT_TRUE(model.m_bIsHintEnabledInLevel);
    EXPECT_EQ(model.m_nCurrentHint, -1) << "shown once the board reloads";

    // A rebuild with an ordinary level keeps hints on (the return to the initial position).
    model.OnLevelReset();
    model.InitializeOnMapLoad(LevelWithTwoSteps(false));
    EXPECT_TRUE(model.IsHintEnabled());
    EXPECT_FALSE(model.m_bIsHintEnabledInLevel) << "every rebuild clears the first-use flag";

    HintModel off;
    off.InitializeOnMapLoad(LevelWithTwoSteps(false));
    EXPECT_FALSE(off.IsHintEnabled());
}

TEST(HintModel, TheCurrentStepIsReadOnlyInsideTheSolution)
{
    HintModel model;
    model.InitializeOnMapLoad(LevelWithTwoSteps(false));
    struct Case {
        int current;
        int formation;
        int ring;
    };
    for (auto [current, formation, ring] : {Case{-2, -1, -1}, Case{-1, -1, -1}, Case{0, 1, 2}, Case{1, 0, 0},
                                            Case{2, -1, -1}, Case{7, -1, -1}}) {
        model.m_nCurrentHint = current;
        const HintMove* hint = model.GetCurrentHint();
        EXPECT_EQ(hint != nullptr, formation >= 0) << "step " << current;
        EXPECT_EQ(model.GetHintFormation(), formation) << "step " << current;
        EXPECT_EQ(model.GetHintRing(), ring) << "step " << current;
    }
}

TEST(HintModel, TheWinTellsTheListenersThatHintsAreOff)
{
    std::vector<bool> notices;
    const engine::ListenerId id =
        HintModel::RegisterOnHintsEnabled([&](bool bOn) { notices.push_back(bOn); });
    HintModel model;
    model.m_bEnabled = true;
    model.OnGameEnded();
    EXPECT_FALSE(model.IsHintEnabled());
    EXPECT_EQ(notices, std::vector<bool>{false});
    HintModel::UnregisterOnHintsEnabled(id);
}

TEST(HintModel, ReloadedShowsStepZeroOnlyWithHintsOn)
{
    std::vector<bool> enabled;
    std::vector<int> activated;
    const engine::ListenerId a = HintModel::RegisterOnHintsEnabled([&](bool bOn) { enabled.push_back(bOn); });
    const engine::ListenerId b = HintModel::RegisterOnActivateHint([&](int n) { activated.push_back(n); });
    HintModel model;
    model.InitializeOnMapLoad(LevelWithTwoSteps(false));
    model.OnLevelReloaded();
    EXPECT_TRUE(enabled.empty());
    EXPECT_EQ(model.m_nCurrentHint, -1);

    model.m_bEnabled = true;
    model.OnLevelReloaded();
    EXPECT_EQ(model.m_nCurrentHint, 0);
    EXPECT_EQ(enabled, std::vector<bool>{true});
    EXPECT_EQ(activated, std::vector<int>{0});
    HintModel::UnregisterOnHintsEnabled(a);
    HintModel::UnregisterOnActivateHint(b);
}

// --- The answer to a hint request ----------------------------------------------------------------

TEST_F(HintModelPlay, AskingBeforeAnyMoveShowsStepZero)
{
    model.OnHintsPressed();
    EXPECT_TRUE(model.IsHintEnabled());
    EXPECT_EQ(model.m_nCurrentHint, 0);
    EXPECT_EQ(enabledNotices, std::vector<bool>{true});
    EXPECT_EQ(activateNotices, std::vector<int>{0});
    EXPECT_EQ(nReloads, 0);
    EXPECT_TRUE(model.m_bIsHintEnabledInLevel);
}

TEST_F(HintModelPlay, AfterKMovesOnTheSolutionsPathAHintShowsStepK)
{
    // Each move ends within 2 degrees of its step's end, either side.
    const float offsets[] = {2.0f, -2.0f, 1.5f};
    for (int k = 1; k <= 3; ++k) {
        Build(LevelWithThreeSteps());
        model.m_bEnabled = false;
        for (int i = 0; i < k; ++i)
            Perform(i, offsets[i]);
        ClearNotices();
        model.OnHintsPressed();
        EXPECT_EQ(model.m_nCurrentHint, k) << k << " moves";
        EXPECT_EQ(activateNotices, std::vector<int>{k}) << k << " moves";
        EXPECT_EQ(nReloads, 0) << k << " moves";
        EXPECT_EQ(model.GetCurrentHint(), k < 3 ? &model.m_hints[static_cast<std::size_t>(k)] : nullptr)
            << "after every step, no step is current";
    }
}

TEST_F(HintModelPlay, LeavingTheSolutionThenAskingRebuildsTheLevelAndShowsStepZeroWithHintsOn)
{
    struct Case {
        const char* what;
        std::vector<HintMove> moves;
    };
    const Case cases[] = {
        {"a move of another ring", {HintMove(1, 0, 45.0f, 0.0f, kUnset, false)}},
        {"a move in another formation", {HintMove(0, 1, 135.0f, 0.0f, kUnset, false)}},
        {"the right ring 2.01 degrees off", {HintMove(1, 1, 135.0f, 2.01f, kUnset, false)}},
        {"a good step then a wrong one",
         {HintMove(1, 1, 135.0f, 0.0f, kUnset, false), HintMove(0, 0, 45.0f, 90.0f, kUnset, true)}},
        {"more moves than the solution has",
         {HintMove(1, 1, 135.0f, 0.0f, kUnset, false), HintMove(0, 1, 315.0f, 45.0f, kUnset, true),
          HintMove(0, 0, 45.0f, 0.0f, kUnset, false), HintMove(0, 0, 0.0f, 45.0f, kUnset, true)}},
        {"the last step's alternative end (a request compares only the main end)",
         {HintMove(1, 1, 135.0f, 0.0f, kUnset, false), HintMove(0, 1, 315.0f, 45.0f, kUnset, true),
          HintMove(0, 0, 45.0f, 180.0f, kUnset, false)}},
    };
    for (const Case& c : cases) {
        Build(LevelWithThreeSteps());
        model.m_bEnabled = false;
        nReloads = 0;
        for (const HintMove& m : c.moves)
            model.OnRegisterMove(m.m_nRingFormationNo, m.m_nRingNo, m.m_fStartRotation, m.m_fEndRotation,
                                 m.m_fEndRotation2, m.m_bCounterClockwise);
        ClearNotices();
        model.OnHintsPressed();
        EXPECT_EQ(nReloads, 1) << c.what;
        EXPECT_TRUE(model.IsHintEnabled()) << c.what;
        EXPECT_TRUE(model.m_moves.empty()) << c.what << ": the rebuilt level has no moves";
        EXPECT_EQ(model.m_nCurrentHint, 0) << c.what;
        EXPECT_EQ(activateNotices, std::vector<int>{0}) << c.what;
        EXPECT_EQ(enabledNotices, (std::vector<bool>{true, true})) << c.what << ": on, then the reload's on";
        EXPECT_EQ(model.m_hints.size(), 3u) << c.what;
    }
}

TEST_F(HintModelPlay, LeavingTheSolutionWithNoReloadSetIsLoggedAndShowsNothing)
{
    HintModel::s_onReloadToInitial->Clear();
    model.OnRegisterMove(0, 0, 45.0f, 90.0f, kUnset, true);
    engine::LogCapture capture;
    model.OnHintsPressed();
    EXPECT_EQ(capture.ErrorCount(), 1u) << capture.Dump();
    EXPECT_TRUE(capture.Contains("initial position")) << capture.Dump();
    EXPECT_TRUE(activateNotices.empty());
    EXPECT_EQ(model.GetCurrentHint(), nullptr);
    EXPECT_EQ(model.GetHintFormation(), -1);
    // A move now is recorded and changes nothing else; the button still switches hints off.
    model.OnRegisterMove(1, 1, 135.0f, 0.0f, kUnset, false);
    EXPECT_EQ(model.m_moves.size(), 2u);
    model.OnHintsPressed();
    EXPECT_FALSE(model.IsHintEnabled());
}

// --- Following the player ------------------------------------------------------------------------

TEST_F(HintModelPlay, AStepCountsAsDoneWithinTwoDegreesOfEitherEnd)
{
    // Step 2 ends at 0, or at 180.
    struct Case {
        float end;
        bool done;
    };
    for (auto [end, done] :
         {Case{2.0f, true}, Case{-2.0f, true}, Case{2.01f, false}, Case{178.0f, true}, Case{182.0f, true},
          Case{182.01f, false}, Case{177.99f, false}, Case{90.0f, false}}) {
        Build(LevelWithThreeSteps());
        model.OnHintsPressed();
        Perform(0);
        Perform(1);
        ASSERT_EQ(model.m_nCurrentHint, 2);
        ClearNotices();
        model.OnRegisterMove(0, 0, 45.0f, end, kUnset, false);
        EXPECT_EQ(!model.IsHintEnabled(), done) << "end " << end;
        EXPECT_EQ(model.m_nCurrentHint, 2) << "end " << end << ": the last step stays current";
        EXPECT_TRUE(enabledNotices.empty()) << "end " << end << ": no notice either way";
        EXPECT_EQ(activateNotices, done ? std::vector<int>{} : std::vector<int>{2}) << "end " << end;
        model.m_bEnabled = false;
    }
}

TEST_F(HintModelPlay, PerformingEachStepShowsTheNextAndTheLastSwitchesHintsOffQuietly)
{
    model.OnHintsPressed();
    ClearNotices();
    Perform(0, 1.0f);
    EXPECT_EQ(model.m_nCurrentHint, 1);
    Perform(1, -1.0f);
    EXPECT_EQ(model.m_nCurrentHint, 2);
    EXPECT_EQ(activateNotices, (std::vector<int>{1, 2}));
    Perform(2);
    EXPECT_FALSE(model.IsHintEnabled());
    EXPECT_EQ(model.m_nCurrentHint, 2);
    EXPECT_TRUE(enabledNotices.empty()) << "performing the last step sends no notice";
    EXPECT_EQ(activateNotices, (std::vector<int>{1, 2}));

    model.OnGameEnded();
    EXPECT_EQ(enabledNotices, std::vector<bool>{false}) << "the win sends it";
}

TEST_F(HintModelPlay, AMoveOfAnotherRingLeavesTheStepAsItWas)
{
    model.OnHintsPressed();
    ClearNotices();
    const HintMove before = model.m_hints[0];
    for (auto [formation, ring] : {std::pair{1, 0}, std::pair{0, 1}, std::pair{2, 1}}) {
        model.OnRegisterMove(formation, ring, 45.0f, 90.0f, kUnset, true);
        EXPECT_EQ(model.m_nCurrentHint, 0);
        EXPECT_TRUE(model.IsHintEnabled());
    }
    const HintMove& after = model.m_hints[0];
    EXPECT_FLOAT_EQ(after.m_fStartRotation, before.m_fStartRotation);
    EXPECT_EQ(after.m_bCounterClockwise, before.m_bCounterClockwise);
    EXPECT_TRUE(activateNotices.empty());
    EXPECT_EQ(model.m_moves.size(), 3u);
}

TEST_F(HintModelPlay, AMoveOfTheShownRingThatStopsElsewhereReAimsTheStepFromWhereItStopped)
{
    model.OnHintsPressed();
    ClearNotices();
    // Step 0 turns ring (1, 1) clockwise from 135 to 0; the player turns it clockwise to 90.
    model.OnRegisterMove(1, 1, 135.0f, 90.0f, kUnset, false);
    const HintMove& step = model.m_hints[0];
    EXPECT_EQ(model.m_nCurrentHint, 0);
    EXPECT_FLOAT_EQ(step.m_fStartRotation, 90.0f);
    EXPECT_FLOAT_EQ(step.m_fEndRotation, 0.0f) << "the end stays";
    EXPECT_FLOAT_EQ(step.m_fEndRotation2, kUnset);
    EXPECT_FALSE(step.m_bCounterClockwise) << "45 degrees is short of the step's 135: the way stays";
    EXPECT_EQ(activateNotices, std::vector<int>{0});

    // Then on past 0 to 270, clockwise: 180 degrees, more than the step's span (90 - 0): back the
    // other way.
    model.OnRegisterMove(1, 1, 90.0f, 270.0f, kUnset, false);
    EXPECT_FLOAT_EQ(step.m_fStartRotation, 270.0f);
    EXPECT_TRUE(step.m_bCounterClockwise);
    EXPECT_EQ(activateNotices, (std::vector<int>{0, 0}));

    // A hint request now compares the moves with the solution, whose step 0 moved: the moves do not
    // end where step 0 ends, so the level is put back.
    model.OnHintsPressed();
    model.OnHintsPressed();
    EXPECT_EQ(nReloads, 1);
    EXPECT_FLOAT_EQ(model.m_hints[0].m_fStartRotation, 135.0f) << "the rebuild takes the recorded step again";
}

TEST_F(HintModelPlay, ReAimingMeasuresTheMoveInItsOwnDirection)
{
    // The step's way is the move's own in every case, so a flip shows as the opposite.
    struct Case {
        bool ccw;
        float start;
        float end;
        float stepSpan; // |end - start| of the step before the move
        bool flips;
    };
    const Case cases[] = {
        {true, 10.0f, 55.0f, 44.0f, true},  // 45 counter-clockwise
        {true, 10.0f, 55.0f, 45.0f, false}, // not more than the step's span
        {true, 10.0f, 55.0f, 46.0f, false},
        {true, 350.0f, 20.0f, 29.0f, true},  // 30 counter-clockwise, across 360
        {true, 350.0f, 20.0f, 31.0f, false}, // (read naively, 330 would flip it)
        {true, 200.0f, 10.0f, 169.0f, true}, // 170 across 360, the start moved back by a turn
        {false, 20.0f, 350.0f, 29.0f, true}, // 30 clockwise, across 0
        {false, 20.0f, 350.0f, 31.0f, false},
        {false, 100.0f, 170.0f, 289.0f, true}, // 290 clockwise, across 0, the start moved on by a turn
        {false, 55.0f, 10.0f, 44.0f, true},    // 45 clockwise
        {false, 55.0f, 10.0f, 46.0f, false},
    };
    for (const Case& c : cases) {
        LevelObject lvl;
        // The step's end well away from where the move stops, so the move does not perform it.
        const float stepEnd = c.end + 100.0f >= 360.0f ? c.end - 100.0f : c.end + 100.0f;
        const float stepStart = stepEnd + c.stepSpan < 360.0f ? stepEnd + c.stepSpan : stepEnd - c.stepSpan;
        lvl.m_hints.emplace_back(0, 0, stepStart, stepEnd, kUnset, c.ccw);
        Build(lvl);
        model.OnHintsPressed();
        model.OnRegisterMove(0, 0, c.start, c.end, kUnset, c.ccw);
        const std::string what = std::string(c.ccw ? "counter-clockwise " : "clockwise ") +
                                 std::to_string(c.start) + " to " + std::to_string(c.end) + " against " +
                                 std::to_string(c.stepSpan);
        EXPECT_EQ(model.m_hints[0].m_bCounterClockwise, c.flips ? !c.ccw : c.ccw) << what;
        EXPECT_FLOAT_EQ(model.m_hints[0].m_fStartRotation, c.end) << what;
        EXPECT_FLOAT_EQ(model.m_hints[0].m_fEndRotation, stepEnd) << what;
        model.m_bEnabled = false;
    }
}

TEST_F(HintModelPlay, MovesWhileHintsAreOffOnlyCount)
{
    Perform(0, 0.0f);
    EXPECT_EQ(model.m_nCurrentHint, -1);
    EXPECT_FLOAT_EQ(model.m_hints[0].m_fStartRotation, 135.0f);
    EXPECT_TRUE(activateNotices.empty());
    EXPECT_EQ(model.m_moves.size(), 1u);
}

TEST_F(HintModelPlay, AMoveBeforeTheFirstStepIsShownChangesNoStep)
{
    // A guided level is on from its build but shows step 0 only once its board has started.
    LevelObject guided = LevelWithThreeSteps();
    guided.m_bHasHintsEnabled = true;
    Build(guided);
    ASSERT_TRUE(model.IsHintEnabled());
    ASSERT_EQ(model.m_nCurrentHint, -1);
    model.OnRegisterMove(1, 1, 135.0f, 90.0f, kUnset, false);
    EXPECT_TRUE(model.IsHintEnabled());
    EXPECT_EQ(model.m_nCurrentHint, -1);
    EXPECT_FLOAT_EQ(model.m_hints[0].m_fStartRotation, 135.0f);
    EXPECT_TRUE(activateNotices.empty());
}

// --- No step current while hints are on ----------------------------------------------------------

TEST_F(HintModelPlay, ALevelWithoutStepsShowsNoStepAndItsFirstMoveSwitchesHintsOffQuietly)
{
    Build(LevelObject{});
    model.OnHintsPressed();
    EXPECT_TRUE(model.IsHintEnabled());
    EXPECT_EQ(model.m_nCurrentHint, 0);
    EXPECT_EQ(model.GetCurrentHint(), nullptr);
    EXPECT_EQ(model.GetHintFormation(), -1);
    EXPECT_EQ(model.GetHintRing(), -1);
    ClearNotices();
    model.OnRegisterMove(0, 0, 0.0f, 45.0f, kUnset, true);
    EXPECT_FALSE(model.IsHintEnabled());
    EXPECT_TRUE(enabledNotices.empty());
    EXPECT_TRUE(activateNotices.empty());

    // Asked again: more moves than steps, so the level is put back, and still shows nothing.
    model.OnHintsPressed();
    EXPECT_EQ(nReloads, 1);
    EXPECT_EQ(model.GetHintFormation(), -1);
}

TEST_F(HintModelPlay, AskingAfterEveryStepIsDoneShowsNoStep)
{
    model.OnHintsPressed();
    Perform(0);
    Perform(1);
    Perform(2);
    ASSERT_FALSE(model.IsHintEnabled());
    ClearNotices();
    model.OnHintsPressed();
    EXPECT_TRUE(model.IsHintEnabled());
    EXPECT_EQ(model.m_nCurrentHint, 3);
    EXPECT_EQ(activateNotices, std::vector<int>{3});
    EXPECT_EQ(model.GetCurrentHint(), nullptr);
    EXPECT_EQ(model.GetHintFormation(), -1);
    EXPECT_EQ(model.GetHintRing(), -1);
    EXPECT_EQ(nReloads, 0);
    // A move now finds nothing to follow: hints go off quietly.
    ClearNotices();
    model.OnRegisterMove(0, 0, 0.0f, 45.0f, kUnset, true);
    EXPECT_FALSE(model.IsHintEnabled());
    EXPECT_TRUE(enabledNotices.empty());
    EXPECT_TRUE(activateNotices.empty());
}

// --- The hint button -----------------------------------------------------------------------------

TEST_F(HintModelPlay, TheButtonTogglesAndOnlyTheFirstPressAfterABuildIsReported)
{
    model.OnHintsPressed();
    model.OnHintsPressed();
    EXPECT_FALSE(model.IsHintEnabled());
    EXPECT_EQ(enabledNotices, (std::vector<bool>{true, false}));
    EXPECT_EQ(activateNotices, std::vector<int>{0}) << "switching off shows nothing";
    model.OnHintsPressed();
    model.OnHintsPressed();
    EXPECT_EQ(analytics->Count(Event::HINTS_BUTTON_CLICKED), 1);

    // A rebuild (the restart button's, or the return to the initial position) makes the next press
    // a first use again.
    model.OnLevelReset();
    model.InitializeOnMapLoad(level);
    model.OnHintsPressed();
    EXPECT_EQ(analytics->Count(Event::HINTS_BUTTON_CLICKED), 2);
    model.OnHintsPressed();

    // The rebuild after leaving the solution clears the flag as well: hints stay on through it,
    // and the press after switching them off again is a first use.
    model.OnRegisterMove(0, 0, 45.0f, 90.0f, kUnset, true);
    model.OnHintsPressed();
    ASSERT_EQ(nReloads, 1);
    ASSERT_TRUE(model.IsHintEnabled());
    EXPECT_FALSE(model.m_bIsHintEnabledInLevel);
    EXPECT_EQ(analytics->Count(Event::HINTS_BUTTON_CLICKED), 2);
    model.OnHintsPressed();
    EXPECT_EQ(analytics->Count(Event::HINTS_BUTTON_CLICKED), 2) << "switching off is no use";
    model.OnHintsPressed();
    EXPECT_EQ(analytics->Count(Event::HINTS_BUTTON_CLICKED), 3);
    EXPECT_EQ(analytics->events.size(), 3u) << "the button reports nothing else";
}

TEST_F(HintModelPlay, AGuidedLevelCountsAsAlreadyUsed)
{
    LevelObject guided = LevelWithThreeSteps();
    guided.m_bHasHintsEnabled = true;
    Build(guided);
    model.OnLevelReloaded();
    model.OnHintsPressed();
    EXPECT_FALSE(model.IsHintEnabled());
    model.OnHintsPressed();
    EXPECT_TRUE(model.IsHintEnabled());
    EXPECT_EQ(analytics->Count(Event::HINTS_BUTTON_CLICKED), 0);
}

} // namespace
