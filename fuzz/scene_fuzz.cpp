// Scene and template files: any bytes are either refused with a message or loaded and played for
// a few frames with the game's components and the physics world; nothing crashes, nothing
// reaches an engine assertion. The input is also offered as a template, to itself and to a scene
// that copies it.
#include <cstdint>
#include <string>

#include "FuzzWorld.h"
#include "platform/scene/JsonText.h"
#include "platform/scene/SceneFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::World world(PERCH_ASSETS_DIR);
    world.reset();
    std::string text(reinterpret_cast<const char*>(data), size);
    platform::Json doc;
    std::string error;
    if (!platform::parseJsonText(text, "fuzz.json", doc, error)) return 0;
    auto templates = [&](const std::string& path, std::string& e) -> const platform::Json* {
        if (path == "Fuzz/Self" && doc.is_object() && doc.contains("object")) return &doc;
        return world.rt->templateDocument(path, e);
    };
    if (world.rt->loadSceneDocument(doc, "Fuzz", -1, error)) world.frames(3);
    if (doc.is_object() && doc.contains("object")) {
        platform::SceneFileLoader loader(world.rt->scene(), templates);
        platform::LoadResult r = loader.buildTemplate(doc, "fuzz.json", nullptr);
        if (r.ok) world.frames(2);
    }
    return 0;
}
