// The command line a newcomer meets: numbers out of range are refused with the range in plain
// numbers, and good values come through.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppOptionsParser.h"

namespace {

struct Parsed {
    std::optional<AppOptions> options;
    // Starts at a value other than 0, so a 0 after a good parse was written by the parser.
    int exitCode = -1;
    // Holds standard error followed by standard output, so a message is found whichever stream it
    // went to.
    std::string err;
};

Parsed Parse(std::vector<std::string> args)
{
    args.insert(args.begin(), "orbitra");
    // The pointers lead into the strings of args, so args must not change from here until Parse
    // returns.
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    Parsed parsed;
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    parsed.options = AppOptionsParser::Parse(static_cast<int>(argv.size()), argv.data(), parsed.exitCode);
    parsed.err = testing::internal::GetCapturedStderr() + testing::internal::GetCapturedStdout();
    return parsed;
}

} // namespace

TEST(AppOptionsParser, ANumberOutOfRangeNamesTheRangeInPlainNumbers)
{
    // Below the minimum, negative, not whole, not a number, and above 2147483647.
    for (const char* bad : {"0", "-3", "1.5", "x", "99999999999"}) {
        const Parsed parsed = Parse({"--start-level", bad});
        EXPECT_FALSE(parsed.options) << bad;
        EXPECT_NE(parsed.exitCode, 0) << bad;
        EXPECT_NE(parsed.err.find("from 1 to 2147483647"), std::string::npos) << parsed.err;
        EXPECT_EQ(parsed.err.find("0.000000"), std::string::npos) << parsed.err;
    }
    // For frames 0 is allowed, so -1 is the nearest refused value and the range named starts at 0.
    const Parsed frames = Parse({"--frames", "-1"});
    EXPECT_FALSE(frames.options);
    EXPECT_NE(frames.err.find("from 0 to 2147483647"), std::string::npos) << frames.err;
}

TEST(AppOptionsParser, GoodValuesComeThrough)
{
    const Parsed parsed = Parse({"--start-level", "30", "--frames", "0", "--window", "270x480"});
    ASSERT_TRUE(parsed.options) << parsed.err;
    EXPECT_EQ(parsed.exitCode, 0);
    EXPECT_EQ(parsed.options->startLevel, 30);
    // 0 is the lowest frame count accepted, so this also checks that the lower bound is inclusive.
    EXPECT_EQ(parsed.options->frames, 0);
    EXPECT_EQ(parsed.options->windowWidth, 270);
}
