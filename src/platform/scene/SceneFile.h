#pragma once
// Scene and template files: JSON descriptions of object trees (format in docs/scene-format.md).
// A malformed or inconsistent file is refused with the file, the place (a JSON pointer) and what
// was expected; nothing of a refused file stays in the scene.
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/scene/Fields.h"
#include "platform/scene/Scene.h"

namespace platform {

struct LoadResult {
    bool ok = true;
    std::string error;  // "<file>: <place>: <what was expected>"
    std::vector<SceneObject*> roots;
};

/// Reads a JSON file; on failure returns false with a message naming the file and line.
bool readJsonFile(const std::string& path, Json& out, std::string& error);

/// Finds the JSON of a template by its resource path ("Birds/Default").
using TemplateSource = std::function<const Json*(const std::string& path, std::string& error)>;

/// Objects nest at most this deep, counting the objects of the templates they copy.
constexpr int kMaxObjectDepth = 64;
/// An object's position coordinates lie within ±kMaxPosition, its scale factors within ±kMaxScale.
constexpr double kMaxPosition = 100000;
constexpr double kMaxScale = 1000;

class SceneFileLoader {
public:
    SceneFileLoader(Scene& scene, TemplateSource templates = {}) : scene_(scene), templates_(std::move(templates)) {}
    /// Builds the objects of a parsed scene document ({"objects": [...]}) under `parent`.
    LoadResult build(const Json& doc, const std::string& file, SceneObject* parent = nullptr);
    /// Builds one template document ({"object": {...}}) under `parent`.
    LoadResult buildTemplate(const Json& doc, const std::string& file, SceneObject* parent);

private:
    struct PendingFields {
        Component* component;
        const Json* entry;
        std::string place;
    };
    bool buildObject(const Json& entry, const std::string& place, SceneObject* parent, int depth);
    /// Puts an entry's name, id, tag, placement, activity, components and children on `target`;
    /// `onTemplate`: a component entry of a type `target` already has sets that one's fields.
    bool applySettings(SceneObject& target, const Json& entry, const std::string& place, bool onTemplate, int depth);
    bool fail(const std::string& place, const std::string& what);

    Scene& scene_;
    TemplateSource templates_;
    std::string file_;
    std::string error_;
    std::unordered_map<std::string, ObjectId> ids_;
    std::vector<PendingFields> pending_;
    std::vector<SceneObject*> created_;
    std::vector<Json> templateDocs_;
    std::vector<std::string> chain_;  // the templates being built, outermost first
    int depthBase_ = 0;               // how deep the object that copies this template sits
    // A template instanced more than once in a file is read once: later instances are copies
    // of a pristine first one, kept under an inactive holder until the file is built.
    SceneObject* copyOfPrototype(const std::string& path, SceneObject* parent);
    void dropPrototypes();
    std::unordered_map<std::string, ObjectId> prototypes_;
    ObjectId prototypeHolder_;
};

}  // namespace platform
