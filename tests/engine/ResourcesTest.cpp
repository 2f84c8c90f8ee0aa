/*
 * Checks which paths `Resources` reads below its root, how it reports the ones it refuses, and how
 * `LogText` makes text fit for a log line. Both `Resources` tests build a folder under the
 * system's temporary directory, point the shared root at it, and afterwards restore the old root
 * and delete the folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/LogCapture.h"
#include "engine/Resources.h"

using namespace engine;

TEST(Resources, ReadsInsideTheRootAndRefusesPathsThatLeaveIt)
{
    const std::filesystem::path previous = Resources::Root();
    const auto root = std::filesystem::temp_directory_path() / "orbitra-resources-test";
    std::filesystem::create_directories(root / "packages");
    std::ofstream(root / "packages" / "a.json") << "{\"x\": 1}";
    std::ofstream(root / "packages" / "b.txt") << "text";
    // This file really exists beside the root, so a refusal of "../secret.txt" comes from the path
    // leaving the root and not from a file that is absent.
    std::ofstream(root.parent_path() / "secret.txt") << "outside";
    Resources::SetRoot(root);

    EXPECT_EQ(Resources::ReadText("packages/a.json").value_or(""), "{\"x\": 1}");
    // The listing gives bare file names without the folder, and the extension filter leaves out
    // b.txt.
    EXPECT_EQ(Resources::List("packages", ".json"), (std::vector<std::string>{"a.json"}));
    LogCapture capture;
    for (const char* bad : {"../secret.txt", "/etc/passwd", "packages/../../secret.txt", "", "missing.json"})
        EXPECT_FALSE(Resources::ReadText(bad).has_value()) << bad;
    // One error for each of the five paths, the empty one included.
    EXPECT_EQ(capture.ErrorCount(), 5);

    Resources::SetRoot(previous);
    std::filesystem::remove_all(root);
}

// A folder (or anything but a plain file) in place of a content file is reported as what it is,
// not read as empty text.
TEST(Resources, AFolderInPlaceOfAFileIsUnreadable)
{
    const std::filesystem::path previous = Resources::Root();
    const auto root = std::filesystem::temp_directory_path() / "orbitra-resources-folder-test";
    // Creates main.json itself as a folder.
    std::filesystem::create_directories(root / "packages" / "main.json");
    Resources::SetRoot(root);
    LogCapture capture;
    EXPECT_FALSE(Resources::ReadText("packages/main.json").has_value());
    EXPECT_EQ(capture.ErrorCount(), 1u);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "main.json is a folder, not a file")) << capture.Dump();
    // `Exists` agrees with `ReadText`: a folder does not count as a content file.
    EXPECT_FALSE(Resources::Exists("packages/main.json"));
    Resources::SetRoot(previous);
    std::filesystem::remove_all(root);
}

TEST(LogText, EscapesControlCharactersAndCutsLongText)
{
    struct Case {
        std::string text;
        std::string logged;
    };
    // Backslashes are doubled so that an escape in the log cannot be mistaken for the same
    // characters in the text. Bytes above 7F are escaped one by one, even when they form a valid
    // UTF-8 character. The explicit length 5 keeps the NUL and the x after it. A text of exactly
    // the maximum is left whole; the longer one is cut and its full size appended, 100 * 1024 =
    // 102400.
    const std::vector<Case> cases = {
        {"plain key", "plain key"},
        {"a\nb\r", "a\\x0Ab\\x0D"},
        {"\x1b[31mred", "\\x1B[31mred"},
        {std::string("nul\0x", 5), "nul\\x00x"},
        {"back\\slash", "back\\\\slash"},
        {"\xC3\xA9\x7F", "\\xC3\\xA9\\x7F"},
        {std::string(LogText::c_nMaxBytes, 'k'), std::string(LogText::c_nMaxBytes, 'k')},
        {std::string(100 * 1024, 'k'), std::string(LogText::c_nMaxBytes, 'k') + "...[102400 bytes]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LogText::Escape(c.text), c.logged) << c.text.substr(0, 20);
    EXPECT_EQ(LogText::Escape("abcdef", 3), "abc...[6 bytes]");
    EXPECT_EQ(LogText::Escape("\n\n\n\n", 2), "\\x0A\\x0A...[4 bytes]")
        << "cut in input bytes, never inside an escape";
}
