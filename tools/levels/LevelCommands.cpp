/*
 * Checks the stored levels on a headless board, searches for their shortest solutions, builds new
 * level packages and tabulates level figures. Each command first calls Setup, which fixes the data
 * folder and the log level before anything is read, and then shares that one board with the
 * verifier, model or generator it needs. Verify, Solve and Stats walk the level library package by
 * package, and Solve can write better hints back. Generate builds its packages in memory and
 * writes files only after the last level is made. Problems are collected along the way and turn
 * the exit code from 0 to 1.
 */
#include "LevelCommands.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <optional>

#include "BoardStateHash.h"
#include "ContentPlan.h"
#include "DiscreteLevel.h"
#include "HeadlessBoard.h"
#include "LevelGenerator.h"
#include "LevelLibrary.h"
#include "LevelRandom.h"
#include "LevelSolver.h"
#include "LevelStats.h"
#include "LevelVerifier.h"
#include "ProgressBar.h"
#include "core/ConfigJson.h"
#include "core/LevelJson.h"
#include "engine/JsonRecord.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace {

using Clock = std::chrono::steady_clock;

// Uses the steady clock, so a change of the system time during a run cannot distort the measured
// durations.
double Seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// The data folder, the log level and a headless board with the shipped configuration.
std::unique_ptr<HeadlessBoard> Setup(const LevelCommands::Common& common)
{
    // The root has to be set before the two configuration loads below and before the commands load
    // the level library, since they all read from the data folder. An empty name leaves the root
    // as it is.
    if (!common.dataDir.empty()) engine::Resources::SetRoot(common.dataDir);
    engine::Log::SetLevel(common.bVerbose ? engine::LogLevel::Info : engine::LogLevel::Error);
    const GameConfig config = ConfigJson::LoadGameConfig();
    const GameRingConfigContainer ringConfig = ConfigJson::LoadRingConfig();
    return std::make_unique<HeadlessBoard>(config, ringConfig);
}

// Names a level by its global number and by its place in the package file, so it can be found
// either way: number 7 at index 6 gives "path: level 7 (m_levelObjects[6])". A number of 0 or less
// prints as "?".
std::string LevelLabel(const std::string& path, const LevelLibrary::Level& level)
{
    return path + ": level " + (level.nNumber > 0 ? std::to_string(level.nNumber) : std::string("?")) +
           " (m_levelObjects[" + std::to_string(level.nIndex) + "])";
}

// Replaces the whole file with `text` and creates its folders when needed. `error` is set only
// when the result is false, so one string can serve several calls in a row.
bool WriteFile(const std::string& relativeOrAbsolute, const std::string& text, std::string& error)
{
    std::filesystem::path path(relativeOrAbsolute);
    if (!path.is_absolute()) {
        // A relative name must resolve to a path in the data folder. An absolute one is taken as
        // given, which lets a recipe run write outside it.
        const std::optional<std::filesystem::path> resolved = engine::Resources::Resolve(relativeOrAbsolute);
        if (!resolved) {
            error = relativeOrAbsolute + ": not a path inside the data folder";
            return false;
        }
        path = *resolved;
    }
    std::error_code ec;
    // The error code only keeps create_directories from throwing. If the folder cannot be made,
    // opening the file fails and the check after the close reports it.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    // Closing before the check flushes the buffered text, so a write that fails only at that
    // point, as on a full disk, still sets the stream's fail state and is reported.
    file.close();
    if (!file) {
        error = path.string() + ": could not be written";
        return false;
    }
    return true;
}

std::string Fixed(double value, int decimals = 1)
{
    char text[32];
    // The precision comes from `decimals` through the star: Fixed(3.14159, 2) gives "3.14".
    // snprintf never writes past the 32 bytes and cuts off a longer number.
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Min / mean / max of a list of numbers, as "min avg max".
struct Spread {
    // With nothing added all three stay 0, so a package without usable levels prints zeros.
    double lo = 0.0, sum = 0.0, hi = 0.0;
    int n = 0;
    void Add(double v)
    {
        // The first value sets both ends. Without the test on n, the low end would stick at the
        // initial 0 for positive values. Adding 3, 5 and 4 gives lo 3, hi 5 and a mean of 4.
        lo = n == 0 ? v : std::min(lo, v);
        hi = n == 0 ? v : std::max(hi, v);
        sum += v;
        ++n;
    }
    double Mean() const { return n > 0 ? sum / n : 0.0; }
};

} // namespace

