/*
 * Reads a script line by line, splits each line into words, looks the leading words up in a table
 * of handlers and calls the match with the remaining words. The constructor fills that table with
 * the built-in commands through the same method other services use for theirs. Handlers act on the
 * runtime held by reference and write results to the output stream, so both must outlive the
 * runner. Failures travel upward as false plus a message: the handler words it, and the loop over
 * the stream adds script name and line number.
 */
#include "platform/host/ScriptRunner.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <istream>
#include <ostream>

#include "platform/services/Runtime.h"
#include "platform/math/Numbers.h"
#include "platform/services/Analytics.h"
#include "platform/services/Log.h"
#include "platform/store/Preferences.h"
#include "platform/ui/Ui.h"

namespace platform {

// Quotes group words only when they open one: `a "b c"` gives a and b c, while `x"b c"` splits at
// the space. Likewise "#" starts a comment only where a word would start, so `a#b` stays whole. An
// empty pair of quotes yields an empty word.
std::vector<std::string> ScriptRunner::splitWords(const std::string& line, std::string& error) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        // Counting the carriage return as a blank keeps it out of the last word when a script has
        // CRLF line ends.
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        if (line[i] == '#') break;
        std::string w;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                // A backslash makes the next character literal, which is how a quote gets into a
                // text; there are no control escapes, so \n gives just n.
                if (c == '\\' && i < line.size()) {
                    w += line[i++];
                } else if (c == '"') {
                    closed = true;
                    break;
                } else {
                    w += c;
                }
            }
            if (!closed) {
                error = "a quoted text is not closed";
                return {};
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') w += line[i++];
        }
        words.push_back(w);
    }
    return words;
}

namespace {
// One JSON line of what a run holds. Stored texts and the log lines quoting them may carry bytes
// that are not UTF-8 (a damaged store): they print as U+FFFD instead of ending the run.
std::string printable(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

// The whole text has to be a number: strtod stops at the first character it can't use, so "2x"
// fails the end check. isfinite turns away "inf", "nan" and overflowing values.
bool parseNumber(const std::string& s, double& v) {
    char* end = nullptr;
    v = std::strtod(s.c_str(), &end);
    return end && *end == '\0' && !s.empty() && std::isfinite(v);
}
}  // namespace

ScriptRunner::ScriptRunner(Runtime& rt, std::ostream& out) : rt_(rt), out_(out) {
    addCommand("prefs", [this](const std::vector<std::string>& a, std::string& err) {
        if (a.size() == 1 && a[0] == "clear") {
            rt_.prefs().clear();
            return true;
        }
        if (a.size() == 3 && a[0] == "int") {
            auto v = parseInt(a[2]);
            // The comma operator stores the message first and then returns false; the other
            // handlers use the same form.
            if (!v) return err = "prefs int: \"" + a[2] + "\" is not an integer", false;
            rt_.prefs().setInt(a[1], *v);
            return true;
        }
        if (a.size() == 3 && a[0] == "text") {
            rt_.prefs().setString(a[1], a[2]);
            return true;
        }
        err = "expected: prefs clear | prefs int KEY N | prefs text KEY \"TEXT\"";
        return false;
    });
    addCommand("scene", [this](const std::vector<std::string>& a, std::string& err) {
        if (a.size() != 1) return err = "expected: scene NAME", false;
        return rt_.loadSceneNow(a[0], err);
    });
    addCommand("scenefile", [this](const std::vector<std::string>& a, std::string& err) {
        if (a.size() != 1) return err = "expected: scenefile PATH", false;
        return rt_.loadSceneFile(a[0], err);
    });
    addCommand("frames", [this](const std::vector<std::string>& a, std::string& err) {
        std::optional<int> n = a.size() == 1 ? parseInt(a[0]) : std::nullopt;
        if (!n || *n < 0 || *n > kMaxFrames)
            return err = "expected: frames N (a whole number of frames, 0 to " + std::to_string(kMaxFrames) + ")",
                   false;
        frames(*n);
        return true;
    });
    addCommand("seconds", [this](const std::vector<std::string>& a, std::string& err) {
        constexpr double kMaxSeconds = double(kMaxFrames) / 60.0;
        double s;
        // The order matters: s has no value until parseNumber has run, so the range tests must
        // come after it.
        if (a.size() != 1 || !parseNumber(a[0], s) || s < 0 || s > kMaxSeconds)
            return err = "expected: seconds S (0 to " + std::to_string(int(kMaxSeconds)) + " seconds)", false;
        // Part of a frame counts as a whole one: 0.51 s is 30.6 frames and runs 31. The small
        // subtraction keeps a product that lands a hair above a whole number from adding a frame.
        frames(int(std::ceil(s * 60.0 - 1e-9)));
        return true;
    });
    addCommand("press", [this](const std::vector<std::string>& a, std::string& err) {
        if (a.size() != 1) return err = "expected: press NAME", false;
        SceneObject* o = find(a[0]);
        if (!o) return err = "press: no object named \"" + a[0] + "\"", false;
        ui().press(*o);
        return true;
    });
    addCommand("dump", [this](const std::vector<std::string>& a, std::string& err) {
        if (a.size() != 1) return err = "expected: dump NAME | dump prefs | dump log | dump analytics", false;
        // These three words win over objects of the same name; an object called log is still
        // reachable by a path such as Panel/log.
        if (a[0] == "prefs") {
            out_ << printable(rt_.prefs().dump()) << "\n";
        } else if (a[0] == "log") {
            out_ << printable(Json(rt_.log().lines())) << "\n";
        } else if (a[0] == "analytics") {
            out_ << printable(Json(rt_.analytics().records())) << "\n";
        } else {
            SceneObject* o = find(a[0]);
            if (!o) return err = "dump: no object named \"" + a[0] + "\"", false;
            out_ << dumpObject(*o) << "\n";
        }
        out_.flush();
        return true;
    });
    addCommand("echo", [this](const std::vector<std::string>& a, std::string&) {
        for (size_t i = 0; i < a.size(); ++i) out_ << (i ? " " : "") << a[i];
        out_ << "\n";
        return true;
    });
}

// Adding a name that is already present replaces the earlier handler.
void ScriptRunner::addCommand(const std::string& name, Command command) { commands_[name] = std::move(command); }

// No upper limit is checked here; the frames and seconds handlers check theirs before calling.
void ScriptRunner::frames(int n) {
    for (int i = 0; i < n; ++i) rt_.frame(kFrameSeconds);
}

bool ScriptRunner::runLine(const std::string& line, std::string& error) {
    std::vector<std::string> words = splitWords(line, error);
    // An empty word list can mean a blank line or a failed split, and only the message tells them
    // apart. The caller must therefore pass in an empty `error`, as run does with a new string for
    // each line.
    if (!error.empty()) return false;
    if (words.empty()) return true;
    // A command named by two words goes before the one named by its first word.
    size_t nameWords = 1;
    auto it = commands_.end();
    // With commands "a" and "a b" present, `a b c` runs "a b" with the argument c, while `a c`
    // falls back to "a" with the same argument.
    if (words.size() >= 2 && (it = commands_.find(words[0] + " " + words[1])) != commands_.end()) nameWords = 2;
    if (it == commands_.end()) it = commands_.find(words[0]);
    if (it == commands_.end()) {
        std::string known;
        for (auto& [k, v] : commands_) known += (known.empty() ? "" : ", ") + k;
        error = "unknown command \"" + words[0] + "\" (commands: " + known + ")";
        return false;
    }
    std::vector<std::string> args(words.begin() + long(nameWords), words.end());
    return it->second(args, error);
}

bool ScriptRunner::run(std::istream& in, const std::string& scriptName, std::string& error) {
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::string err;
        if (!runLine(line, err)) {
            error = scriptName + ":" + std::to_string(number) + ": " + err;
            return false;
        }
    }
    rt_.analytics().flush();
    // getline ends the loop both at the end of the stream and on a read failure; only bad() marks
    // the latter. The failing line was never counted, hence the + 1.
    if (in.bad()) {
        error = scriptName + ":" + std::to_string(number + 1) + ": the script cannot be read further";
        return false;
    }
    return true;
}

