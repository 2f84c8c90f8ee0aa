#include "app/platform/DesktopSaveFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "engine/Log.h"

DesktopSaveFolderLock::DesktopSaveFolderLock(std::filesystem::path folder) : m_folder(std::move(folder))
{
    const std::filesystem::path path = m_folder / c_strFileName;
    // Close-on-exec, so a program the game starts (a browser) does not keep the lock after the game.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        m_strReason = std::string("its lock file cannot be opened (") + std::strerror(errno) + ")";
        return;
    }
    int result = 0;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        m_strReason = errno == EWOULDBLOCK
                          ? "another instance of the game is using it"
                          : std::string("it cannot be locked (") + std::strerror(errno) + ")";
        ::close(fd);
        return;
    }
    m_fd = fd;
    // Only for a person looking: which process holds it. A failure here changes nothing.
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(m_fd, 0) == 0) {
        [[maybe_unused]] const ssize_t nWritten = ::pwrite(m_fd, pid.data(), pid.size(), 0);
    }
}

DesktopSaveFolderLock::~DesktopSaveFolderLock()
{
    if (m_fd >= 0) ::close(m_fd); // closing the last descriptor lets the lock go
}

std::string DesktopSaveFolderLock::Message() const
{
    if (IsHeld()) return {};
    return "The save folder " + engine::LogText::Escape(m_folder.string()) +
           " is not used by this game: " + m_strReason +
           ". This game plays without saving there, and nothing saved there is touched.";
}