// ---------------------------------------------------------------------------------------------------
// verify

int LevelCommands::Verify(const Common& common, const VerifyOptions& options)
{
    // Setup comes before LevelLibrary::Load because it sets the data folder the library is read
    // from.
    std::unique_ptr<HeadlessBoard> board = Setup(common);
    const LevelLibrary library = LevelLibrary::Load();
    // Every failure is kept as text and printed after the table, so the rows stay together. The
    // exit code depends only on whether this list is empty.
    std::vector<std::string> failures;
    if (!library.m_indexError.empty()) failures.push_back(library.m_indexError);
    for (const std::string& error : library.m_listErrors)
        if (!error.empty()) failures.push_back(error);

    LevelVerifier::Options verifierOptions;
    verifierOptions.fDragStepDegrees = options.fDragStep;
    verifierOptions.fReleaseOffsetDegrees = options.fReleaseOffset;
    LevelVerifier verifier(*board, verifierOptions);
    // The state of every frame, folded into the determinism hash the tests pin.
    BoardStateHash stateHash;
    // The observer holds references to stateHash and to the board pointer, both locals of this
    // method, so it must not outlive them; it is taken off again before the return.
    if (options.bStateHash) board->Runtime().SetFrameObserver([&] { stateHash.Add(*board); });

    // Counts with the same package filter as the main loop, so the progress bar ends exactly at
    // its total.
    int total = 0;
    for (const auto& package : library.m_packages)
        if (options.package.empty() || package.path == options.package)
            total += static_cast<int>(package.levels.size());
    ProgressBar progress(total, !common.bNoProgress);

    std::printf("%-4s %-36s %6s %6s %6s %7s %8s\n", "list", "package", "levels", "passed", "failed", "steps",
                "frames");
    int done = 0;
    int nVerified = 0;
    std::int64_t nFrames = 0;
    const Clock::time_point start = Clock::now();
    for (const auto& package : library.m_packages) {
        if (!options.package.empty() && package.path != options.package) continue;
        int passed = 0;
        int failed = 0;
        int steps = 0;
        std::int64_t frames = 0;
        bool bLevelErrors = false;
        for (const auto& entry : package.levels) {
            // Counted before the entry is looked at, so broken and empty entries move the bar as
            // well.
            progress.Update(done++, package.path);
            if (!entry.error.empty()) {
                failures.push_back(entry.error);
                ++failed;
                // Remembers that a level of this package has already reported an error; the
                // package's own error is then left out below.
                bLevelErrors = true;
                continue;
            }
            if (!entry.level) continue; // an empty entry: nothing counts it
            // The verifier loads the level on the shared board itself, so no Load is needed here.
            const LevelVerifier::Verdict verdict = verifier.Verify(*entry.level);
            ++nVerified;
            steps += verdict.nSteps;
            frames += verdict.nFrames;
            if (verdict.bOk) {
                ++passed;
            } else {
                ++failed;
                failures.push_back(LevelLabel(package.path, entry) + ": " + verdict.message);
            }
            if (options.bLevels)
                std::printf("     %-36s level %4d: %s (%d steps)\n", package.path.c_str(), entry.nNumber,
                            verdict.bOk ? "ok" : "FAIL", verdict.nSteps);
        }
        if (!package.error.empty() && !bLevelErrors) {
            failures.push_back(package.error);
            ++failed;
        }
        // The failure counts against the package and not against a level. Twelve sound levels
        // leave a remainder of 2, so the row shows 12 passed and 1 failed.
        if (package.package && package.levels.size() % 5 != 0) {
            failures.push_back(package.path + ": m_levelObjects: " + std::to_string(package.levels.size()) +
                               " levels; the level menu shows them in bunches of five");
            ++failed;
        }
        nFrames += frames;
        std::printf("%-4d %-36s %6zu %6d %6d %7d %8lld\n", package.nList, package.path.c_str(),
                    package.levels.size(), passed, failed, steps, static_cast<long long>(frames));
    }
    progress.Finish();
    const double seconds = Seconds(start);
    // A package filter that matches nothing would otherwise end with no failures and exit code 0.
    if (nVerified == 0 && failures.empty()) failures.push_back("no level found to verify");

    for (const std::string& failure : failures)
        std::printf("FAIL %s\n", failure.c_str());
    std::printf("verified %d levels in %s s (%s levels/s, %lld frames); %zu failures\n", nVerified,
                Fixed(seconds, 2).c_str(), Fixed(seconds > 0.0 ? nVerified / seconds : 0.0).c_str(),
                static_cast<long long>(nFrames), failures.size());
    if (options.bStateHash)
        std::printf("state hash 0x%016llx over %lld frames\n",
                    static_cast<unsigned long long>(stateHash.Value()),
                    static_cast<long long>(stateHash.Frames()));
    // Removes the observer while stateHash still exists. Locals are destroyed in reverse order, so
    // stateHash goes before the board and its runtime.
    board->Runtime().SetFrameObserver({});
    return failures.empty() ? 0 : 1;
}