bool ScriptRunner::openScriptFile(const std::string& path, std::ifstream& in, std::string& error) {
    std::error_code ec;
    // Some systems let a folder be opened as a stream and fail only on reading, so it is ruled out
    // first. If this query itself fails, the open below reports the reason.
    if (std::filesystem::is_directory(path, ec)) {
        error = path + ": is a folder, not a script";
        return false;
    }
    in.open(path);
    if (!in) {
        error = path + ": cannot read the script (" + std::strerror(errno) + ")";
        return false;
    }
    return true;
}

void ScriptRunner::print(const std::string& line) {
    out_ << line << "\n";
    out_.flush();
}

SceneObject* ScriptRunner::find(const std::string& path) const {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t slash = path.find('/', start);
        parts.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    SceneObject* firstAny = nullptr;
    for (SceneObject* o : rt_.scene().allNamed(parts.back())) {
        bool match = true;
        SceneObject* a = o;
        // Walks from the parent upward, comparing names right to left: Panel/Close matches
        // Root/Panel/Close but not Panel/Box/Close. A single name has no ancestors to compare, so
        // the loop is skipped.
        for (size_t i = parts.size() - 1; i-- > 0;) {
            a = a->parent();
            if (!a || a->name() != parts[i]) {
                match = false;
                break;
            }
        }
        if (!match) continue;
        if (o->activeInTree()) return o;
        // An inactive match is only remembered, since an active one may still follow.
        if (!firstAny) firstAny = o;
    }
    return firstAny;
}

std::string ScriptRunner::dumpObject(const SceneObject& o) const {
    Json j;
    j["name"] = o.name();
    j["tag"] = o.tag();
    j["activeSelf"] = o.activeSelf();
    j["activeInTree"] = o.activeInTree();
    Vec3 p = o.position();
    j["position"] = {p.x, p.y, p.z};
    Vec3 e = o.eulerAngles();
    j["rotation"] = {e.x, e.y, e.z};
    Vec3 s = o.localScale();
    j["scale"] = {s.x, s.y, s.z};
    // Starting from an explicit array makes an object without children print [] rather than null.
    Json kids = Json::array();
    for (size_t i = 0; i < o.childCount(); ++i)
        if (SceneObject* c = o.child(i)) kids.push_back(c->name());
    j["children"] = kids;
    Json comps = Json::array();
    for (auto& c : o.components()) {
        Json cj;
        cj["type"] = c->type().name;
        // The field writers take an untyped pointer, so it must come from the same type record as
        // the fields themselves.
        const void* owner = c->type().toOwner(*c);
        for (auto& f : c->type().fields) cj[f.name] = f.write(owner);
        comps.push_back(cj);
    }
    j["components"] = comps;
    return printable(j);
}

}  // namespace platform
