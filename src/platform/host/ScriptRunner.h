#pragma once
// The script runner: drives a headless runtime from a text script, one command per line
// ("#" starts a comment). Frames are exactly 1/60 s. Dumps are JSON lines on the output stream.
// The command language is documented in docs/script-format.md.
#include <fstream>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "platform/scene/ScriptCommands.h"

namespace platform {

class Runtime;
class SceneObject;

class ScriptRunner : public ScriptCommands {
public:
    ScriptRunner(Runtime& runtime, std::ostream& out);

    /// Runs every line; stops at the first error, and at a stream that fails to read. Returns
    /// false with `error` naming the line.
    bool run(std::istream& in, const std::string& scriptName, std::string& error);
    /// Runs one line (without its number); false with a message on error.
    bool runLine(const std::string& line, std::string& error);

    /// Adds a command (other runtime services add theirs: pointer input, screenshots). A name of
    /// two words is a command of its own, tried before the command named by its first word.
    void addCommand(const std::string& name, Command command) override;

    /// Runs n frames of exactly 1/60 s.
    void frames(int n) override;
    /// Finds an object by name or by a "/"-separated path matching the end of its ancestry;
    /// the first active match, else the first match; nullptr when none.
    SceneObject* find(const std::string& nameOrPath) const override;
    void print(const std::string& line) override;
    /// One JSON line describing an object: placement, activity, children, component fields.
    std::string dumpObject(const SceneObject& o) const;

    static std::vector<std::string> splitWords(const std::string& line, std::string& error);
    /// Opens a script file to run: false, with `error` naming the file and why, for a folder, a
    /// missing file or one that cannot be read.
    static bool openScriptFile(const std::string& path, std::ifstream& in, std::string& error);
    static constexpr float kFrameSeconds = 1.0f / 60.0f;
    /// The most frames one `frames` or `seconds` command runs: over four and a half hours of
    /// play, far beyond any scripted scene, and safely inside an int.
    static constexpr int kMaxFrames = 1'000'000;

private:
    Runtime& rt_;
    std::ostream& out_;
    std::map<std::string, Command> commands_;
};

}  // namespace platform