// ---------------------------------------------------------------------------------------------------
// solve

int LevelCommands::Solve(const Common& common, const SolveOptions& options)
{
    std::unique_ptr<HeadlessBoard> board = Setup(common);
    // Not const, unlike in Verify and Stats, because accepted rewrites are stored back into the
    // packages before they are written.
    LevelLibrary library = LevelLibrary::Load();
    LevelSolver::Options solverOptions;
    solverOptions.nMaxStepSections = options.nMaxStep;
    solverOptions.nNodeLimit = options.nNodeLimit;
    // Runs with the verifier's default options; Solve has no drag step or release offset of its
    // own.
    LevelVerifier verifier(*board);

    int total = 0;
    for (const auto& package : library.m_packages)
        if (options.package.empty() || package.path == options.package)
            total += static_cast<int>(package.levels.size());
    ProgressBar progress(total, !common.bNoProgress);

    std::printf("%-36s %5s %5s %8s %8s %-20s %10s %9s\n", "package", "level", "rings", "recorded", "shortest",
                "status", "nodes", "ms");
    int done = 0;
    int nProblems = 0;
    int nSolved = 0;
    int nShorter = 0;
    int nRewritten = 0;
    int nBeyond = 0;
    double slowest = 0.0;
    std::string slowestName;
    for (auto& package : library.m_packages) {
        if (!options.package.empty() && package.path != options.package) continue;
        // Set once a level of this package has been rewritten, so untouched package files are
        // never written again.
        bool bDirty = false;
        for (std::size_t k = 0; k < package.levels.size(); ++k) {
            LevelLibrary::Level& entry = package.levels[k];
            progress.Update(done++, package.path);
            // The level filter comes after the progress update, so the bar still runs over the
            // whole package when a single level is asked for.
            if (options.nLevel > 0 && entry.nNumber != options.nLevel) continue;
            if (!entry.level) {
                if (!entry.error.empty()) {
                    std::printf("FAIL %s\n", entry.error.c_str());
                    ++nProblems;
                }
                continue;
            }
            // The search does not run on the board itself. The level is loaded only long enough to
            // read a discrete model from it, and the solver then works on that model alone.
            board->Load(*entry.level, 2);
            DiscreteLevel model;
            std::string error;
            const bool bModel = DiscreteLevel::FromBoard(*board, model, error);
            // Unloaded before the result is tested, so the failure path does not leave a board
            // standing either.
            board->Unload();
            if (!bModel) {
                std::printf("FAIL %s: %s\n", LevelLabel(package.path, entry).c_str(), error.c_str());
                ++nProblems;
                continue;
            }
            // Only the search is timed; loading the board and reading the model are outside the
            // measurement.
            const Clock::time_point start = Clock::now();
            const LevelSolver::Result result = LevelSolver::Solve(model, solverOptions);
            const double ms = Seconds(start) * 1000.0;
            if (ms > slowest) {
                slowest = ms;
                slowestName =
                    LevelLabel(package.path, entry) + " (" + std::to_string(model.m_rings.size()) + " rings)";
            }
            const int recorded = static_cast<int>(entry.level->m_hints.size());
            // -1 stands for no solution found and is printed as "-". A search that hit its limit
            // may still have found one, and its length is then shown.
            const int shortest = result.bFound ? static_cast<int>(result.moves.size()) : -1;
            std::printf("%-36s %5d %5zu %8d %8s %-20s %10llu %9s\n", package.path.c_str(), entry.nNumber,
                        model.m_rings.size(), recorded,
                        shortest >= 0 ? std::to_string(shortest).c_str() : "-",
                        LevelSolver::StatusName(result.status),
                        static_cast<unsigned long long>(result.nNodes), Fixed(ms, 2).c_str());
            if (result.status == LevelSolver::eStatus::eUnsolvable) {
                std::printf("FAIL %s: no sequence of moves solves it\n",
                            LevelLabel(package.path, entry).c_str());
                ++nProblems;
                continue;
            }
            // Reaching the limit is a note and not a problem, so it does not change the exit code.
            // Such a level is never rewritten, even when a solution was found, because that
            // solution may not be the shortest.
            if (result.status == LevelSolver::eStatus::eBeyondLimit) {
                std::printf("NOTE %s: beyond the search limit of %llu nodes%s\n",
                            LevelLabel(package.path, entry).c_str(),
                            static_cast<unsigned long long>(options.nNodeLimit),
                            result.bFound ? "; the best found is not proved shortest" : "");
                ++nBeyond;
                continue;
            }
            ++nSolved;
            if (shortest < recorded) ++nShorter;
            // With bWrite, a recorded solution of 9 moves and a shortest of 7 leads to a rewrite.
            // With 7 against 7 the level is skipped unless bForce is set. An entry whose package
            // was not loaded has nothing to write into.
            if (!options.bWrite || !package.package || (shortest >= recorded && !options.bForce)) continue;

            // The rewrite is proved on the real board before it replaces anything.
            LevelObject rewritten = *entry.level;
            // Works on a copy, so a rewrite that does not verify leaves both the library entry and
            // the package as they were. The hints are computed from the same start state the
            // search used.
            rewritten.m_hints = LevelSolver::ToHints(model, model.StartState(), result.moves);
            const LevelVerifier::Verdict verdict = verifier.Verify(rewritten);
            if (!verdict.bOk) {
                std::printf("FAIL %s: the shortest solution does not verify, hints kept: %s\n",
                            LevelLabel(package.path, entry).c_str(), verdict.message.c_str());
                ++nProblems;
                continue;
            }
            package.package->m_levelObjects[k] = rewritten;
            // The level is held twice, in the package object that gets written and in the library
            // entry; both are updated so they keep agreeing.
            entry.level = rewritten;
            bDirty = true;
            ++nRewritten;
        }
        // The file is written once, after all levels of the package, so several rewrites cost one
        // write.
        if (bDirty) {
            std::string error;
            if (!WriteFile(package.path, LevelJson::WritePackage(*package.package), error)) {
                std::printf("FAIL %s\n", error.c_str());
                ++nProblems;
            }
        }
    }
    progress.Finish();
    std::printf(
        "%d levels solved (%d shorter than recorded, %d hints rewritten), %d beyond the search limit, "
        "%d problems; slowest %s ms: %s\n",
        nSolved, nShorter, nRewritten, nBeyond, nProblems, Fixed(slowest, 2).c_str(), slowestName.c_str());
    return nProblems == 0 ? 0 : 1;
}

