#pragma once
// Store tests that need a process of their own: one that dies without closing its store, one
// with a file size limit (a full disk), or one without root's power over file permissions (a
// read-only folder means nothing to root). The child reports back through a pipe.
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

namespace testing_support {

/// The user a child runs as when the tests run as root (Debian's "nobody").
inline constexpr uid_t kPlainUser = 65534;

struct ChildResult {
    bool exitedNormally = false;  // the child returned from its body and exited 0
    int signal = 0;               // the signal that ended it, if one did
    std::string out;              // what the body returned
};

/// Runs `body` in a forked child and waits for it. With `asPlainUser`, a child of root first
/// becomes kPlainUser, so file permissions bind it as they bind a player.
inline ChildResult runInChild(const std::function<std::string()>& body, bool asPlainUser = false) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return {};
    pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        if (asPlainUser && geteuid() == 0) {
            if (setgroups(0, nullptr) != 0 || setgid(kPlainUser) != 0 || setuid(kPlainUser) != 0) _exit(3);
        }
        std::string out = body();
        for (size_t done = 0; done < out.size();) {
            ssize_t n = write(pipeEnds[1], out.data() + done, out.size() - done);
            if (n <= 0) _exit(4);
            done += size_t(n);
        }
        _exit(0);  // no destructors, no atexit: like a game that just ends
    }
    close(pipeEnds[1]);
    ChildResult result;
    char buffer[4096];
    ssize_t n;
    while ((n = read(pipeEnds[0], buffer, sizeof buffer)) > 0) result.out.append(buffer, size_t(n));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    result.exitedNormally = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return result;
}

/// Hands `folder` and everything in it to kPlainUser when the tests run as root (so its
/// permission bits, not root's power, decide what a plain-user child may do).
inline void handToPlainUser(const std::string& folder) {
    if (geteuid() != 0) return;
    namespace fs = std::filesystem;
    if (chown(folder.c_str(), kPlainUser, kPlainUser) != 0) return;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (chown(entry.path().c_str(), kPlainUser, kPlainUser) != 0) return;
}

/// No file of this process may grow past `bytes` (0: no write at all succeeds), as on a full
/// disk; the signal such a write raises is ignored so the write fails with an error instead.
inline void limitFileSize(rlim_t bytes) {
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

/// Lifts the limit of limitFileSize again.
inline void unlimitFileSize() {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_FSIZE, &limit);
}

}  // namespace testing_support
