#pragma once
// The build order: the scenes of the game by build index, read from assets/scenes/build.json
// ({"scenes": ["scenes/MainMenu.json", ...]} with paths relative to the assets folder).
#include <string>
#include <vector>

namespace platform {

class BuildOrder {
public:
    /// Reads the list; false with a message naming the file and place when it is malformed.
    bool load(const std::string& assetsDir, std::string& error);
    void setPaths(std::vector<std::string> paths) { paths_ = std::move(paths); }
    int count() const { return int(paths_.size()); }
    /// The path of a build index as listed (empty when out of range).
    std::string pathOf(int buildIndex) const;
    /// The name of the scene at a build index: the path's text after the last "/" and before the last ".".
    std::string nameOf(int buildIndex) const;
    /// The build index of a scene name, or -1.
    int indexOf(const std::string& name) const;
    static std::string nameFromPath(const std::string& path);

private:
    std::vector<std::string> paths_;
};

}  // namespace platform
