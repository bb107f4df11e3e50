#pragma once
// Files the game keeps in its save folder (the store, the log, the analytics records) are used
// only when they are plain files of the folder: a link is never followed out of it, and a FIFO,
// a device or a folder in a file's place is never opened (an open of a FIFO blocks for ever).
#include <cstdint>
#include <string>

namespace platform {

/// Why the file at `path` must not be used, or empty text when it is absent or a plain file.
/// Looks at the name itself, not at what a link points to.
std::string unusableSaveFile(const std::string& path);

/// Opens `path` for reading and appending (creating it), never through a link and never blocking; -1, with
/// `problem` set, when it cannot be or is not a plain file.
int openSaveFileForAppend(const std::string& path, std::string& problem);

/// Past `bytes`, the file at `path` is kept as `path`.old (replacing an older one) and a new one
/// is started; nothing happens to a file that is not plain.
void rotateSaveFile(const std::string& path, std::uintmax_t bytes);

}  // namespace platform
