/*
 * Makes one level from a recipe and a seed by trial: Generate repeats Attempt with fresh random
 * numbers until one is accepted or the attempts run out. An attempt places and joins formations,
 * then draws rings and cuts so that the solved position is known from the start. It turns the
 * rings away from that position and lets the solver look for the way back. The finished level must
 * pass the verifier on the shared board before it is handed out. A rejected attempt returns its
 * reason as text, and an empty text means success.
 */
#include "LevelGenerator.h"

#include <algorithm>
#include <cmath>

#include "DiscreteLevel.h"
#include "HeadlessBoard.h"
#include "LevelLayout.h"
#include "LevelRandom.h"
#include "core/GameConfig.h"
#include "core/LevelObject.h"
#include "core/VelquorUtils.h"

namespace {

using Pairs = std::vector<std::pair<int, int>>;

bool HasType(const std::vector<int>& types, int type)
{
    return std::find(types.begin(), types.end(), type) != types.end();
}

// A green ring's partners must never be settled the opposite way: no type 1 ring with it, and a
// type 5 ring with it only when that is the only type 5 ring of the level.
bool GreenIsSafe(const std::vector<std::vector<int>>& typesByFormation)
{
    // Counted over the whole level, because a type 5 ring in another formation matters as well.
    int nType5 = 0;
    for (const auto& types : typesByFormation)
        nType5 += static_cast<int>(std::count(types.begin(), types.end(), 5));
    for (const auto& types : typesByFormation) {
        if (!HasType(types, RingTypes::eRingRotateFormationDifferent)) continue;
        if (HasType(types, RingTypes::eRingRotateFormationOpposite)) return false;
        if (HasType(types, RingTypes::eRingRotateTypeOpposite) && nType5 > 1) return false;
        // Two green rings in one formation are refused too.
        if (std::count(types.begin(), types.end(), RingTypes::eRingRotateFormationDifferent) > 1)
            return false;
    }
    return true;
}

} // namespace

// `report` is reset first, and `out` is written only on success, so a caller's level stays
// unchanged when false is returned.
bool LevelGenerator::Generate(const LevelRecipe& recipe, std::uint64_t seed, LevelObject& out, Report& report)
{
    report = Report{};
    if (const std::string fault = recipe.Check(); !fault.empty()) {
        report.failure = "recipe: " + fault;
        return false;
    }
    // At least one attempt is made, even when the option is 0 or negative.
    const int nMax = std::max(1, m_options.nMaxAttempts);
    for (int attempt = 0; attempt < nMax; ++attempt) {
        // Each attempt has its own generator, seeded from the level's seed and the attempt number.
        // How many numbers a rejected attempt drew has no effect on the next one, and the same
        // seed and recipe repeat the same level.
        LevelRandom random(LevelRandom::Mix(seed, static_cast<std::uint64_t>(attempt)));
        ++report.nAttempts;
        LevelObject level;
        // Insist on every formation starting unsolved for most attempts, then settle for some.
        const std::string rejection = Attempt(recipe, random, attempt < nMax * 3 / 4, level, report);
        if (rejection.empty()) {
            out = std::move(level);
            report.bOk = true;
            return true;
        }
        // Only the part before the colon is the key, so "length: the shortest solution has 3
        // moves..." and the same text with 4 moves both count under "length".
        ++report.rejections[rejection.substr(0, rejection.find(':'))];
        report.failure = rejection;
    }
    report.failure = "no attempt of " + std::to_string(nMax) + " passed; the last: " + report.failure;
    return false;
}

