#pragma once

// A disk that fills up, without needing root to mount a small one: runs `body` in a child process
// whose files may not grow beyond `nMaxBytes`, and returns the child's exit status (100 when the
// limit could not be set, 200 when the child did not exit normally).

#include <csignal>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

template <class Body> int RunWithFileSizeLimit(rlim_t nMaxBytes, Body body)
{
    const pid_t child = ::fork();
    if (child == 0) {
        // Past the limit a write fails (EFBIG) instead of the signal ending the process.
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{nMaxBytes, nMaxBytes};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(100);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 200;
}

} // namespace testsupport
