/*
 * Checks that file reads and listings stay below a root folder, using a temporary folder made for
 * the test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/LogCapture.h"
#include "engine/Resources.h"

using namespace engine;

TEST(Resources, ReadsInsideTheRootAndRefusesPathsThatLeaveIt)
{
    // The root is shared by the whole process, so it is put back at the end for the tests that
    // follow.
    const std::filesystem::path previous = Resources::Root();
    const auto root = std::filesystem::temp_directory_path() / "orbitra-resources-test";
    std::filesystem::create_directories(root / "packages");
    std::ofstream(root / "packages" / "a.json") << "{\"x\": 1}";
    std::ofstream(root / "packages" / "b.txt") << "text";
    // This file really exists one level above the root, so "../secret.txt" fails for leaving the
    // root and not for being absent.
    std::ofstream(root.parent_path() / "secret.txt") << "outside";
    Resources::SetRoot(root);

    EXPECT_EQ(Resources::ReadText("packages/a.json").value_or(""), "{\"x\": 1}");
    EXPECT_EQ(Resources::List("packages", ".json"), (std::vector<std::string>{"a.json"}));
    LogCapture capture;
    for (const char* bad : {"../secret.txt", "/etc/passwd", "packages/../../secret.txt", "", "missing.json"})
        EXPECT_FALSE(Resources::ReadText(bad).has_value()) << bad;
    EXPECT_EQ(capture.ErrorCount(), 5);

    Resources::SetRoot(previous);
    std::filesystem::remove_all(root);
}
