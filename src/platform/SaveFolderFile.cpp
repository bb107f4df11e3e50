/*
 * Checks that a save path is a plain file before it is opened for appending or rotated by size.
 * The look goes by path with lstat, so a link is judged itself and not its target; opening then
 * checks the descriptor again.
 */
#include "platform/SaveFolderFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform {

namespace {

std::string kindOf(mode_t mode) {
    if (S_ISLNK(mode)) return "a symbolic link (it is not followed out of the save folder)";
    if (S_ISFIFO(mode)) return "a FIFO, not a file";
    if (S_ISDIR(mode)) return "a folder, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device, not a file";
    if (S_ISSOCK(mode)) return "a socket, not a file";
    return "not a plain file";
}

}  // namespace

// An empty result means a regular file or a failed lstat, so a file yet to be created passes.
std::string unusableSaveFile(const std::string& path) {
    struct stat info{};
    if (::lstat(path.c_str(), &info) != 0) return {};  // absent (or unreadable: opening says why)
    if (S_ISREG(info.st_mode)) return {};
    return path + " is " + kindOf(info.st_mode);
}

int openSaveFileForAppend(const std::string& path, std::string& problem) {
    problem = unusableSaveFile(path);
    if (!problem.empty()) return -1;
    // O_NOFOLLOW refuses a link in the last path component, and O_NONBLOCK keeps a FIFO from
    // stalling the open; it is cleared once the file proves regular.
    int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0) {
        problem = "cannot open " + path + ": " + std::strerror(errno);
        return -1;
    }
    struct stat info{};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {  // swapped in since the look
        ::close(fd);
        problem = path + " is " + kindOf(info.st_mode);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// With bytes = 1000, a 1000-byte file stays and a 1001-byte one becomes .old, replacing the
// previous .old. A descriptor already open follows the renamed file, so rotate before opening.
void rotateSaveFile(const std::string& path, std::uintmax_t bytes) {
    struct stat info{};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || std::uintmax_t(info.st_size) <= bytes) return;
    const std::string old = path + ".old";
    struct stat oldInfo{};
    // A link or a FIFO named .old is not ours to replace.
    if (::lstat(old.c_str(), &oldInfo) == 0 && !S_ISREG(oldInfo.st_mode)) return;
    std::rename(path.c_str(), old.c_str());
}

}  // namespace platform
