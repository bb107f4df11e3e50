#include "levels/Parallel.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace levels {

/// Runs `work(i)` for i in [0, n) over `jobs` processes; each result is one line of text.
std::vector<std::string> inParallel(int n, int jobs, const std::function<std::string(int)>& work,
                                    const std::function<void(int done, int total)>& progress) {
    std::vector<std::string> results(static_cast<size_t>(n));
    jobs = std::max(1, std::min(jobs, n));
    std::vector<int> fds;
    std::vector<pid_t> pids;
    for (int j = 0; j < jobs; ++j) {
        int p[2];
        if (pipe(p) != 0) return results;
        pid_t pid = fork();
        if (pid == 0) {
            close(p[0]);
            FILE* out = fdopen(p[1], "w");
            for (int i = j; i < n; i += jobs) {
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
    int done = 0;
    std::vector<FILE*> ins;
    for (int fd : fds) ins.push_back(fdopen(fd, "r"));
    // Read the workers in turn; each line is one finished item.
    std::vector<bool> open(ins.size(), true);
    size_t openCount = ins.size();
    char* buf = nullptr;
    size_t cap = 0;
    while (openCount > 0) {
        for (size_t k = 0; k < ins.size(); ++k) {
            if (!open[k]) continue;
            ssize_t len = getline(&buf, &cap, ins[k]);
            if (len <= 0) {
                open[k] = false;
                --openCount;
                continue;
            }
            std::string line(buf, size_t(len));
            if (!line.empty() && line.back() == '\n') line.pop_back();
            size_t tab = line.find('\t');
            int i = std::stoi(line.substr(0, tab));
            results[size_t(i)] = line.substr(tab + 1);
            if (progress) progress(++done, n);
        }
    }
    free(buf);
    for (FILE* f : ins) std::fclose(f);
    for (pid_t p : pids) waitpid(p, nullptr, 0);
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