// ---------------------------------------------------------------------------------------------------
// generate

namespace {

// One package while it is being built, with the figures PrintBuilt shows: the spread of solution
// lengths, the attempts used and how many solutions were proved shortest.
struct BuiltPackage {
    LevelObjectContainer container;
    Spread length;
    int nAttempts = 0;
    int nProved = 0;
};

// Rejected attempts by reason, over a whole run (printed with --verbose).
std::map<std::string, int> g_rejections;

// Generates one level per recipe, in order, and appends it to `built`. It stops at the first level
// that cannot be made and returns false; both callers then return 1 before writing anything.
// `done` is carried on by the caller, so one bar can span several packages.
bool BuildLevels(LevelGenerator& generator, const std::vector<LevelRecipe>& recipes, std::uint64_t seed,
                 int nStartLevel, BuiltPackage& built, ProgressBar& progress, int& done,
                 const std::string& note)
{
    for (std::size_t k = 0; k < recipes.size(); ++k) {
        progress.Update(done++, note);
        LevelGenerator::Report report;
        LevelObject level;
        // The level's seed is mixed from the run's seed and its global number. The same number
        // therefore gets the same seed however the levels are divided into packages, and two
        // levels of one run do not share a number.
        const int number = nStartLevel + static_cast<int>(k);
        if (!generator.Generate(recipes[k], LevelRandom::Mix(seed, static_cast<std::uint64_t>(number)), level,
                                report)) {
            progress.Finish();
            std::printf("FAIL %s level %d: %s\n", note.c_str(), number, report.failure.c_str());
            for (const auto& [reason, count] : report.rejections)
                std::printf("     %4d attempts thrown away: %s\n", count, reason.c_str());
            return false;
        }
        // Adds up only the levels that succeeded; a failed one has printed its own reasons above.
        for (const auto& [reason, count] : report.rejections)
            g_rejections[reason] += count;
        built.container.m_levelObjects.emplace_back(std::move(level));
        built.length.Add(report.nSolution);
        built.nAttempts += report.nAttempts;
        if (report.bProvedShortest) ++built.nProved;
    }
    built.container.m_nStartLevelNo = nStartLevel;
    // The end number is inclusive: five recipes from 1 give 1 to 5. With no recipes it is one
    // below the start, so in a plan the next package begins at the same number.
    built.container.m_nEndLevelNo = nStartLevel + static_cast<int>(recipes.size()) - 1;
    built.container.OnEnable();
    return true;
}

void PrintBuilt(const std::string& name, const BuiltPackage& built)
{
    std::printf("%-36s %5d-%-5d %6zu %4.0f %5.1f %4.0f %8d %7d %6d\n", name.c_str(),
                built.container.m_nStartLevelNo, built.container.m_nEndLevelNo,
                built.container.m_levelObjects.size(), built.length.lo, built.length.Mean(), built.length.hi,
                built.nAttempts, built.nProved, built.container.GetNoOfHintsInContainer());
}

} // namespace

