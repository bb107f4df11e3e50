#pragma once
// Writing a file whole: the bytes go to a temporary file beside it, are flushed to the disk,
// read back and compared (and checked by the caller, if it asks), and only then renamed over
// the old file. A kill, a full disk or a refused check at any moment leaves the old file as it
// was or the new one complete, never a file cut short.
#include <functional>
#include <string>
#include <string_view>

namespace platform {

/// Inspects the finished temporary file at `tempPath` before it replaces the old one; false,
/// with `error` set, refuses it.
using WrittenFileCheck = std::function<bool(const std::string& tempPath, std::string& error)>;

/// Writes `bytes` to `path` whole (see above). False, with `error` naming `path` and what went
/// wrong, when any step failed; the old file is then untouched and no temporary file is left.
bool writeWholeFile(const std::string& path, std::string_view bytes, std::string& error,
                    const WrittenFileCheck& check = {});

}  // namespace platform
