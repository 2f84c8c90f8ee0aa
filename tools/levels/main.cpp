// orbitra-levels: generate, verify, solve and describe the game's levels over the real board code.
//
//   orbitra-levels verify   [--data DIR] [--package FILE]
//   orbitra-levels solve    [--data DIR] [--package FILE] [--level N] [--write]
//   orbitra-levels generate [--data DIR] --plan PLAN.json
//   orbitra-levels generate [--data DIR] --formations 3 --types 0,3 --scramble 4 --seed 7 --count 5 --out
//   FILE orbitra-levels stats    [--data DIR] [--package FILE] [--levels]

#include <CLI/CLI.hpp>

#include "LevelCommands.h"
#include "engine/JsonRecord.h"

#include <fstream>

namespace {

// Registers the shared options on one subcommand, so that they are accepted after its name. Each
// option is bound to a field of `common` by reference, so that object must outlive the parse.
void AddCommon(CLI::App& command, LevelCommands::Common& common)
{
    command.add_option("--data", common.dataDir, "The data folder (default: the source tree's data/)");
    command.add_flag("--no-progress", common.bNoProgress, "No progress bar");
    command.add_flag("--verbose", common.bVerbose, "Also show the game's own log lines");
}

} // namespace

// Declares the four subcommands, parses the command line once and passes the filled option structs
// to the matching LevelCommands function, whose result becomes the exit code. The parser holds
// references to the local structs and writes into them during CLI11_PARSE, so they must be
// declared before their options are bound and must stay in scope until the dispatch at the end.
int main(int argc, char** argv)
{
    CLI::App app{"Generate, verify, solve and describe Orbitra's levels, over the real board code."};
    // Exactly one subcommand is required, so a call with none or two is refused by the parser and
    // never reaches the dispatch.
    app.require_subcommand(1);
    // One instance serves all four subcommands, because only one of them can be chosen per run.
    LevelCommands::Common common;

    LevelCommands::VerifyOptions verify;
    CLI::App* verifyCommand = app.add_subcommand(
        "verify",
        "Replay every level's recorded solution on the real board through the pointer path; exits 1 on "
        "any failure, naming the package, the level and the step");
    AddCommon(*verifyCommand, common);
    verifyCommand->add_option("--package", verify.package,
                              "Only this package file (relative to the data folder)");
    // Values outside the range, whose ends are included, are rejected while parsing, so Verify
    // cannot receive a zero or negative step from the command line.
    verifyCommand->add_option("--drag-step", verify.fDragStep, "Degrees the pointer turns per frame")
        ->check(CLI::Range(0.5f, 30.0f));
    // The lower bound keeps the offset above zero: the replay is meant to let go beside the end
    // rotation, not exactly on it.
    verifyCommand
        ->add_option("--release-offset", verify.fReleaseOffset,
                     "Degrees short of or past the end rotation where the hand lets go")
        ->check(CLI::Range(0.5f, 9.0f));
    verifyCommand->add_flag("--levels", verify.bLevels, "A row per level");
    verifyCommand->add_flag(
        "--state-hash", verify.bStateHash,
        "Print the hash of the board state of every replayed frame (the determinism check)");

    LevelCommands::SolveOptions solve;
    CLI::App* solveCommand = app.add_subcommand(
        "solve",
        "Find each level's shortest solution in the discrete picture; --write replaces longer recorded "
        "hints once the new ones verify");
    AddCommon(*solveCommand, common);
    solveCommand->add_option("--package", solve.package, "Only this package file");
    solveCommand->add_option("--level", solve.nLevel, "Only this level number");
    // A plain flag, off unless given. According to its help text --force only matters together
    // with this one, but the parser does not tie the two; both values go to Solve as they are.
    solveCommand->add_flag("--write", solve.bWrite,
                           "Rewrite hints that are longer than the shortest solution");
    solveCommand->add_flag("--force", solve.bForce, "With --write: rewrite every solved level's hints");
    solveCommand->add_option("--max-step", solve.nMaxStep, "Longest drag in sections (default: half a turn)");
    solveCommand->add_option("--node-limit", solve.nNodeLimit,
                             "Search nodes before a level counts as beyond the limit");

    LevelCommands::GenerateOptions generate;
    CLI::App* generateCommand = app.add_subcommand(
        "generate",
        "Build levels from a content plan, or from a recipe and a seed; every level kept is proved by "
        "the verifier");
    AddCommon(*generateCommand, common);
    // An alias, not a copy: the options below write into the same recipe that the --recipe file is
    // read into. That is what lets a file supply the base values and single options replace some
    // of them.
    LevelRecipe& recipe = generate.recipe;
    generateCommand->add_option("--plan", generate.plan,
                                "A content plan (JSON): writes its packages and list");
    // Bound here so that the parser accepts the option and lists it in the help. The file itself
    // is read earlier, in the pre-parse callback further down.
    generateCommand->add_option("--recipe", generate.recipeFile,
                                "A recipe (JSON), read before the options below");
    // The ranges in this and the following help texts are only descriptions: no check is attached
    // to these options, so an out-of-range number passes the parser and reaches Generate.
    generateCommand->add_option("--formations", recipe.m_nFormations, "Formations, 2..6");
    generateCommand->add_option("--layout", recipe.m_strLayout,
                                "auto, row, column, diagonal, triangle, vee, zigzag, square, diamond, cross, "
                                "house, grid");
    generateCommand->add_option("--topology", recipe.m_strTopology, "chain, star, ring, tree or dense");
    generateCommand->add_option("--min-rings", recipe.m_nMinRings, "Rings per formation, at least");
    generateCommand->add_option("--max-rings", recipe.m_nMaxRings, "Rings per formation, at most");
    // The delimiter splits one argument into several values, so "0,3" gives the two types 0 and 3.
    generateCommand->add_option("--types", recipe.m_allowedTypes, "Ring types allowed, 0..6")->delimiter(',');
    // The valid types end at 6, which leaves 7 free to stand for no introduced type.
    generateCommand->add_option("--introduce", recipe.m_nIntroduce,
                                "A ring type the levels introduce (7: none)");
    generateCommand->add_option("--symmetric", recipe.m_fSymmetricChance,
                                "Chance per ring of cuts that pair up across the centre, 0..1");
    generateCommand->add_option("--scramble", recipe.m_nScrambleMoves, "Scramble drags");
    generateCommand->add_option("--max-scramble-step", recipe.m_nMaxScrambleStep,
                                "Sections per scramble drag");
    generateCommand->add_option("--min-solution", recipe.m_nMinSolution,
                                "Shortest solution at least this long");
    generateCommand->add_option("--max-solution", recipe.m_nMaxSolution,
                                "Shortest solution at most this long");
    generateCommand->add_flag("--guided", recipe.m_bGuided, "Guided levels (hints on at load, the hand)");
    generateCommand->add_flag("--hint-reward", recipe.m_bHintReward, "Levels that grant a hint reward");
    generateCommand->add_option("--seed", generate.nSeed, "Seed: the same seed gives the same levels");
    generateCommand->add_option("--count", generate.nCount, "Levels to build from the recipe");
    generateCommand->add_option("--start-level", generate.nStartLevel, "Global number of the first level");
    generateCommand->add_option("--out", generate.out, "Package file to write (relative to the data folder)");
    generateCommand->add_option("--attempts", generate.nMaxAttempts, "Attempts per level before giving up");
    generateCommand->add_flag("--dry-run", generate.bDryRun, "Build and prove, but write nothing");

    LevelCommands::StatsOptions stats;
    CLI::App* statsCommand = app.add_subcommand(
        "stats", "Per package: formations, rings, types used, solution lengths and a difficulty estimate");
    AddCommon(*statsCommand, common);
    statsCommand->add_option("--package", stats.package, "Only this package file");
    statsCommand->add_flag("--levels", stats.bLevels, "A row per level");

    // A recipe file gives the defaults the options then override: read it before the options land.
    generateCommand->preparse_callback([&generate, &argc, &argv](std::size_t) {
        // The parser has not yet stored any of this subcommand's options when the callback runs,
        // so the path has to be found by hand in argv. The loop starts at 1 to skip the program
        // name and stops one short of the end so that argv[i + 1] is a real argument. If --recipe
        // is repeated, the last path found is used.
        for (int i = 1; i + 1 < argc; ++i)
            if (std::string(argv[i]) == "--recipe") generate.recipeFile = argv[i + 1];
        // Without a recipe file the recipe keeps its built-in defaults, and the options apply on
        // top of those.
        if (generate.recipeFile.empty()) return;
        std::ifstream file(generate.recipeFile, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        // Reads into the recipe in place, so it has to happen before the options are stored; done
        // later, the file's values would overwrite what was typed. For example, a file asking for
        // 3 formations combined with --formations 4 ends up with 4. The exception is a CLI11 parse
        // error, so a recipe that cannot be read is reported like any bad option.
        if (const engine::JsonReadResult read = engine::FromJsonText(text, generate.recipe); !read)
            throw CLI::ValidationError("--recipe", generate.recipeFile + ": " + read.error);
    });

    // Runs the whole parse, the callback above included. The macro catches CLI11's parse errors,
    // prints the message and returns from main with the matching exit code; a request for help
    // leaves by the same route with code 0. The lines below therefore run only after a successful
    // parse.
    CLI11_PARSE(app, argc, argv);

    if (verifyCommand->parsed()) return LevelCommands::Verify(common, verify);
    if (solveCommand->parsed()) return LevelCommands::Solve(common, solve);
    if (generateCommand->parsed()) return LevelCommands::Generate(common, generate);
    if (statsCommand->parsed()) return LevelCommands::Stats(common, stats);
    // A fallback for the compiler and for later changes: with one subcommand required, one of the
    // four tests above holds. A new subcommand needs its own line here, or it would end with exit
    // code 1.
    return 1;
}
