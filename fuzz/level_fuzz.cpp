// Level files: any bytes are refused by the reader or the level checks, or become a theme scene
// that loads and plays a few frames; nothing crashes.
#include <cstdint>
#include <string>

#include "FuzzWorld.h"
#include "levels/LevelCheck.h"
#include "levels/LevelDesc.h"
#include "levels/ThemeScene.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::World world(PERCH_ASSETS_DIR);
    world.reset();
    std::string text(reinterpret_cast<const char*>(data), size);
    levels::ThemeDesc theme;
    std::string error;
    if (!levels::parseTheme(text, "fuzz.json", theme, error)) return 0;
    if (!levels::checkTheme(theme, theme.index, "fuzz.json", error)) return 0;
    levels::SceneOptions options;
    options.minimal = true;
    options.assetsDir = PERCH_ASSETS_DIR;
    platform::Json scene = platform::Json::parse(levels::buildThemeScene(theme, options).dump());
    if (!world.rt->loadSceneDocument(scene, "Theme01", 1, error)) {
        // A checked level file must always build a scene that loads.
        __builtin_trap();
    }
    world.frames(3);
    return 0;
}
