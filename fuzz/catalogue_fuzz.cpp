// The shop's catalogue and a theme's palette: any bytes are refused with a message, or become a
// main menu (a small one is loaded and played a few frames) and a board frame; nothing crashes.
// The input is a catalogue file; its "palette" member, if any, is read as a theme's palette.
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzWorld.h"
#include "levels/Generator.h"
#include "levels/LevelDesc.h"
#include "levels/MenuScene.h"
#include "levels/Pieces.h"
#include "levels/SceneText.h"
#include "progress/Numbering.h"

namespace {

// Bigger menus are built but not loaded: loading is the slow part, and size is not the point.
constexpr size_t kMostEntriesLoaded = 40;

void palette(const std::string& text) {
    platform::Json j = platform::Json::parse(text, nullptr, false);
    if (!j.is_object() || !j.contains("palette")) return;
    const std::string theme = "{\"theme\": 1, \"title\": \"Fuzz\", \"palette\": " + j["palette"].dump() + ", \"levels\": []}";
    levels::ThemeDesc desc;
    std::string error;
    if (levels::parseTheme(theme, "fuzz.json", desc, error)) (void)levels::pieces::boardFrame(desc.palette).dump();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::World world(PERCH_ASSETS_DIR);
    static const std::vector<std::string> titles = [] {
        std::vector<std::string> t;
        for (int b = 1; b <= progress::kThemeCount; ++b) t.push_back(levels::themeShell(b).title);
        return t;
    }();
    const std::string text(reinterpret_cast<const char*>(data), size);
    palette(text);
    levels::Catalogue catalogue;
    std::string error;
    if (!levels::parseCatalogue(text, "catalogue.json", catalogue, error)) return 0;
    const std::string scene = levels::sceneText(levels::buildMenuScene(catalogue, titles, PERCH_ASSETS_DIR));
    if (catalogue.birds.size() + catalogue.hats.size() + catalogue.advertBirds.size() > kMostEntriesLoaded) return 0;
    world.reset();
    platform::Json doc = platform::Json::parse(scene, nullptr, false);
    if (doc.is_discarded()) __builtin_trap();  // the builder writes JSON, always
    if (world.rt->loadSceneDocument(doc, "MainMenu", 0, error)) world.frames(3);
    return 0;
}
