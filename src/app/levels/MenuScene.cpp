/*
 * Builds the menu scene, the level button template and the previews of birds and hats as JSON, and
 * reads the shop's catalogue. Small helpers each make one object with a RectPosition and add
 * components to it, and buildMenuScene nests these objects into a title screen, a level map, a
 * shop and an options panel on one canvas. Objects refer to each other by id text, so an id and
 * the fields or bindings that name it must change together. Several objects are also found by
 * their position among their siblings or components, which makes the order of insertion part of
 * the format.
 */
#include "app/levels/MenuScene.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "app/levels/Art.h"
#include "progress/Numbering.h"

namespace levels {

using Json = nlohmann::ordered_json;

const char* const kLevelButtonTemplate = "Menu/LevelButton";

namespace {

// The RectPosition is component 0. Later code relies on this when it changes the position of a
// finished object, so other components must be added behind it. Each list must hold at least two
// numbers, as both are read without a check.
Json ui(const std::string& name, std::initializer_list<float> anchor, std::initializer_list<float> pos,
        std::initializer_list<float> size) {
    auto a = anchor.begin(), p = pos.begin(), s = size.begin();
    return {{"name", name},
            {"components", Json::array({{{"type", "RectPosition"},
                                         {"anchor", {a[0], a[1]}},
                                         {"anchoredPosition", {p[0], p[1]}},
                                         {"size", {s[0], s[1]}}}})}};
}

Json& add(Json& o, Json component) {
    o["components"].push_back(std::move(component));
    return o;
}

Json text(const std::string& name, std::initializer_list<float> anchor, std::initializer_list<float> pos,
          std::initializer_list<float> size, const std::string& value, float fontSize, const std::string& colour = "#ffffff",
          bool bold = true) {
    Json o = ui(name, anchor, pos, size);
    add(o, {{"type", "Text"}, {"text", value}, {"fontSize", fontSize}, {"colour", colour}, {"bold", bold}});
    return o;
}

// The outline is a shade of the fill colour. `blocks` is false for the shop's lock, which covers
// the whole entry and must leave the entry's own button reachable.
Json panel(Json o, const std::string& colour, float corner = 24, bool blocks = true) {
    add(o, {{"type", "Panel"}, {"colour", colour}, {"corner", corner}, {"outline", art::shade(colour, 0.65f)},
            {"outlineWidth", 4}, {"blocksPointer", blocks}});
    return o;
}

Json binding(const std::string& target, const std::string& op) { return {{"target", target}, {"operation", op}}; }

Json button(const std::string& name, std::initializer_list<float> anchor, std::initializer_list<float> pos,
            std::initializer_list<float> size, const std::string& label, Json bindings, const std::string& colour,
            float fontSize = 0) {
    // The panel comes first and the button after it, so the components are RectPosition, Panel and
    // Button in that order. The label is child 0, and callers may append more children.
    Json o = panel(ui(name, anchor, pos, size), colour, 26);
    add(o, {{"type", "Button"}, {"onPress", bindings}});
    float h = size.begin()[1];
    // A font size of 0 means 0.4 of the height: a button 100 high gets a label of size 40.
    o["children"] = Json::array({text("Label", {0.5f, 0.5f}, {0, 0}, {size.begin()[0], h}, label, fontSize > 0 ? fontSize : h * 0.4f)});
    return o;
}


Json image(const std::string& name, std::initializer_list<float> anchor, std::initializer_list<float> pos,
           std::initializer_list<float> size, const Json& picture) {
    Json o = ui(name, anchor, pos, size);
    add(o, {{"type", "Image"}, {"picture", picture}});
    return o;
}

// The returned pointer leads into `store`, so it is valid only while the caller keeps that object
// alive and unchanged. A file that is missing, a text that does not parse and a document without
// "object" all give null.
const Json* readTemplate(const std::string& assets, const std::string& path, Json& store) {
    std::ifstream in(assets + "/resources/" + path + ".json");
    if (!in) return nullptr;
    std::stringstream ss;
    ss << in.rdbuf();
    try {
        store = Json::parse(ss.str());
    } catch (...) {
        return nullptr;
    }
    return store.contains("object") ? &store["object"] : nullptr;
}

// Turns a tree of world objects into a flat list of images around one centre. Positions add up
// from parent to child; only positions are read, so a rotation or a scale in the template has no
// effect. `out` receives a parent's pictures before those of its children.
void collectPictures(const Json& o, float x, float y, float scale, Json& out, int depth) {
    float px = x, py = y;
    if (o.contains("position") && o["position"].is_array() && o["position"].size() >= 2) {
        // One world unit becomes 100 canvas units before scaling: an x of 0.4 at scale 1.25 moves
        // the part by 50.
        px += o["position"][0].get<float>() * 100 * scale;
        py += o["position"][1].get<float>() * 100 * scale;
    }
    if (o.contains("components"))
        for (auto& c : o["components"])
            if (c.value("type", "") == "Sprite" && c.contains("picture")) {
                const Json& pic = c["picture"];
                // A picture that gives neither a radius, a size nor points is shown 60 by 60.
                float w = 60, h = 60;
                if (pic.value("shape", "") == "circle") w = h = pic.value("radius", 30.f) * 2;
                else if (pic.contains("size")) w = pic["size"][0].get<float>(), h = pic["size"][1].get<float>();
                else if (pic.contains("points")) {
                    // A polygon has no size of its own, so the box around its points is used.
                    float minx = 1e9f, maxx = -1e9f, miny = 1e9f, maxy = -1e9f;
                    for (auto& p : pic["points"]) {
                        minx = std::min(minx, p[0].get<float>()), maxx = std::max(maxx, p[0].get<float>());
                        miny = std::min(miny, p[1].get<float>()), maxy = std::max(maxy, p[1].get<float>());
                    }
                    w = maxx - minx, h = maxy - miny;
                    // The picture's pivot puts its own origin at the object's point.
                    if (pic.contains("pivot")) {
                        // The image is placed by its centre, so it moves by the gap between the
                        // centre and the pivot. A pivot x of 0.25 on a width of 80 at scale 1.25
                        // gives 0.25 * 80 * 1.25 = 25; a pivot of 0.5 gives no shift.
                        px += (0.5f - pic["pivot"][0].get<float>()) * w * scale;
                        py += (0.5f - pic["pivot"][1].get<float>()) * h * scale;
                    }
                }
                // Only the rectangle is scaled; the picture's description is passed on unchanged.
                Json img = ui("Part", {0.5f, 0.5f}, {px, py}, {w * scale, h * scale});
                add(img, {{"type", "Image"}, {"picture", pic}});
                out.push_back(img);
            }
    // The root has depth 0, so pictures are taken down to three levels below it and anything
    // deeper is left out.
    if (depth < 3 && o.contains("children"))
        for (auto& k : o["children"]) collectPictures(k, px, py, scale, out, depth + 1);
}

/// A shop entry: child 0 the picture, child 1 the lock with the price label at its child 1.
Json shopEntry(const std::string& assets, const std::string& kind, const CatalogueEntry& e, int index, bool advert) {
    // Three entries to a row, filled from the left. Index 4 gives column 1 and row 1, which places
    // the entry at x = 0 and y = -150 - 230 = -380.
    int col = index % 3, row = index / 3;
    Json o = panel(ui(e.name, {0.5f, 1}, {(col - 1) * 215.f, -150.f - row * 230.f}, {195, 210}), "#fefae0", 22);
    // Advert birds are tested first, because they share the kind "Birds" with those that are
    // bought.
    add(o, {{"type", "Button"}, {"onPress", Json::array({binding("shop", advert ? "takeAdBird" : kind == "Birds" ? "buyBird" : "buyItem")})}});
    Json kids = Json::array();
    kids.push_back(templatePreview(assets, (kind == "Birds" ? "Birds/" : "Items/") + e.name, "Picture", 1.25f));
    // An advert bird has no price and so no lock; its child 1 is the name label instead.
    if (!advert) {
        Json lock = panel(ui("Lock", {0.5f, 0.5f}, {0, 0}, {195, 210}), "#000000aa", 22, false);
        Json price = text("Price", {0.5f, 0}, {14, 30}, {120, 40}, progress::toText(e.price), 30, "#ffd60a");
        Json padlock = image("Padlock", {0.5f, 0.5f}, {0, 20}, {60, 60},
                             {{"shape", "roundrect"}, {"size", {60, 50}}, {"corner", 10}, {"fill", "#ced4da"}, {"outline", "#495057"}, {"outlineWidth", 4}});
        Json coin = image("Coin", {0.5f, 0}, {-50, 30}, {34, 34}, {{"shape", "circle"}, {"radius", 17}, {"fill", "#ffd60a"}, {"outline", "#e09f3e"}, {"outlineWidth", 3}});
        // The padlock stands before the price to make the price child 1, where it is looked for.
        // Anything new belongs behind the coin.
        lock["children"] = Json::array({padlock, price, coin});
        kids.push_back(lock);
    }
    kids.push_back(text("Name", {0.5f, 0}, {0, 12}, {190, 26}, e.name, 17, "#3d405b", false));
    o["children"] = kids;
    return o;
}

}  // namespace

// A template that cannot be read gives a preview without parts and no error, so the menu can still
// be built. `store` lives as long as this call because the template pointer leads into it.
Json templatePreview(const std::string& assets, const std::string& path, const std::string& name, float scale) {
    Json store;
    Json o = ui(name, {0.5f, 0.5f}, {0, 20}, {120, 120});
    Json parts = Json::array();
    if (const Json* t = readTemplate(assets, path, store)) {
        Json root = *t;
        // The template's own position is dropped, so the preview is centred on its frame wherever
        // the template stood in the world.
        root.erase("position");
        collectPictures(root, 0, 0, scale, parts, 0);
    }
    o["children"] = parts;
    return o;
}

// Entries are appended, so `out` should start empty. On failure it may already hold the entries
// read before the wrong one, and `error` names the file and the list.
bool readCatalogue(const std::string& assets, Catalogue& out, std::string& error) {
    std::string path = assets + "/resources/catalogue.json";
    std::ifstream in(path);
    // The comma expression stores the message and then yields false; the other failures below use
    // the same form.
    if (!in) return error = path + ": cannot be read", false;
    std::stringstream ss;
    ss << in.rdbuf();
    Json j;
    try {
        j = Json::parse(ss.str());
    } catch (const std::exception& e) {
        return error = path + ": not valid JSON: " + e.what(), false;
    }
    auto list = [&](const char* key, std::vector<CatalogueEntry>& v) {
        if (!j.contains(key) || !j[key].is_array()) return error = path + ": /" + key + ": expected a list", false;
        for (auto& e : j[key]) {
            // The price must be a JSON integer: 100 is accepted, while 99.5 and the text "100" are
            // refused.
            if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || !e.contains("price") || !e["price"].is_number_integer())
                return error = path + ": /" + key + ": expected {\"name\": text, \"price\": whole number}", false;
            v.push_back({e["name"].get<std::string>(), e["price"].get<int>()});
        }
        return true;
    };
    if (!list("birds", out.birds) || !list("hats", out.hats)) return false;
    // Unlike the two lists above, this one may be absent, and an entry that is not text is skipped
    // without an error.
    if (j.contains("advertBirds"))
        for (auto& n : j["advertBirds"])
            if (n.is_string()) out.advertBirds.push_back(n.get<std::string>());
    return true;
}

