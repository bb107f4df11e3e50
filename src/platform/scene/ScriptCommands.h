#pragma once
// The part of the script runner that runtime services add their commands through (pointer input,
// screenshots, adverts), so they need not see the host layer that runs scripts.
#include <functional>
#include <string>
#include <vector>

namespace platform {

class SceneObject;

/// A coordinate or size word of a script: a finite number within ±1,000,000. Points far beyond
/// any screen or board are refused: they would overflow on the way to pixels.
bool parseScriptCoordinate(const std::string& word, float& out);

class ScriptCommands {
public:
    virtual ~ScriptCommands() = default;

    /// A command: receives the words after its name (quoted texts unquoted).
    using Command = std::function<bool(const std::vector<std::string>& args, std::string& error)>;
    /// Adds a command under its name; a name of two words is tried before the
    /// command named by its first word.
    virtual void addCommand(const std::string& name, Command command) = 0;
    /// Runs n frames of exactly 1/60 s.
    virtual void frames(int n) = 0;
    /// Finds an object by name or by a "/"-separated path matching the end of its ancestry;
    /// the first active match, else the first match; nullptr when none.
    virtual SceneObject* find(const std::string& nameOrPath) const = 0;
    /// Prints one line of output (a dump).
    virtual void print(const std::string& line) = 0;
};

}  // namespace platform
