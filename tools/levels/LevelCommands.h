#pragma once

// The four commands of orbitra-levels, each over the real board code: verify, solve, generate and
// stats. main() parses the command line (CLI11) into these option records and calls the command;
// each prints its table on stdout and returns the process exit code (0 when all is well).

#include <cstdint>
#include <string>
#include <vector>

#include "LevelRecipe.h"

class LevelCommands {
public:
    struct Common {
        std::string dataDir;      // the data folder; empty: the one the build knows
        bool bNoProgress = false; // no progress bar (it draws only on a terminal anyway)
        bool bVerbose = false;    // the game's own log lines too
    };

    struct VerifyOptions {
        std::string package; // only this package file (relative to data/); empty: all
        float fDragStep = 5.0f;
        float fReleaseOffset = 3.0f;
        bool bStateHash = false; // print the determinism hash of every replayed frame
        bool bLevels = false;    // a row per level, not only per package
    };

    struct SolveOptions {
        std::string package; // only this package file; empty: all
        int nLevel = 0;      // only this global level number; 0: all
        bool bWrite = false; // replace recorded hints by the shortest solution (proved again first)
        bool bForce = false; // also when the recorded solution is as short
        int nMaxStep = 0;    // longest drag in sections; 0: half a turn
        std::uint64_t nNodeLimit = 50'000'000;
    };

    struct GenerateOptions {
        std::string plan; // a content plan (JSON); or, without it, the recipe below
        LevelRecipe recipe;
        std::string recipeFile; // a recipe as JSON, read over the defaults before the options
        std::uint64_t nSeed = 1;
        int nCount = 5;      // levels for a recipe run
        int nStartLevel = 1; // global number of the first
        std::string out;     // package file to write for a recipe run (relative to data/ or absolute)
        int nMaxAttempts = 400;
        bool bDryRun = false; // build and prove, write nothing
    };

    struct StatsOptions {
        std::string package;
        bool bLevels = false;
    };

    static int Verify(const Common& common, const VerifyOptions& options);
    static int Solve(const Common& common, const SolveOptions& options);
    static int Generate(const Common& common, const GenerateOptions& options);
    static int Stats(const Common& common, const StatsOptions& options);
};
