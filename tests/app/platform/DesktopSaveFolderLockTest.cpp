#include "app/platform/DesktopSaveFolderLock.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include <gtest/gtest.h>

#include "engine/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Whether a separate process, started now, could take the lock on `folder`: 0 it could, 1 it
// could not, anything else the child went wrong.
int ChildTakesLock(const fs::path& folder)
{
    const pid_t child = ::fork();
    if (child == 0) {
        const DesktopSaveFolderLock lock(folder);
        ::_exit(lock.IsHeld() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
}

} // namespace

// The second instance on one folder is told the folder is in use, and the first keeps it; once
// the first has gone, the folder can be taken again.
TEST(DesktopSaveFolderLock, OneHolderAtATimeInOneProcess)
{
    engine::test::TempFolder save("savelock");
    std::optional<DesktopSaveFolderLock> first(std::in_place, save.Path());
    ASSERT_TRUE(first->IsHeld()) << first->GetReason();
    EXPECT_TRUE(first->GetReason().empty());
    EXPECT_TRUE(first->Message().empty());
    {
        const DesktopSaveFolderLock second(save.Path());
        EXPECT_FALSE(second.IsHeld());
        EXPECT_EQ(second.GetReason(), "another instance of the game is using it");
        EXPECT_NE(second.Message().find(save.Path().string()), std::string::npos) << second.Message();
        EXPECT_NE(second.Message().find("without saving there"), std::string::npos) << second.Message();
    }
    EXPECT_TRUE(first->IsHeld()) << "a refused second holder does not let the first one's lock go";
    EXPECT_FALSE(DesktopSaveFolderLock(save.Path()).IsHeld());

    first.reset();
    EXPECT_TRUE(DesktopSaveFolderLock(save.Path()).IsHeld());
    EXPECT_TRUE(fs::exists(save / DesktopSaveFolderLock::c_strFileName));
}

TEST(DesktopSaveFolderLock, AnotherProcessIsRefusedWhileItIsHeldAndTakesItAfter)
{
    engine::test::TempFolder save("savelock");
    std::optional<DesktopSaveFolderLock> held(std::in_place, save.Path());
    ASSERT_TRUE(held->IsHeld());
    EXPECT_EQ(ChildTakesLock(save.Path()), 1);
    held.reset();
    EXPECT_EQ(ChildTakesLock(save.Path()), 0);

    // A holder that dies without any clean-up (killed) leaves the folder free.
    const pid_t child = ::fork();
    if (child == 0) {
        const DesktopSaveFolderLock lock(save.Path());
        ::_exit(lock.IsHeld() ? 0 : 1); // no destructor runs
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(DesktopSaveFolderLock(save.Path()).IsHeld());
}

// A folder the game cannot write is not held either: the save is told not to write there, with
// the reason, instead of failing on every write.
TEST(DesktopSaveFolderLock, AMissingFolderIsNotHeld)
{
    engine::test::TempFolder save("savelock");
    const DesktopSaveFolderLock missing(save / "absent");
    EXPECT_FALSE(missing.IsHeld());
    EXPECT_NE(missing.GetReason().find("cannot be opened"), std::string::npos) << missing.GetReason();
}

TEST(DesktopSaveFolderLock, AReadOnlyFolderIsNotHeld)
{
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into a read-only folder";
    engine::test::TempFolder save("savelock");
    ::chmod(save.Path().c_str(), 0500);
    const DesktopSaveFolderLock readOnly(save.Path());
    ::chmod(save.Path().c_str(), 0700);
    EXPECT_FALSE(readOnly.IsHeld());
}
