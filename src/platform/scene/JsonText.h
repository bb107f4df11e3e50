#pragma once
// Parsing the text of a content file: every way the text can be wrong becomes a message that
// names the file and the line, never an exception that escapes.
#include <nlohmann/json.hpp>
#include <string>

namespace platform {

/// Brackets may nest this deep in a content file: deeper documents are refused before they are
/// parsed, since copying or printing one recurses once per level.
constexpr int kMaxJsonDepth = 256;

/// "line L, column C" of a byte of `text`.
std::string lineColumnOf(const std::string& text, size_t byte);
/// The byte at which `text` first nests deeper than `maxDepth` (strings skipped), or npos.
size_t tooDeepAt(const std::string& text, int maxDepth);
/// The message for a parse that threw: where it went wrong and what was found.
std::string jsonErrorMessage(const std::string& text, const nlohmann::json::exception& e);

/// Parses `text` into `out`; false with "<file>: line L, column C: ..." when it is not valid
/// JSON, holds a number too large for a double, or nests deeper than kMaxJsonDepth.
template <class J> bool parseJsonText(const std::string& text, const std::string& file, J& out, std::string& error) {
    size_t deep = tooDeepAt(text, kMaxJsonDepth);
    if (deep != std::string::npos) {
        error = file + ": " + lineColumnOf(text, deep) + ": nested more than " + std::to_string(kMaxJsonDepth) +
                " levels deep";
        return false;
    }
    try {
        out = J::parse(text);
    } catch (const nlohmann::json::exception& e) {
        error = file + ": " + jsonErrorMessage(text, e);
        return false;
    }
    return true;
}

}  // namespace platform
