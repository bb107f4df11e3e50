/*
 * Holds the ordered list of scene paths and translates between build indexes, paths and names.
 * Loading checks the entire list in a local vector before replacing the member, so a failed load
 * leaves the earlier order in place. Names are not stored but derived from the paths at each
 * lookup.
 */
#include "platform/scene/BuildOrder.h"

#include "platform/scene/SceneFile.h"

namespace platform {

bool BuildOrder::load(const std::string& assetsDir, std::string& error) {
    std::string path = assetsDir + "/scenes/build.json";
    Json doc;
    if (!readJsonFile(path, doc, error)) return false;
    if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
        error = path + ": /scenes: expected a list of scene file paths";
        return false;
    }
    std::vector<std::string> paths;
    for (size_t i = 0; i < doc["scenes"].size(); ++i) {
        const Json& p = doc["scenes"][i];
        if (!p.is_string()) {
            error = path + ": /scenes/" + std::to_string(i) + ": expected a path (text)";
            return false;
        }
        paths.push_back(p.get<std::string>());
    }
    paths_ = std::move(paths);
    return true;
}

std::string BuildOrder::pathOf(int i) const { return i >= 0 && i < count() ? paths_[size_t(i)] : std::string(); }

std::string BuildOrder::nameFromPath(const std::string& path) {
    size_t slash = path.find_last_of('/');
    // Cutting the folders off first keeps a dot in a folder name from counting: "a.b/Level.2.json"
    // gives "Level.2", and "a.b/Intro" gives "Intro".
    std::string tail = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = tail.find_last_of('.');
    return dot == std::string::npos ? tail : tail.substr(0, dot);
}

std::string BuildOrder::nameOf(int i) const { return nameFromPath(pathOf(i)); }

int BuildOrder::indexOf(const std::string& name) const {
    // If two paths share a name, the lowest index wins.
    for (int i = 0; i < count(); ++i)
        if (nameOf(i) == name) return i;
    return -1;
}

}  // namespace platform
