// Runs a piece of a test in a child process, for what may block or run away:
// a reader that waits on a named pipe for ever, or reads /dev/zero without
// end, fails its case instead of hanging or exhausting the machine.
#pragma once

#include <csignal>
#include <cstdio>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace osk::test {

// What became of the child: its exit status, or -1 when a signal ended it
// (the alarm of `watchdogSeconds` when it blocked).
inline int runInChild(const std::function<int()>& body, unsigned watchdogSeconds = 20) {
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::alarm(watchdogSeconds);
#if !defined(__SANITIZE_ADDRESS__)
        // A reader that runs away on an endless device stops at a few GiB
        // (AddressSanitizer reserves more address space than this; there the
        // alarm alone guards).
        const rlimit memory{rlim_t{4} << 30, rlim_t{4} << 30};
        ::setrlimit(RLIMIT_AS, &memory);
#endif
        int status = 2;
        try {
            status = body();
        } catch (...) {
            status = 3;
        }
        std::fflush(nullptr);
        ::_exit(status);
    }
    int raw = 0;
    if (pid < 0 || ::waitpid(pid, &raw, 0) != pid) return -1;
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

} // namespace osk::test