// The order of the random draws is part of the result: adding, removing or moving one changes the
// levels that existing seeds produce.
std::string LevelGenerator::Attempt(const LevelRecipe& recipe, LevelRandom& random, bool bStrict,
                                    LevelObject& out, Report& report)
{
    // --- The shape ---------------------------------------------------------------------------
    const int nFormations = recipe.m_nFormations;
    std::string layout = recipe.m_strLayout;
    if (layout == "auto") layout = random.Pick(LevelLayout::LayoutsFor(nFormations));
    const std::vector<engine::Vec2> positions = LevelLayout::Positions(layout, nFormations);
    const Pairs connections = LevelLayout::Connect(recipe.m_strTopology, positions, random);
    if (connections.empty())
        return "layout: " + recipe.m_strTopology + " cannot join the " + layout + " layout";
    report.layout = layout;

    // --- Rings and types -----------------------------------------------------------------------
    std::vector<std::vector<int>> slotsByFormation(static_cast<std::size_t>(nFormations));
    std::vector<std::vector<int>> typesByFormation(static_cast<std::size_t>(nFormations));
    for (int f = 0; f < nFormations; ++f) {
        const int count = random.Range(recipe.m_nMinRings, recipe.m_nMaxRings);
        // The outer slot always holds a ring (the formation is picked by its outer edge); the rest
        // are drawn from the inner three.
        std::vector<int> inner{1, 2, 3};
        // Shuffling and taking the first count - 1 entries gives distinct inner slots. A count of
        // 3 takes the outer slot and two others, for example 0, 3 and 1, which are then sorted to
        // 0, 1, 3.
        random.Shuffle(inner);
        std::vector<int>& slots = slotsByFormation[static_cast<std::size_t>(f)];
        slots.push_back(0);
        for (int i = 0; i + 1 < count; ++i)
            slots.push_back(inner[static_cast<std::size_t>(i)]);
        std::sort(slots.begin(), slots.end());
        for (std::size_t i = 0; i < slots.size(); ++i)
            typesByFormation[static_cast<std::size_t>(f)].push_back(random.Pick(recipe.m_allowedTypes));
    }
    // A value from eRingTypeTotal upwards means that no type is introduced. Otherwise, if the draw
    // missed the type, one random ring is changed to it. This has to happen before the green ring
    // check, which must see the final types.
    if (recipe.m_nIntroduce < RingTypes::eRingTypeTotal) {
        bool bPresent = false;
        for (const auto& types : typesByFormation)
            bPresent = bPresent || HasType(types, recipe.m_nIntroduce);
        if (!bPresent) {
            auto& types = typesByFormation[static_cast<std::size_t>(random.Range(0, nFormations - 1))];
            types[static_cast<std::size_t>(random.Range(0, static_cast<int>(types.size()) - 1))] =
                recipe.m_nIntroduce;
        }
    }
    if (!GreenIsSafe(typesByFormation))
        return "types: a green ring's partners could be corrected the opposite way";

    // --- Cuts facing the connections, at rotation 0 --------------------------------------------
    std::vector<std::vector<float>> facing(static_cast<std::size_t>(nFormations));
    std::vector<float> barAngles;
    for (const auto& [a, b] : connections) {
        const engine::Vec2 d =
            positions[static_cast<std::size_t>(b)] - positions[static_cast<std::size_t>(a)];
        // One bar angle serves both ends: the two cuts are taken at bar - 90 and bar - 270, half a
        // turn apart, so they face each other. A bar at 30 gives -60 and -240 before trimming.
        const float bar = 90.0f - VelquorUtils::GetVectorAngle(d);
        barAngles.push_back(VelquorUtils::Trim(bar));
        facing[static_cast<std::size_t>(a)].push_back(VelquorUtils::Trim(bar - 90.0f));
        facing[static_cast<std::size_t>(b)].push_back(VelquorUtils::Trim(bar - 270.0f));
    }
    std::vector<std::vector<std::vector<float>>> cutsByRing(static_cast<std::size_t>(nFormations));
    for (int f = 0; f < nFormations; ++f)
        for (std::size_t i = 0; i < slotsByFormation[static_cast<std::size_t>(f)].size(); ++i) {
            std::vector<float> cuts = facing[static_cast<std::size_t>(f)];
            if (random.Chance(recipe.m_fSymmetricChance)) {
                // Give every cut an opposite partner (unless it has one): the half turn is solved too.
                const std::vector<float> own = cuts;
                // Loops over a copy because the body appends to `cuts`. Cuts at 10 and 190 are
                // already partners and add nothing; a single cut at 10 gains one at 190.
                for (float cut : own) {
                    const float opposite = VelquorUtils::Trim(cut + 180.0f);
                    const bool bHas = std::any_of(own.begin(), own.end(), [opposite](float c) {
                        // The remainder measures the short way round the circle, so 359.8 and 0.1
                        // count as 0.3 degrees apart and not as 359.7.
                        return std::fabs(std::remainder(c - opposite, 360.0f)) < 0.5f;
                    });
                    if (!bHas) cuts.push_back(opposite);
                }
            }
            cutsByRing[static_cast<std::size_t>(f)].push_back(cuts);
        }

    // The level with every ring at `h` (half sections, model order = formation, then slot order).
    const float fHalf = 180.0f / static_cast<float>(m_board.Config().m_nNoOfRingSections);
    auto build = [&](const std::vector<int>& h) {
        LevelObject level;
        level.m_levelSaveVersion = 1;
        std::size_t q = 0;
        for (int f = 0; f < nFormations; ++f) {
            SerializedTileGroup group(f, positions[static_cast<std::size_t>(f)], 1.0f);
            const auto& slots = slotsByFormation[static_cast<std::size_t>(f)];
            for (std::size_t i = 0; i < slots.size(); ++i, ++q) {
                // An empty `h` builds the solved level. Otherwise q runs on across the formations,
                // so it must advance in the same ring order as the model's states.
                const float rotation = h.empty() ? 0.0f : static_cast<float>(h[q]) * fHalf;
                std::vector<float> stored;
                for (float cut : cutsByRing[static_cast<std::size_t>(f)][i])
                    stored.push_back(VelquorUtils::Trim(cut + rotation) - GameConfig::s_fCutRotateRatio);
                group.m_tileArray[static_cast<std::size_t>(slots[i])] = SerializedTile(
                    static_cast<std::uint8_t>(typesByFormation[static_cast<std::size_t>(f)][i]), true,
                    rotation, false, stored);
            }
            level.m_tiles.push_back(group);
        }
        for (std::size_t c = 0; c < connections.size(); ++c) {
            ConnectionElement connection(connections[c].first, connections[c].second, barAngles[c]);
            connection.m_rotationZ = barAngles[c];
            level.m_connections.push_back(connection);
        }
        return level;
    };

    // --- The picture, read off the solved board -----------------------------------------------
    m_board.Load(build({}));
    DiscreteLevel model;
    std::string error;
    const bool bModel = DiscreteLevel::FromBoard(m_board, model, error);
    m_board.Unload();
    if (!bModel) return "model: " + error;
    const int nRings = static_cast<int>(model.m_rings.size());

    // --- Scramble -------------------------------------------------------------------------------
    const int nMaxStep = std::clamp(recipe.m_nMaxScrambleStep, 1, std::max(1, model.m_nSections / 2 - 1));
    std::vector<LevelSolver::Move> scramble;
    for (int i = 0; i < recipe.m_nScrambleMoves; ++i) {
        int r = random.Range(0, nRings - 1);
        // Two drags of the same ring in a row would merge into one, so the ring is drawn again.
        // With a single ring there is no other choice, and the loop would never end.
        if (nRings > 1)
            while (!scramble.empty() && scramble.back().ring == r)
                r = random.Range(0, nRings - 1);
        const int m = random.Range(1, nMaxStep) * (random.Chance(0.5) ? 1 : -1);
        scramble.push_back({r, m});
    }
    // A green ring's drags must add up to whole sections for its partners: even.
    for (int r = 0; r < nRings; ++r) {
        if (model.m_rings[static_cast<std::size_t>(r)].type != RingTypes::eRingRotateFormationDifferent)
            continue;
        int total = 0;
        LevelSolver::Move* last = nullptr;
        for (LevelSolver::Move& move : scramble)
            if (move.ring == r) {
                total += move.sections;
                last = &move;
            }
        if (last && total % 2 != 0) {
            const int size = std::abs(last->sections);
            const int sign = last->sections > 0 ? 1 : -1;
            // Changes the last drag by one section, which makes the sum even and never leaves a
            // drag of 0. Drags of 1 and 2 add up to 3, so the 2 becomes 1; a last drag of 1
            // becomes 2.
            last->sections = sign * (size < 2 ? 2 : size - 1);
        }
    }
    std::vector<int> start(static_cast<std::size_t>(nRings), 0);
    for (const LevelSolver::Move& move : scramble)
        model.Apply(move.ring, move.sections, start);
    // States count half sections, so an odd value such as 3 means one and a half sections.
    for (int h : start)
        if (h % 2 != 0) return "scramble: a ring starts half a section off the grid";
    if (model.IsSolved(start)) return "scramble: the board loads solved";
    if (bStrict)
        for (int f = 0; f < nFormations; ++f)
            if (model.IsFormationSolved(f, start)) return "scramble: a formation loads solved";

    // --- The recorded solution ------------------------------------------------------------------
    const LevelSolver::Result solved = LevelSolver::Solve(model, start, m_options.solver);
    std::vector<LevelSolver::Move> moves;
    if (solved.bFound) {
        moves = solved.moves;
    } else if (solved.status == LevelSolver::eStatus::eBeyondLimit) {
        // When the search gave up without a solution, the scramble is undone instead: the last
        // drag first, each in the opposite direction. This is not proved to be shortest, and the
        // report says so.
        for (auto it = scramble.rbegin(); it != scramble.rend(); ++it)
            moves.push_back({it->ring, -it->sections});
    } else {
        return "solver: the scramble has no solution";
    }
    const int nLength = static_cast<int>(moves.size());
    if (nLength < recipe.m_nMinSolution || nLength > recipe.m_nMaxSolution)
        return "length: the shortest solution has " + std::to_string(nLength) + " moves, outside " +
               std::to_string(recipe.m_nMinSolution) + ".." + std::to_string(recipe.m_nMaxSolution);

    // The level and its hints must come from the same `start`, since the hints are moves from
    // exactly that position.
    LevelObject level = build(start);
    level.m_bHasHintsEnabled = recipe.m_bGuided;
    level.m_bHasHintReward = recipe.m_bHintReward;
    level.m_introducesRing = static_cast<RingTypes::eRingTypes>(recipe.m_nIntroduce);
    level.m_hints = LevelSolver::ToHints(model, start, moves);
    for (SerializedTileGroup& group : level.m_tiles)
        group.m_fStarScale = static_cast<float>(random.Range(8, 14)) / 10.0f;

    // --- The proof ------------------------------------------------------------------------------
    LevelVerifier verifier(m_board, m_options.verifier);
    // The last gate: the level is checked on the real board, which also covers the undo moves that
    // no solver confirmed.
    const LevelVerifier::Verdict verdict = verifier.Verify(level);
    if (!verdict.bOk) return "verify: " + verdict.message;

    report.nSolution = nLength;
    report.bProvedShortest = solved.status == LevelSolver::eStatus::eSolved;
    out = std::move(level);
    return {};
}
