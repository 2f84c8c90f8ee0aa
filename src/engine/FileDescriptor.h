#pragma once

// Owns a POSIX file descriptor and closes it on every path out of a function; Close() closes it
// early so that its result can be checked (a failed close can mean lost data).

#include <cerrno>
#include <utility>

#include <unistd.h>

namespace engine {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor()
    {
        if (m_fd >= 0) ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return m_fd; }
    // Closes now; returns 0 or an errno value.
    int Close()
    {
        const int fd = std::exchange(m_fd, -1);
        if (fd < 0) return 0;
        // On Linux the descriptor is gone even when close reports EINTR.
        return ::close(fd) == 0 || errno == EINTR ? 0 : errno;
    }

private:
    int m_fd;
};

} // namespace engine
