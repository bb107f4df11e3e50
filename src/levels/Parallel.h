#pragma once
// Work spread over processes: the level tools play levels in several workers at once, each a
// process of its own (the game's runtime is one per process), and gather one line per item.
#include <functional>
#include <string>
#include <vector>

namespace levels {

/// Runs `work(i)` for i in [0, n) over `jobs` processes; each result is one line of text (no
/// newline in it). `progress` hears of each finished item.
std::vector<std::string> inParallel(int n, int jobs, const std::function<std::string(int)>& work,
                                    const std::function<void(int done, int total)>& progress);

/// A progress bar on standard error, drawn in place on a terminal only.
void progressBar(int done, int total);

}  // namespace levels
