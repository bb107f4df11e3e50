/*
 * Replaces a file through a temporary copy in the same folder. The bytes are written and flushed,
 * read back through the copy's path and compared, then offered to the caller's check, and only
 * after that renamed over the target. Once the copy exists, a failed step leaves through one exit
 * that removes it, so the order of the steps is what protects the old file.
 */
#include "platform/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace platform {

namespace {

namespace fs = std::filesystem;

// A write may accept only part of the bytes, so the view shrinks by the accepted count until it is
// empty. On false, errno holds the reason for the caller's message.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A zero return sets no errno, so one is supplied here.
            if (n == 0) errno = EIO;
            return false;
        }
        bytes.remove_prefix(size_t(n));
    }
    return true;
}

bool readsBackAs(const std::string& path, std::string_view bytes) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    std::string back;
    char buffer[65536];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR))
        if (n > 0) back.append(buffer, size_t(n));
    ::close(fd);
    // The loop also ends on a read error, with n at -1; only a true end of file with equal bytes
    // passes.
    return n == 0 && back == bytes;
}

// The file's folder is synced too, so the rename itself survives a power cut.
void syncFolder(const fs::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool writeWholeFile(const std::string& path, std::string_view bytes, std::string& error,
                    const WrittenFileCheck& check) {
    const fs::path target(path);
    // For save/store.dat the template is save/.store.dat.XXXXXX. Staying in the target's folder
    // keeps both names on one file system, which the rename needs.
    std::string name = ".";
    name += target.filename().string();
    name += ".XXXXXX";
    std::string temp = (target.parent_path() / name).string();
    int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        error = path + ": cannot write a new copy beside it: " + std::strerror(errno);
        return false;
    }
    auto fail = [&](const std::string& what) {
        error = path + ": " + what + "; the old file is left as it was";
        std::remove(temp.c_str());
        return false;
    };
    const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    // Saved before close, which may overwrite errno.
    const int writeErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) return fail(std::string("cannot write it: ") + std::strerror(written ? errno : writeErrno));
    if (!readsBackAs(temp, bytes)) return fail("the copy written does not read back as written");
    std::string refused;
    if (check && !check(temp, refused)) return fail("the copy written is refused: " + refused);
    // mkstemp makes the copy private; the file takes the usual permissions of a new file.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(temp.c_str(), 0666 & ~mask);
    std::error_code ec;
    fs::rename(temp, target, ec);
    if (ec) return fail("cannot put the new copy in its place: " + ec.message());
    syncFolder(target.parent_path());
    return true;
}

}  // namespace platform
