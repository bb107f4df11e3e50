#include "platform/scene/JsonText.h"

namespace platform {

std::string lineColumnOf(const std::string& text, size_t byte) {
    size_t line = 1, col = 1;
    for (size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            col = 1;
        } else {
            ++col;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(col);
}

size_t tooDeepAt(const std::string& text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::string::npos;
}

std::string jsonErrorMessage(const std::string& text, const nlohmann::json::exception& e) {
    // The library's messages start with "[json.exception.KIND.N] " and, for parse errors, the
    // place in its own words: keep only what was wrong.
    std::string msg = e.what();
    auto pos = msg.find("]: ");
    if (pos == std::string::npos) pos = msg.find("] ");
    std::string what = pos == std::string::npos ? msg : msg.substr(msg[pos + 1] == ':' ? pos + 3 : pos + 2);
    if (auto* pe = dynamic_cast<const nlohmann::json::parse_error*>(&e))
        return lineColumnOf(text, pe->byte == 0 ? 0 : pe->byte - 1) + ": not valid JSON: " + what;
    // A number too large for a double ("number overflow parsing '1e400'"): find it in the text.
    size_t q1 = what.find('\''), q2 = what.rfind('\'');
    if (q1 != std::string::npos && q2 > q1) {
        size_t at = text.find(what.substr(q1 + 1, q2 - q1 - 1));
        if (at != std::string::npos)
            return lineColumnOf(text, at) + ": " + what + " (a number must fit a double)";
    }
    return "not valid JSON: " + what;
}

}  // namespace platform
