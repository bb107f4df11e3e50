#pragma once
// One game per save folder: an exclusive advisory lock (flock) on "perch.lock" in the folder,
// taken before anything in the folder is read or written. The system drops it when the process
// ends in any way, so a kill never leaves it held. A second copy on the same folder learns that
// it is not alone and must leave the folder untouched.
#include <string>

namespace platform {

class SaveLock {
public:
    enum class State {
        Held,       ///< this process alone has the folder
        Taken,      ///< another process holds the lock: write nothing in the folder
        Unlockable, ///< no lock file can be had (read-only folder, an odd file in its place)
    };

    /// Tries once, without waiting, to take the lock of `folder`; `problem` says why when the
    /// state is Unlockable.
    static SaveLock take(const std::string& folder);
    SaveLock() = default;
    ~SaveLock();
    SaveLock(SaveLock&& other) noexcept;
    SaveLock& operator=(SaveLock&& other) noexcept;
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    State state() const { return state_; }
    const std::string& problem() const { return problem_; }
    /// The lock file's name inside a save folder.
    static constexpr const char* kFileName = "perch.lock";

private:
    int fd_ = -1;
    State state_ = State::Unlockable;
    std::string problem_;
};

/// What a second copy says, in its window and on its terminal.
inline constexpr const char* kSavesInUseMessage = "Perch is already running with these saves";

}  // namespace platform
