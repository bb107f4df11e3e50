#include "levels/Parallel.h"

#include <poll.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace levels {

/// Runs `work(i)` for i in [0, n) over `jobs` processes; each result is one line of text. Each
/// worker takes the next item not yet taken (a counter the processes share), so one slow item
/// (a level of many sticks) does not leave the other workers idle at the end.
std::vector<std::string> inParallel(int n, int jobs, const std::function<std::string(int)>& work,
                                    const std::function<void(int done, int total)>& progress) {
    std::vector<std::string> results(static_cast<size_t>(n));
    jobs = std::max(1, std::min(jobs, n));
    void* shared = mmap(nullptr, sizeof(int), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    int* next = shared == MAP_FAILED ? nullptr : static_cast<int*>(shared);
    if (next) *next = 0;
    std::vector<int> fds;
    std::vector<pid_t> pids;
    for (int j = 0; j < jobs; ++j) {
        int p[2];
        if (pipe(p) != 0) return results;
        pid_t pid = fork();
        if (pid == 0) {
            close(p[0]);
            FILE* out = fdopen(p[1], "w");
            // Without the shared counter, every jobs-th item from this worker's own.
            for (int i = next ? __atomic_fetch_add(next, 1, __ATOMIC_SEQ_CST) : j; i < n;
                 i = next ? __atomic_fetch_add(next, 1, __ATOMIC_SEQ_CST) : i + jobs) {
                std::string line = work(i);
                std::fprintf(out, "%d\t%s\n", i, line.c_str());
                std::fflush(out);
            }
            std::fclose(out);
            _exit(0);
        }
        close(p[1]);
        fds.push_back(p[0]);
        pids.push_back(pid);
    }
    // Read whichever worker has finished something (a worker whose pipe filled while another was
    // being waited on would stop working).
    int done = 0;
    std::vector<std::string> pending(fds.size());
    std::vector<pollfd> watch;
    for (int fd : fds) watch.push_back({fd, POLLIN, 0});
    size_t openCount = fds.size();
    char chunk[65536];
    while (openCount > 0) {
        if (poll(watch.data(), watch.size(), -1) < 0) continue;
        for (size_t k = 0; k < watch.size(); ++k) {
            if (watch[k].fd < 0 || !(watch[k].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            ssize_t got = read(watch[k].fd, chunk, sizeof chunk);
            if (got <= 0) {
                close(watch[k].fd);
                watch[k].fd = -1;
                --openCount;
                continue;
            }
            pending[k].append(chunk, size_t(got));
            for (size_t eol; (eol = pending[k].find('\n')) != std::string::npos;) {
                std::string line = pending[k].substr(0, eol);
                pending[k].erase(0, eol + 1);
                size_t tab = line.find('\t');
                int i = std::stoi(line.substr(0, tab));
                results[size_t(i)] = line.substr(tab + 1);
                if (progress) progress(++done, n);
            }
        }
    }
    for (pid_t p : pids) waitpid(p, nullptr, 0);
    if (next) munmap(shared, sizeof(int));
    return results;
}

void progressBar(int done, int total) {
    // Drawn in place on a terminal only: into a pipe or a file it would be one line per step.
    static const bool terminal = isatty(fileno(stderr)) != 0;
    if (!terminal) return;
    int width = 30;
    int filled = total ? done * width / total : width;
    std::fprintf(stderr, "\r[%s%s] %d/%d", std::string(size_t(filled), '#').c_str(),
                 std::string(size_t(width - filled), '.').c_str(), done, total);
    if (done == total) std::fprintf(stderr, "\n");
}

}  // namespace levels
