#pragma once
// Writes a generated scene or template as text: one line per object (its own keys, compact),
// its children on the lines below it, one space further in. Diffs then show whole objects, and
// the file stays a fraction of the size of one indented key by key.
#include <nlohmann/json.hpp>
#include <string>

namespace levels {

/// `doc` is {"objects": [...]} or {"object": {...}}; any other document is written compact.
std::string sceneText(const nlohmann::ordered_json& doc);

}  // namespace levels