Json buildLevelButtonTemplate() {
    // Child 0 is the level's number, children 1 to 3 its star images (hidden until earned): the
    // level map reads the stars by position.
    Json b = panel(ui("LevelButton", {0.5f, 1}, {0, 0}, {170, 150}), "#8ecae6", 28);
    // The press list is empty because a binding names the menu by its id, which belongs to the
    // scene and not to the template. Each instance on the map brings its own.
    add(b, {{"type", "Button"}, {"onPress", Json::array()}});
    Json kids = Json::array({text("Number", {0.5f, 0.5f}, {0, 22}, {160, 70}, "", 48, "#023047")});
    for (int s = 0; s < 3; ++s) {
        // The stars stand at x = -46, 0 and 46, and the middle one is raised by 6, from 34 to 40.
        Json star = art::uiStarShape("Star" + std::to_string(s + 1), {0.5f, 0}, {(s - 1) * 46.f, 34.f + (s == 1 ? 6 : 0)}, 44, true);
        star["active"] = false;
        kids.push_back(star);
    }
    b["children"] = kids;
    return {{"object", b}};
}

// `titles` holds the theme names from index 0 and may be shorter than the number of themes.
// `assets` is needed only for the previews; a template missing there leaves an empty picture.
Json buildMenuScene(const Catalogue& cat, const std::vector<std::string>& titles, const std::string& assets) {
    Json objs = Json::array();
    objs.push_back({{"name", "Main Camera"}, {"tag", "MainCamera"}, {"position", {0, 0, -10}},
                    {"components", Json::array({{{"type", "Camera"}, {"orthographicSize", 9}, {"background", "#8ecae6"}}})}});
    // The sound table: the music first, then every effect. It stays for the rest of the game.
    Json sounds = Json::array({{{"name", "ThemeSong"}, {"clip", "ThemeSong.wav"}, {"loop", true}, {"volume", 0.5}, {"volumeVariance", 0}, {"pitchVariance", 0}}});
    // The clip's file name is made from the sound's name, so "Click" needs a file Click.wav.
    // Volume and variance are not given here, unlike for the music.
    for (const char* n : {"CandyWhistle", "RewardVoice", "TNT_Explosion", "StickVoice", "IceBreak", "WoodBreak", "Click"})
        sounds.push_back({{"name", n}, {"clip", std::string(n) + ".wav"}});
    objs.push_back({{"name", "SoundTable"}, {"components", Json::array({{{"type", "AudioManager"}, {"sounds", sounds}}})}});
    // The values are ids of objects made further down in this function. A screen, a coin label or
    // an "off" mark that gets another id must be renamed here too.
    objs.push_back({{"id", "menu"},
                    {"name", "Menu"},
                    {"components",
                     Json::array({{{"type", "MenuManager"}, {"StartScreen", "start"}, {"LevelScreen", "levels"}, {"ShopScreen", "shopScreen"},
                                   {"ownedCoinText", "coins"}, {"ownedCoinTextLevelScreen", "coinsOnMap"}, {"OptionsScreen", "options"},
                                   {"BirdsScreen", "birdsPage"}, {"ItemsScreen", "itemsPage"}, {"AdBirdsScreen", "adBirdsPage"},
                                   {"SongOffImage", "songOff"}, {"SoundsOffImage", "soundsOff"}, {"VibrationsOffImage", "vibrationsOff"}}})}});
    // BirdsContent, ItemsContent and AdBirdsContent name the lists that hold the entries, not the
    // pages around them.
    objs.push_back({{"id", "shop"},
                    {"name", "Shop"},
                    {"components", Json::array({{{"type", "ShopManager"}, {"BirdsContent", "birds"}, {"ItemsContent", "items"},
                                                 {"AdBirdsContent", "adBirds"}, {"GreenTickEffect", "tick"}, {"GreenTickEffect2", "tick2"}}})}});
    // A sky with a few clouds behind everything.
    Json bg = {{"name", "Background"}, {"position", {0, 0, 5}},
               {"components", Json::array({{{"type", "FullScreenBg"}}, art::sprite({{"shape", "roundrect"}, {"size", {720, 1280}}, {"corner", 0}, {"fill", "#a2d2ff"}}, -100)})}};
    objs.push_back(bg);
    Json clouds = {{"name", "Clouds"}, {"components", Json::array()}, {"children", Json::array()}};
    // Four clouds at x = -3.6, -1.2, 1.2 and 3.6, with heights alternating between 7.8 and 7.0.
    for (int i = 0; i < 4; ++i)
        clouds["children"].push_back(art::decor("Cloud", {-3.6f + i * 2.4f, 7.8f - (i % 2) * 0.8f}, art::box({2.0f, 0.7f}, 0.35f, "#ffffff"), -90));
    clouds["children"].push_back(art::decor("Hill", {-3, -9}, art::circle(3.5f, "#90be6d"), -89));
    clouds["children"].push_back(art::decor("Hill", {3.5f, -9.5f}, art::circle(4, "#43aa8b"), -89));
    objs.push_back(clouds);

    // The screens are all children of this one canvas. Only the title screen starts active; the
    // level map, the shop and the options are created with active set to false.
    Json canvas = ui("Canvas", {0.5f, 0.5f}, {0, 0}, {720, 1280});
    Json screens = Json::array();

    // Title screen.
    Json start = ui("StartScreen", {0.5f, 0.5f}, {0, 0}, {720, 1280});
    start["id"] = "start";
    Json coins = text("OwnedCoins", {1, 1}, {-90, -60}, {160, 60}, "0", 40, "#ffd60a");
    coins["id"] = "coins";
    Json title = text("Title", {0.5f, 1}, {0, -250}, {640, 160}, "Perch", 140, "#fb8500");
    Json subtitle = text("Subtitle", {0.5f, 1}, {0, -360}, {640, 50}, "drag the sticks, tap the bird", 30, "#023047", false);
    Json hero = templatePreview(assets, "Birds/Default", "Hero", 2.6f);
    // templatePreview places its frame for a shop entry, at a height of 20. Component 0 is the
    // RectPosition, so this moves the large bird to 120.
    hero["components"][0]["anchoredPosition"] = Json::array({0, 120});
    start["children"] = Json::array({title, subtitle, hero,
        image("CoinIcon", {1, 1}, {-190, -60}, {48, 48}, {{"shape", "circle"}, {"radius", 24}, {"fill", "#ffd60a"}, {"outline", "#e09f3e"}, {"outlineWidth", 4}}),
        coins,
        button("Play", {0.5f, 0.5f}, {0, -120}, {420, 120}, "Play", Json::array({binding("menu", "startGame")}), "#06d6a0", 54),
        button("LevelsBtn", {0.5f, 0.5f}, {0, -265}, {420, 100}, "Levels", Json::array({binding("menu", "openLevelScreen")}), "#118ab2"),
        button("ShopBtn", {0.5f, 0.5f}, {-110, -390}, {200, 100}, "Shop", Json::array({binding("menu", "openShopScreen")}), "#ffd166"),
        button("OptionsBtn", {0.5f, 0.5f}, {110, -390}, {200, 100}, "Options", Json::array({binding("menu", "openOptionsScreen")}), "#8338ec"),
        button("ExitBtn", {0.5f, 0}, {0, 70}, {200, 80}, "Exit", Json::array({binding("menu", "ExitGame")}), "#ef476f")});
    screens.push_back(start);

    // Level map: every theme a page of fifteen buttons.
    Json levels = panel(ui("LevelScreen", {0.5f, 0.5f}, {0, 0}, {720, 1280}), "#023047", 0);
    levels["id"] = "levels";
    levels["active"] = false;
    Json map = ui("LevelMap", {0.5f, 0.5f}, {0, -40}, {660, 900});
    map["id"] = "map";
    add(map, {{"type", "StarManager"}, {"LevelText", "progressText"}});
    Json groups = Json::array();
    for (int t = 1; t <= progress::kThemeCount; ++t) {
        // The group is named after the theme's scene, and its buttons are named 1 to 15. The
        // buttons all carry the same operation without an argument, so in this data the names are
        // what tells one level from another.
        Json group = ui(progress::themeSceneName(t), {0.5f, 0.5f}, {0, 0}, {660, 900});
        Json buttons = Json::array();
        for (int l = 1; l <= 15; ++l) {
            // One instance of the button template per level: its place, its binding to the menu
            // (outside the template) and the global level number on its face.
            int col = (l - 1) % 3, row = (l - 1) / 3;
            // For theme 2 and l = 5, the column and the row are both 1. The button is named "5",
            // stands at x = 0 and y = -90 - 175 = -265, and shows 15 + 5 = 20. The override finds
            // the label by the name "Number" from buildLevelButtonTemplate, so the two names must
            // stay the same.
            Json b = {{"template", kLevelButtonTemplate},
                      {"name", progress::toText(l)},
                      {"components", Json::array({{{"type", "RectPosition"}, {"anchoredPosition", {(col - 1) * 200.f, -90.f - row * 175.f}}},
                                                  {{"type", "Button"}, {"onPress", Json::array({binding("menu", "startSelectedLevel")})}}})},
                      {"overrides", {{"Number", {{"components", Json::array({{{"type", "Text"}, {"text", progress::toText((t - 1) * 15 + l)}}})}}}}}};
            buttons.push_back(b);
        }
        group["children"] = buttons;
        groups.push_back(group);
    }
    map["children"] = groups;
    Json pager = ui("Pager", {0.5f, 1}, {0, -120}, {660, 80});
    // The titles start as an empty list and are filled just below through component 1, which is
    // this one, since ui() has already added the RectPosition.
    add(pager, {{"type", "Pager"}, {"content", "map"}, {"titleText", "pageTitle"}, {"titles", Json::array()}});
    // A theme without a title still gets an entry, such as "Theme 7: ", so the list has one title
    // for each page and the two stay in step.
    for (int t = 1; t <= progress::kThemeCount; ++t)
        pager["components"][1]["titles"].push_back("Theme " + std::to_string(t) + ": " + (size_t(t - 1) < titles.size() ? titles[size_t(t - 1)] : ""));
    pager["id"] = "pager";
    Json pageTitle = text("PageTitle", {0.5f, 0.5f}, {0, 0}, {440, 70}, "Theme 1", 34);
    pageTitle["id"] = "pageTitle";
    pager["children"] = Json::array({pageTitle,
        button("Previous", {0, 0.5f}, {50, 0}, {90, 80}, "<", Json::array({binding("pager", "previous")}), "#219ebc", 44),
        button("Next", {1, 0.5f}, {-50, 0}, {90, 80}, ">", Json::array({binding("pager", "next")}), "#219ebc", 44)});
    Json progressText = text("LevelText", {0.5f, 1}, {0, -50}, {300, 60}, "0/300", 40, "#ffd60a");
    progressText["id"] = "progressText";
    Json coinsOnMap = text("OwnedCoinsOnMap", {1, 1}, {-90, -50}, {160, 60}, "0", 34, "#ffd60a");
    coinsOnMap["id"] = "coinsOnMap";
    levels["children"] = Json::array({progressText, coinsOnMap, pager, map,
        text("Hint", {0.5f, 0}, {0, 150}, {660, 40}, "Levels with a star can be played again", 24, "#8ecae6", false),
        button("BackButton", {0, 1}, {80, -50}, {130, 76}, "Back", Json::array({binding("menu", "backToStartScreen")}), "#ef476f", 30)});
    screens.push_back(levels);

    // Shop: birds, hats and advert birds.
    Json shopScreen = panel(ui("ShopScreen", {0.5f, 0.5f}, {0, 0}, {720, 1280}), "#264653", 0);
    shopScreen["id"] = "shopScreen";
    shopScreen["active"] = false;
    // Makes a page and, inside it, a list whose children are nothing but shop entries. `id` is
    // what MenuManager refers to and `listId` what ShopManager refers to. `kind` also chooses the
    // template folder in shopEntry, which is why the advert page passes "Birds".
    auto page = [&](const std::string& name, const std::string& id, const std::string& listId, const std::vector<CatalogueEntry>& entries,
                    const std::string& kind, bool advert, bool active) {
        Json p = ui(name, {0.5f, 0.5f}, {0, -60}, {720, 1000});
        p["id"] = id;
        // The field is written only for a hidden page. Of the three pages, the one with birds to
        // buy starts visible.
        if (!active) p["active"] = false;
        Json list = ui(kind + "List", {0.5f, 0.5f}, {0, 0}, {720, 1000});
        list["id"] = listId;
        Json kids = Json::array();
        for (size_t i = 0; i < entries.size(); ++i) {
            // The index in the catalogue decides the place in the grid, so reordering the
            // catalogue file reorders the shop.
            Json e = shopEntry(assets, kind, entries[i], int(i), advert);
            if (advert) e["active"] = false;  // shown once earned
            kids.push_back(e);
        }
        list["children"] = kids;
        p["children"] = Json::array({list});
        return p;
    };
    std::vector<CatalogueEntry> adv;
    // The price of 0 only fills the field; shopEntry draws no price for an advert bird.
    for (auto& n : cat.advertBirds) adv.push_back({n, 0});
    // ShopManager refers to two ticks, so there are two objects that differ only in name and id.
    // They are children of the shop screen and not of a list, which keeps the position of the
    // entries in their lists unchanged.
    Json tick = image("GreenTick", {0.5f, 0.5f}, {0, 0}, {54, 54}, {{"shape", "circle"}, {"radius", 27}, {"fill", "#2a9d8f"}, {"outline", "#ffffff"}, {"outlineWidth", 5}});
    tick["id"] = "tick";
    Json tick2 = image("GreenTick2", {0.5f, 0.5f}, {0, 0}, {54, 54}, {{"shape", "circle"}, {"radius", 27}, {"fill", "#2a9d8f"}, {"outline", "#ffffff"}, {"outlineWidth", 5}});
    tick2["id"] = "tick2";
    shopScreen["children"] = Json::array({
        text("ShopTitle", {0.5f, 1}, {0, -50}, {300, 70}, "Shop", 52),
        button("BirdsTab", {0.5f, 1}, {-215, -140}, {200, 80}, "Birds", Json::array({binding("menu", "openBirdsAtShop")}), "#e76f51", 32),
        button("ItemsTab", {0.5f, 1}, {0, -140}, {200, 80}, "Hats", Json::array({binding("menu", "openItemsAtShop")}), "#f4a261", 32),
        button("AdBirdsTab", {0.5f, 1}, {215, -140}, {200, 80}, "Advert birds", Json::array({binding("menu", "openAdBirdsAtShop")}), "#2a9d8f", 26),
        page("BirdsPage", "birdsPage", "birds", cat.birds, "Birds", false, true),
        page("ItemsPage", "itemsPage", "items", cat.hats, "Items", false, false),
        page("AdBirdsPage", "adBirdsPage", "adBirds", adv, "Birds", true, false),
        tick, tick2,
        text("ShopHint", {0.5f, 0}, {0, 150}, {660, 40}, "Tap to buy, tap again to wear", 26, "#e9c46a", false),
        button("BackButton", {0, 1}, {80, -50}, {130, 76}, "Back", Json::array({binding("menu", "backToStartScreen")}), "#ef476f", 30)});
    screens.push_back(shopScreen);

    // Options: music, sounds, vibration, the links, and the way out.
    Json options = panel(ui("OptionsScreen", {0.5f, 0.5f}, {0, 0}, {620, 1000}), "#3d405b", 40);
    options["id"] = "options";
    options["active"] = false;
    // `offId` must be one of the ids that MenuManager holds for its "off" images, and `op` the
    // operation that switches the same setting.
    auto toggle = [&](const std::string& name, const std::string& label, const std::string& op, const std::string& offId, float y) {
        Json b = button(name, {0.5f, 1.f}, {0.f, 0.f}, {460.f, 100.f}, label, Json::array({binding("menu", op)}), "#81b29a", 38);
        // The button is made at height 0 and then moved to y through component 0, its
        // RectPosition.
        b["components"][0]["anchoredPosition"] = Json::array({0, y});
        Json off = image("Off", {1, 0.5f}, {-50, 0}, {70, 70},
                         {{"shape", "roundrect"}, {"size", {70, 16}}, {"corner", 8}, {"fill", "#e63946"}});
        off["id"] = offId;
        off["active"] = false;
        Json offText = text("OffText", {1, 0.5f}, {-50, -34}, {80, 30}, "off", 22, "#ffb4a2", false);
        // The word "off" is a child of the red bar, so showing or hiding the bar takes the word
        // with it.
        off["children"] = Json::array({offText});
        // Appended after the label, which stays child 0.
        b["children"].push_back(off);
        return b;
    };
    Json links = Json::array();
    // Names and labels are matched by index, so both lists must keep the same order and length.
    // The five buttons share the operation openUrl without an argument, so only the name says
    // which link is meant.
    const char* linkNames[] = {"WebsiteBtn", "YoutubeBtn", "TwitterBtn", "InstagramBtn", "FacebookBtn"};
    const char* linkLabels[] = {"Web", "Video", "News", "Photos", "Friends"};
    // The buttons stand at x = -224 to 224 in steps of 112; at a width of 104 this leaves gaps of
    // 8.
    for (int i = 0; i < 5; ++i)
        links.push_back(button(linkNames[i], {0.5f, 1}, {(i - 2) * 112.f, -560}, {104, 80}, linkLabels[i], Json::array({binding("menu", "openUrl")}), "#f2cc8f", 22));
    Json optionKids = Json::array({text("OptionsTitle", {0.5f, 1}, {0, -70}, {500, 80}, "Options", 52),
                                   toggle("MusicBtn", "Music", "muteGameSong", "songOff", -190),
                                   toggle("SoundsBtn", "Sounds", "muteSoundEffects", "soundsOff", -310),
                                   toggle("VibrationBtn", "Vibration", "disableVibrationEffects", "vibrationsOff", -430)});
    // The links are added one by one as direct children of the panel; pushing `links` itself would
    // put a list where an object is expected.
    for (auto& l : links) optionKids.push_back(l);
    optionKids.push_back(button("CloseOptions", {0.5f, 0}, {0, 190}, {300, 90}, "Close", Json::array({binding("menu", "closeOptionsScreen")}), "#118ab2", 36));
    optionKids.push_back(button("QuitBtn", {0.5f, 0}, {0, 80}, {300, 80}, "Exit game", Json::array({binding("menu", "ExitGame")}), "#ef476f", 30));
    options["children"] = optionKids;
    screens.push_back(options);

    // The JSON values are copied on assignment, so a change made to one of the screens after this
    // point would not reach the scene.
    canvas["children"] = screens;
    objs.push_back(canvas);
    return {{"objects", objs}};
}

}  // namespace levels
