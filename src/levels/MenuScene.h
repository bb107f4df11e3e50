#pragma once
// Builds the main menu scene: title screen, level map of every theme (paged), the shop of birds,
// hats and advert birds, the options, and the sound table that the whole game keeps.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/math/Vec.h"

namespace levels {

struct CatalogueEntry {
    std::string name;   // the key: template name and store key part
    int price = 0;
    std::string title;  // the name the shop shows (the key when the catalogue gives none)
};

struct Catalogue {
    std::vector<CatalogueEntry> birds, hats;
    std::vector<CatalogueEntry> advertBirds;  // no price: earned through the advert offer
};

/// Reads assets/resources/catalogue.json; false with a message on a malformed file.
bool readCatalogue(const std::string& assetsDir, Catalogue& out, std::string& error);
/// The same from the file's text; `path` names it in the messages.
bool parseCatalogue(const std::string& text, const std::string& path, Catalogue& out, std::string& error);

/// The main menu scene document. `assetsDir` gives the templates whose pictures the shop shows.
nlohmann::ordered_json buildMenuScene(const Catalogue& catalogue, const std::vector<std::string>& themeTitles,
                                      const std::string& assetsDir);

/// The level map's button, one template instanced for each of the 300 levels
/// (assets/resources/Menu/LevelButton.json).
nlohmann::ordered_json buildLevelButtonTemplate();
extern const char* const kLevelButtonTemplate;

/// A user-interface picture made from a resource template's sprites (the bird or hat as it
/// looks in play), at most `scale` reference pixels per picture pixel: the whole figure, centred
/// in a rectangle of `box` reference pixels at `at` and shrunk to fit inside it.
nlohmann::ordered_json templatePreview(const std::string& assetsDir, const std::string& path, const std::string& name,
                                       float scale, platform::Vec2 box = {120, 120}, platform::Vec2 at = {0, 20});
/// The same picture made from a scene object as a builder makes it (its sprites and its children's).
nlohmann::ordered_json objectPreview(const nlohmann::ordered_json& object, const std::string& name, float scale,
                                     platform::Vec2 box = {120, 120}, platform::Vec2 at = {0, 20});

}  // namespace levels
