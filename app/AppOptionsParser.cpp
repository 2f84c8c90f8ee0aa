/*
 * Turns the command line into AppOptions. CLI11 writes most values straight into the options as it
 * parses; the window size and the seed go through locals instead, since one needs splitting and
 * the other must stay unset when not given. Parsing yields either the options with exit code 0, or
 * no options and the code to exit with, so a caller checks the result before using either.
 */
#include "AppOptionsParser.h"

#include <CLI/CLI.hpp>

#include "core/GameInfo.h"

namespace {

// "540x960" -> width and height; false for anything else.
bool ParseWindowSize(const std::string& text, int& width, int& height)
{
    const auto x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    try {
        std::size_t used = 0;
        // stoi stops at the first character that does not belong to the number, so the count in
        // used shows whether the whole part was read: 54a0x960 stops after 2 of 4 and is refused.
        // An empty part, as in x960, makes stoi throw.
        const int w = std::stoi(text.substr(0, x), &used);
        if (used != x) return false;
        const std::string rest = text.substr(x + 1);
        const int h = std::stoi(rest, &used);
        if (used != rest.size()) return false;
        if (w < 64 || h < 64 || w > 16384 || h > 16384) return false;
        // Written only once both numbers have passed, so a refused text leaves the defaults
        // untouched.
        width = w;
        height = h;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// A whole number of at least `minimum`, with a message in plain numbers (CLI11's own range checks
// print the limits as long doubles).
CLI::Validator AtLeast(long long minimum)
{
    // CLI11 takes an empty string as accepted and any other as the error message; the second
    // argument is the description shown in the help.
    return CLI::Validator(
        [minimum](std::string& text) -> std::string {
            try {
                std::size_t used = 0;
                const long long value = std::stoll(text, &used);
                // The upper limit is the largest 32-bit int, as the checked options are stored in
                // int. 12abc stops after 2 of 5 characters and falls through to the message, as
                // does a number too large for stoll, whose exception is swallowed.
                if (used == text.size() && value >= minimum && value <= 2147483647LL) return {};
            } catch (const std::exception&) {
            }
            return "expected a whole number from " + std::to_string(minimum) + " to 2147483647, got '" +
                   text + "'";
        },
        "INT>=" + std::to_string(minimum));
}

} // namespace

std::optional<AppOptions> AppOptionsParser::Parse(int argc, char** argv, int& exitCode)
{
    AppOptions options;
    CLI::App app{std::string("Orbitra ") + GameInfo::Version() +
                 ": turn the rings until every formation locks."};
    app.set_version_flag("--version", std::string(GameInfo::Version()));

    std::string window;
    app.add_option("--window", window, "Window size in points, WIDTHxHEIGHT (default 540x960)");
    app.add_option("--content", options.contentFolder,
                   "Folder of the authored content (levels, configuration)")
        ->check(CLI::ExistingDirectory);
    app.add_option("--data", options.dataFolder,
                   "Folder the game writes to (default: the user's app data folder)");
    app.add_option("--save", options.saveFolder, "Folder of the device save (default: DATA/save)");
    app.add_option("--cloud", options.cloudFolder,
                   "Folder standing in for the games service's cloud; may be shared by two machines "
                   "(default: DATA/cloud)");
    app.add_option("--language", options.language, "Language code overriding the system's, e.g. pt or ko");
    std::uint32_t seed = 0;
    auto* seedOption = app.add_option("--seed", seed, "Random seed (default: from the clock)");
    app.add_option("--frames", options.frames,
                   "Run N frames with a fixed 1/60 s step, then quit (default: until the window closes)")
        ->check(AtLeast(0));
    app.add_option("--screenshot", options.screenshot, "Write the last frame to this PNG file");
    app.add_flag("--autoplay", options.autoplay,
                 "Play every level by its recorded solution through the pointer, then quit (exit code 1 if "
                 "one is not won)");
    // The check runs on given values only, so the default of -1 can stand for none although -1 is
    // refused when typed.
    app.add_option("--from-notification", options.fromNotification,
                   "Start as if local notification N had been tapped")
        ->check(AtLeast(0));
    app.add_option("--start-level", options.startLevel, "Level to start the board on, 1-based (default 1)")
        ->check(AtLeast(1));
    app.add_flag("--stats", options.stats, "Print frame-time percentiles and peak memory at exit");
    app.add_flag("--software", options.softwareRenderer,
                 "Use the software renderer even when a GPU one exists");
    auto* sheetOption = app.add_option("--atlas-sheet", options.atlasSheet,
                                       "Draw every picture of the atlas, painted as for the --window size, "
                                       "into this labelled PNG contact sheet, then quit without starting "
                                       "the game")
                            ->option_text("FILE");
    app.add_option("--atlas-filter", options.atlasFilter,
                   "With --atlas-sheet: only the pictures whose names start with PREFIX, e.g. ring/")
        ->option_text("PREFIX")
        ->needs(sheetOption);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // --help and --version arrive here as exceptions too; exit prints the text or the message
        // and returns 0 for those two.
        exitCode = app.exit(error);
        return std::nullopt;
    }
    if (!window.empty() && !ParseWindowSize(window, options.windowWidth, options.windowHeight)) {
        std::fprintf(stderr, "--window: expected WIDTHxHEIGHT between 64 and 16384, e.g. 540x960; got '%s'\n",
                     window.c_str());
        exitCode = 2;
        return std::nullopt;
    }
    // True when --seed was given, so --seed 0 is kept apart from no seed at all.
    if (*seedOption) options.seed = seed;
    exitCode = 0;
    return options;
}
