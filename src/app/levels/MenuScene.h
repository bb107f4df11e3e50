#pragma once
// Builds the main menu scene: title screen, level map of every theme (paged), the shop of birds,
// hats and advert birds, the options, and the sound table that the whole game keeps.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace levels {

struct CatalogueEntry {
    std::string name;
    int price = 0;
};

struct Catalogue {
    std::vector<CatalogueEntry> birds, hats;
    std::vector<std::string> advertBirds;
};

/// Reads assets/resources/catalogue.json; false with a message on a malformed file.
bool readCatalogue(const std::string& assetsDir, Catalogue& out, std::string& error);

/// The main menu scene document. `assetsDir` gives the templates whose pictures the shop shows.
nlohmann::ordered_json buildMenuScene(const Catalogue& catalogue, const std::vector<std::string>& themeTitles,
                                      const std::string& assetsDir);

/// The level map's button, one template instanced for each of the 300 levels
/// (assets/resources/Menu/LevelButton.json).
nlohmann::ordered_json buildLevelButtonTemplate();
extern const char* const kLevelButtonTemplate;

/// A user-interface picture made from a resource template's sprites (the bird or hat as it
/// looks in play), `scale` reference pixels per picture pixel.
nlohmann::ordered_json templatePreview(const std::string& assetsDir, const std::string& path, const std::string& name,
                                       float scale);

}  // namespace levels
