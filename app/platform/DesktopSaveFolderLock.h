#pragma once

// One game at a time writes a save folder. Two instances of the game on one folder would each
// write their own record over the other's, and the wins of the one that wrote first would be gone;
// so at start the game takes an exclusive lock on a file in the folder, and an instance that finds
// it taken plays without writing there (its progress stays in memory, and the folder keeps the
// other instance's), after saying so once in the log and on stderr.
//
// The lock is flock(2) on "<folder>/instance.lock": held for as long as this object lives and let
// go by the system when the process ends, however it ends, so a killed instance never leaves the
// folder locked. The file itself stays; its content (the holder's process id) is only for a
// person looking. Two objects in one process are two holders, as two processes are. Main thread.

#include <filesystem>
#include <string>

class DesktopSaveFolderLock {
public:
    static constexpr const char* c_strFileName = "instance.lock";

    // Tries to take the lock at once (never waits). The folder must exist.
    explicit DesktopSaveFolderLock(std::filesystem::path folder);
    ~DesktopSaveFolderLock();
    DesktopSaveFolderLock(const DesktopSaveFolderLock&) = delete;
    DesktopSaveFolderLock& operator=(const DesktopSaveFolderLock&) = delete;

    // Whether this instance may write the save folder.
    bool IsHeld() const { return m_fd >= 0; }
    // Why not, in a few words for the log ("another instance of the game is using it"); empty
    // while held.
    const std::string& GetReason() const { return m_strReason; }
    const std::filesystem::path& GetFolder() const { return m_folder; }

    // The sentence a player reads when the lock is not held.
    std::string Message() const;

private:
    std::filesystem::path m_folder;
    int m_fd = -1;
    std::string m_strReason;
};