// Without a plan it builds one package from a single recipe, otherwise every package of the plan
// plus the list that names them. Both ways build everything first and write afterwards.
int LevelCommands::Generate(const Common& common, const GenerateOptions& options)
{
    std::unique_ptr<HeadlessBoard> board = Setup(common);
    LevelGenerator::Options generatorOptions;
    generatorOptions.nMaxAttempts = options.nMaxAttempts;
    LevelGenerator generator(*board, generatorOptions);
    std::printf("%-36s %11s %6s %4s %5s %4s %8s %7s %6s\n", "package", "numbers", "levels", "min", "avg",
                "max", "attempts", "proved", "reward");

    if (options.plan.empty()) {
        LevelRecipe recipe = options.recipe;
        // A negative count becomes 0 before the cast, which would otherwise turn it into a huge
        // vector size.
        std::vector<LevelRecipe> recipes(static_cast<std::size_t>(std::max(0, options.nCount)), recipe);
        if (options.nCount % 5 != 0)
            std::printf("NOTE %d levels: the level menu shows a package in bunches of five\n",
                        options.nCount);
        ProgressBar progress(options.nCount, !common.bNoProgress);
        int done = 0;
        BuiltPackage built;
        if (!BuildLevels(generator, recipes, options.nSeed, options.nStartLevel, built, progress, done,
                         options.out.empty() ? "levels" : options.out))
            return 1;
        progress.Finish();
        PrintBuilt(options.out.empty() ? "(not written)" : options.out, built);
        if (common.bVerbose)
            for (const auto& [reason, count] : g_rejections)
                std::printf("     %6d attempts thrown away: %s\n", count, reason.c_str());
        // The levels have been generated and verified by now; a dry run or a missing output name
        // skips just the writing.
        if (options.out.empty() || options.bDryRun) return 0;
        std::string error;
        if (!WriteFile(options.out, LevelJson::WritePackage(built.container), error)) {
            std::printf("FAIL %s\n", error.c_str());
            return 1;
        }
        return 0;
    }

    // A whole package list from a plan.
    std::ifstream file(options.plan, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // A file that cannot be opened leaves the stream failed and the text empty. A file that opens
    // but is empty passes this test and goes on to the JSON reader.
    if (!file && text.empty()) {
        std::printf("FAIL %s: cannot be read\n", options.plan.c_str());
        return 1;
    }
    ContentPlan plan;
    if (const engine::JsonReadResult read = engine::FromJsonText(text, plan); !read) {
        std::printf("FAIL %s: %s\n", options.plan.c_str(), read.error.c_str());
        return 1;
    }
    // Checked before the first level is generated, so a faulty plan ends the run before the long
    // work starts.
    if (const std::string fault = plan.Check(); !fault.empty()) {
        std::printf("FAIL %s: %s\n", options.plan.c_str(), fault.c_str());
        return 1;
    }
    int total = 0;
    for (std::size_t p = 0; p < plan.m_packages.size(); ++p)
        total += plan.LevelCount(p);
    ProgressBar progress(total, !common.bNoProgress);
    int done = 0;
    // Global numbers run on through the packages: if the first one holds 20 levels, the second
    // starts at 21. Since level seeds depend on the number, changing the size of a package also
    // changes the levels of all later ones.
    int nextNumber = 1;
    std::vector<BuiltPackage> packages;
    for (std::size_t p = 0; p < plan.m_packages.size(); ++p) {
        const ContentPlan::PackagePlan& packagePlan = plan.m_packages[p];
        std::vector<LevelRecipe> recipes;
        for (int k = 0; k < plan.LevelCount(p); ++k) {
            LevelRecipe recipe;
            plan.RecipeFor(p, k, recipe);
            recipes.push_back(recipe);
        }
        BuiltPackage built;
        // These three values belong to the package and not to its levels, so they are copied
        // straight from the plan.
        built.container.m_nDificulty = packagePlan.m_nDificulty;
        built.container.m_hpRing = packagePlan.m_hpRing;
        built.container.m_color = packagePlan.m_color;
        if (!BuildLevels(generator, recipes, plan.m_nSeed, nextNumber, built, progress, done,
                         packagePlan.m_strFile))
            return 1;
        nextNumber = built.container.m_nEndLevelNo + 1;
        packages.push_back(std::move(built));
    }
    progress.Finish();
    std::vector<std::string> paths;
    for (std::size_t p = 0; p < packages.size(); ++p) {
        PrintBuilt(plan.m_packages[p].m_strFile, packages[p]);
        paths.push_back(plan.m_packages[p].m_strFile);
    }
    if (common.bVerbose)
        for (const auto& [reason, count] : g_rejections)
            std::printf("     %6d attempts thrown away: %s\n", count, reason.c_str());
    if (options.bDryRun) return 0;

    // The order is packages, then the list, then the index, and a failed write returns at once. So
    // the list is not written before the packages it names, nor the index before the list.
    std::string error;
    for (std::size_t p = 0; p < packages.size(); ++p)
        if (!WriteFile(paths[p], LevelJson::WritePackage(packages[p].container), error)) {
            std::printf("FAIL %s\n", error.c_str());
            return 1;
        }
    if (!WriteFile(plan.m_strListFile, LevelJson::WritePackageList(paths), error)) {
        std::printf("FAIL %s\n", error.c_str());
        return 1;
    }
    // The list takes its place in the index; the other lists keep theirs.
    std::vector<std::string> lists;
    // If there is no index to read, `lists` stays empty and the new index holds just this list.
    if (const std::optional<std::string> index =
            engine::Resources::ReadText(LevelJson::c_strPackageListsPath))
        LevelJson::ReadPackageListIndex(*index, LevelJson::c_strPackageListsPath, lists, error);
    // A list that is already in the index keeps its position, and the index file is not touched.
    if (std::find(lists.begin(), lists.end(), plan.m_strListFile) == lists.end()) {
        // The wanted position is kept within the list: with three entries, 1 inserts as the
        // second, 9 appends at the end and -1 goes to the front.
        const std::size_t at =
            std::min(lists.size(), static_cast<std::size_t>(std::max(0, plan.m_nListIndex)));
        lists.insert(lists.begin() + static_cast<std::ptrdiff_t>(at), plan.m_strListFile);
        if (!WriteFile(LevelJson::c_strPackageListsPath, LevelJson::WritePackageListIndex(lists), error)) {
            std::printf("FAIL %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}

// ---------------------------------------------------------------------------------------------------
// stats

int LevelCommands::Stats(const Common& common, const StatsOptions& options)
{
    std::unique_ptr<HeadlessBoard> board = Setup(common);
    const LevelLibrary library = LevelLibrary::Load();
    int nProblems = 0;
    std::printf("%-4s %-32s %6s %9s %9s %-14s %15s %17s  %s\n", "list", "package", "levels", "formation",
                "rings", "types", "moves min/avg/max", "difficulty", "moves: levels");
    for (const auto& package : library.m_packages) {
        if (!options.package.empty() && package.path != options.package) continue;
        Spread formations;
        Spread rings;
        Spread moves;
        Spread difficulty;
        // Collects one bit mask over all levels of the package, so the row shows each type that
        // occurs in at least one of them.
        unsigned types = 0;
        std::map<int, int> histogram;
        int n = 0;
        for (const auto& entry : package.levels) {
            if (!entry.level) {
                // An entry with an error counts as a problem; an empty entry without one is passed
                // over.
                if (!entry.error.empty()) ++nProblems;
                continue;
            }
            board->Load(*entry.level, 2);
            DiscreteLevel model;
            std::string error;
            const bool bModel = DiscreteLevel::FromBoard(*board, model, error);
            board->Unload();
            // The model is optional here: when the board could not be turned into one, the figures
            // are taken from the level object alone.
            const LevelStats stats = LevelStats::Of(*entry.level, bModel ? &model : nullptr);
            ++n;
            formations.Add(stats.m_nFormations);
            rings.Add(stats.m_nRings);
            moves.Add(stats.m_nSolution);
            difficulty.Add(stats.m_fDifficulty);
            types |= stats.m_typesMask;
            // Operator [] starts a new length at 0, and the map keeps lengths sorted, so the text
            // below rises by length. Levels of 4, 4 and 6 moves print as "4:2 6:1".
            ++histogram[stats.m_nSolution];
            if (options.bLevels)
                std::printf("     level %4d: %d formations, %2d rings, types %-13s %2d moves, difficulty "
                            "%5.1f%s%s%s\n",
                            entry.nNumber, stats.m_nFormations, stats.m_nRings,
                            LevelStats::TypesText(stats.m_typesMask).c_str(), stats.m_nSolution,
                            static_cast<double>(stats.m_fDifficulty),
                            entry.level->m_bHasHintsEnabled ? ", guided" : "",
                            entry.level->m_bHasHintReward ? ", hint reward" : "",
                            entry.level->m_introducesRing < 7
                                ? (", introduces " + std::to_string(entry.level->m_introducesRing)).c_str()
                                : "");
        }
        std::string spread;
        for (const auto& [length, count] : histogram)
            spread += (spread.empty() ? "" : " ") + std::to_string(length) + ":" + std::to_string(count);
        std::printf("%-4d %-32s %6d %4.0f-%-4.0f %4.1f avg %-14s %5.0f %4.1f %4.0f %5.1f %5.1f %5.1f  %s\n",
                    package.nList, package.path.c_str(), n, formations.lo, formations.hi, rings.Mean(),
                    LevelStats::TypesText(types).c_str(), moves.lo, moves.Mean(), moves.hi, difficulty.lo,
                    difficulty.Mean(), difficulty.hi, spread.c_str());
    }
    return nProblems == 0 ? 0 : 1;
}
