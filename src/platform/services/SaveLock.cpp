/*
 * Takes a non-blocking exclusive flock on a file in the save folder and ties it to one object's
 * lifetime. take() opens the file, checks that it is a regular one and tries the lock; each early
 * return leaves the default state, Unlockable, with a problem text, except when the lock is held
 * elsewhere, which gives Taken. The descriptor is the lock, so exactly one object may own it, and
 * moves hand it over.
 */
#include "platform/services/SaveLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace platform {

SaveLock SaveLock::take(const std::string& folder) {
    SaveLock lock;
    const std::string path = (std::filesystem::path(folder) / kFileName).string();
    // Not through a link, never blocking on a FIFO put in its place, not inherited by children.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0) {
        lock.problem_ = path + ": " + std::strerror(errno);
        return lock;
    }
    struct stat info{};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        lock.problem_ = path + ": not a regular file";
        return lock;
    }
    int rc;
    do rc = flock(fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        // Saved first, because close() may overwrite errno.
        const int why = errno;
        ::close(fd);
        if (why == EWOULDBLOCK) {
            lock.state_ = State::Taken;
            return lock;
        }
        lock.problem_ = path + ": " + std::strerror(why);
        return lock;
    }
    lock.fd_ = fd;
    lock.state_ = State::Held;
    return lock;
}

SaveLock::~SaveLock() {
    if (fd_ >= 0) ::close(fd_);  // closing drops the lock
}

SaveLock::SaveLock(SaveLock&& other) noexcept
    : fd_(other.fd_), state_(other.state_), problem_(std::move(other.problem_)) {
    // Without this the moved-from object's destructor would close the descriptor and drop the lock
    // the new owner relies on.
    other.fd_ = -1;
    other.state_ = State::Unlockable;
}

SaveLock& SaveLock::operator=(SaveLock&& other) noexcept {
    if (this != &other) {
        // A lock already held here is released before the other one is taken over.
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.fd_;
        state_ = other.state_;
        problem_ = std::move(other.problem_);
        other.fd_ = -1;
        other.state_ = State::Unlockable;
    }
    return *this;
}

}  // namespace platform
