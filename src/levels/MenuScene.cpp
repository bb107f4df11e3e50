#include "levels/MenuScene.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "levels/Art.h"
#include "progress/Numbering.h"

namespace levels {

using Json = nlohmann::ordered_json;
using platform::Vec2;

const char* const kLevelButtonTemplate = "Menu/LevelButton";

namespace {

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

Json panel(Json o, const std::string& colour, float corner = 24, bool blocks = true) {
    add(o, {{"type", "Panel"}, {"colour", colour}, {"corner", corner}, {"outline", art::shade(colour, 0.65f)},
            {"outlineWidth", 4}, {"blocksPointer", blocks}});
    return o;
}

/// A screen's own backdrop: a plain fill to the screen's edges (an outline would frame the screen).
Json backdrop(Json o, const std::string& colour) {
    add(o, {{"type", "Panel"}, {"colour", colour}, {"corner", 0}, {"blocksPointer", true}});
    return o;
}

Json binding(const std::string& target, const std::string& op) { return {{"target", target}, {"operation", op}}; }

Json button(const std::string& name, std::initializer_list<float> anchor, std::initializer_list<float> pos,
            std::initializer_list<float> size, const std::string& label, Json bindings, const std::string& colour,
            float fontSize = 0) {
    Json o = panel(ui(name, anchor, pos, size), colour, 26);
    add(o, {{"type", "Button"}, {"onPress", bindings}});
    float h = size.begin()[1];
    o["children"] = Json::array({text("Label", {0.5f, 0.5f}, {0, 0}, {size.begin()[0], h}, label, fontSize > 0 ? fontSize : h * 0.4f,
                                      art::inkOn(colour))});
    return o;
}

/// A control that quits the game: hidden where the game cannot quit (a browser tab).
Json quitControl(Json o) {
    add(o, {{"type", "QuitControl"}});
    return o;
}

Json image(const std::string& name, std::initializer_list<float> anchor, std::initializer_list<float> pos,
           std::initializer_list<float> size, const Json& picture) {
    Json o = ui(name, anchor, pos, size);
    add(o, {{"type", "Image"}, {"picture", picture}});
    return o;
}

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

// One sprite of a template: its picture and where the picture's centre lies, in picture pixels
// from the template's origin (y up).
struct PreviewPart {
    Json picture;
    float cx, cy, w, h;
};

void collectPictures(const Json& o, float x, float y, std::vector<PreviewPart>& out, int depth) {
    // The object's origin; its children are placed from here, whatever its own picture's pivot.
    float ox = x, oy = y;
    if (o.contains("position") && o["position"].is_array() && o["position"].size() >= 2) {
        ox += o["position"][0].get<float>() * 100;
        oy += o["position"][1].get<float>() * 100;
    }
    if (o.contains("components"))
        for (auto& c : o["components"])
            if (c.value("type", "") == "Sprite" && c.contains("picture")) {
                const Json& pic = c["picture"];
                float w = 60, h = 60;
                if (pic.value("shape", "") == "circle") w = h = pic.value("radius", 30.f) * 2;
                else if (pic.contains("size")) w = pic["size"][0].get<float>(), h = pic["size"][1].get<float>();
                else if (pic.contains("points")) {
                    float minx = 1e9f, maxx = -1e9f, miny = 1e9f, maxy = -1e9f;
                    for (auto& p : pic["points"]) {
                        minx = std::min(minx, p[0].get<float>()), maxx = std::max(maxx, p[0].get<float>());
                        miny = std::min(miny, p[1].get<float>()), maxy = std::max(maxy, p[1].get<float>());
                    }
                    w = maxx - minx, h = maxy - miny;
                }
                // The pivot is the point of the picture at the object's origin (its centre unless given).
                float cx = ox, cy = oy;
                if (pic.contains("pivot")) {
                    cx += (0.5f - pic["pivot"][0].get<float>()) * w;
                    cy += (0.5f - pic["pivot"][1].get<float>()) * h;
                }
                out.push_back({pic, cx, cy, w, h});
            }
    if (depth < 4 && o.contains("children"))
        for (auto& k : o["children"]) collectPictures(k, ox, oy, out, depth + 1);
}

/// A coin icon of the interface, `size` reference pixels across.
Json coinIcon(const std::string& name, std::initializer_list<float> anchor, std::initializer_list<float> pos, float size) {
    return image(name, anchor, pos, {size, size},
                 {{"shape", "circle"}, {"radius", size / 2}, {"fill", "#ffd60a"}, {"outline", "#e09f3e"}, {"outlineWidth", size / 12}});
}

/// A padlock badge: a dark disc with a padlock on it, `size` reference pixels across.
Json padlockBadge(const std::string& name, std::initializer_list<float> anchor, std::initializer_list<float> pos, float size) {
    Json badge = image(name, anchor, pos, {size, size}, {{"shape", "circle"}, {"radius", size / 2}, {"fill", "#3d405b"}, {"outline", "#ffffff"}, {"outlineWidth", size / 16}});
    const float k = size / 48;
    Json shackle = image("Shackle", {0.5f, 0.5f}, {0, 5 * k}, {20 * k, 22 * k},
                         {{"shape", "roundrect"}, {"size", {20 * k, 22 * k}}, {"corner", 10 * k}, {"fill", "#00000000"}, {"outline", "#ffd60a"}, {"outlineWidth", 4 * k}});
    Json body = image("Body", {0.5f, 0.5f}, {0, -6 * k}, {26 * k, 18 * k}, {{"shape", "roundrect"}, {"size", {26 * k, 18 * k}}, {"corner", 4 * k}, {"fill", "#ffd60a"}});
    Json hole = image("Keyhole", {0.5f, 0.5f}, {0, -6 * k}, {5 * k, 8 * k}, {{"shape", "roundrect"}, {"size", {5 * k, 8 * k}}, {"corner", 2 * k}, {"fill", "#3d405b"}});
    badge["children"] = Json::array({shackle, body, hole});
    return badge;
}

/// A rectangle of colour that does not take the pointer (a veil, a frame, a pill behind a label).
Json veil(Json o, const std::string& colour, float corner) {
    add(o, {{"type", "Panel"}, {"colour", colour}, {"corner", corner}, {"blocksPointer", false}});
    return o;
}

/// The card of the shop's `index`th entry (three a row), named `name`.
Json cardBox(const std::string& name, int index) {
    const int col = index % 3, row = index / 3;
    return ui(name, {0.5f, 1}, {(col - 1) * 220.f, -150.f - row * 230.f}, {205, 210});
}

/// A shop entry: child 0 the picture, child 1 the lock with the price label at its child 1, then
/// the entry's display name. A locked entry shows its picture dimmed, a padlock badge in the
/// corner and its price; once owned (the lock hidden) only the picture and the name remain. An
/// entry that costs nothing is the one every player starts with: it shows no lock.
Json shopEntry(const std::string& assets, const std::string& kind, const CatalogueEntry& e, int index, bool advert) {
    Json o = panel(cardBox(e.name, index), "#fefae0", 22);
    add(o, {{"type", "Button"}, {"onPress", Json::array({binding("shop", advert ? "takeAdBird" : kind == "Birds" ? "buyBird" : "buyItem")})}});
    Json kids = Json::array();
    // Hats are small beside birds: they may be drawn larger to fill the card.
    kids.push_back(templatePreview(assets, (kind == "Birds" ? "Birds/" : "Items/") + e.name, "Picture", kind == "Birds" ? 1.25f : 2.6f,
                                   {150, 110}, {0, 32}));
    if (!advert) {
        Json lock = ui("Lock", {0.5f, 0.5f}, {0, 0}, {205, 210});
        if (e.price == 0) lock["active"] = false;
        Json dim = veil(ui("Dim", {0.5f, 0.5f}, {0, 30}, {180, 130}), "#fefae0b8", 16);
        Json price = text("Price", {0.5f, 0}, {12, 24}, {120, 36}, progress::toText(e.price), 28, "#9c6644");
        lock["children"] = Json::array({dim, price, coinIcon("Coin", {0.5f, 0}, {-42, 24}, 30),
                                        padlockBadge("Padlock", {1, 1}, {-26, -26}, 44)});
        kids.push_back(lock);
    }
    kids.push_back(text("Name", {0.5f, 0}, {0, 60}, {195, 28}, e.title, 17, "#3d405b"));
    o["children"] = kids;
    return o;
}

/// The place of an advert bird not earned yet: a dark card with the bird's dark shape, a question
/// mark and its name, at the place its own card takes once earned (drawn under it).
Json advertSlot(const std::string& assets, const CatalogueEntry& e, int index) {
    Json o = veil(cardBox("Slot" + e.name, index), "#1d3a44", 22);
    Json shape = templatePreview(assets, "Birds/" + e.name, "Shape", 1.25f, {150, 110}, {0, 32});
    for (Json& part : shape["children"]) part["components"][1]["colour"] = "#0b1f26";
    Json mark = text("Mystery", {0.5f, 0.5f}, {0, 32}, {70, 70}, "?", 52, "#e9c46a");
    o["children"] = Json::array({shape, mark, text("Name", {0.5f, 0}, {0, 60}, {195, 28}, e.title, 17, "#8fb8c4")});
    return o;
}

/// The question a purchase asks first, over the whole shop (which it dims and keeps out of reach):
/// a card with the entry's picture, its price and the balance after, Buy and Cancel. Hidden until
/// an entry that can be bought is pressed; Cancel is the screen's close control (Escape, back).
Json purchasePanel() {
    Json ask = veil(art::stretched(ui("PurchaseAsk", {0.5f, 0.5f}, {0, 0}, {720, 1280})), "#000000a0", 0);
    ask["components"].back()["blocksPointer"] = true;
    ask["id"] = "purchaseAsk";
    ask["active"] = false;
    add(ask, {{"type", "PurchasePanel"}, {"picture", "purchasePicture"}, {"titleText", "purchaseTitle"},
              {"priceText", "purchasePrice"}, {"balanceText", "purchaseBalance"}});
    Json card = panel(ui("PurchaseCard", {0.5f, 0.5f}, {0, 0}, {560, 620}), "#fefae0", 36);
    Json title = text("Title", {0.5f, 1}, {0, -62}, {520, 64}, "Buy?", 40, "#3d405b");
    title["id"] = "purchaseTitle";
    Json picture = ui("Picture", {0.5f, 0.5f}, {0, 100}, {240, 170});
    picture["id"] = "purchasePicture";
    // A figure and a caption on one row: the caption to the left, the coins to the right.
    auto row = [](const std::string& name, const std::string& caption, const std::string& id, float y) {
        Json words = text(name + "Caption", {0.5f, 0.5f}, {-95, y}, {250, 50}, caption, 30, "#3d405b", false);
        words["components"][1]["align"] = "left";
        Json figure = text(name, {0.5f, 0.5f}, {150, y}, {130, 50}, "0", 36, "#9c6644");
        figure["id"] = id;
        figure["components"][1]["align"] = "left";
        return Json::array({words, coinIcon(name + "Coin", {0.5f, 0.5f}, {62, y}, 36), figure});
    };
    Json kids = Json::array({title, picture});
    for (Json& o : row("Price", "Price", "purchasePrice", -40)) kids.push_back(o);
    for (Json& o : row("BalanceAfter", "Balance after", "purchaseBalance", -100)) kids.push_back(o);
    kids.push_back(button("CloseButton", {0.5f, 0}, {-130, 80}, {220, 96}, "Cancel", Json::array({binding("purchaseAsk", "cancel")}), "#ef476f", 36));
    kids.push_back(button("BuyButton", {0.5f, 0}, {130, 80}, {220, 96}, "Buy", Json::array({binding("purchaseAsk", "buy")}), "#06d6a0", 40));
    card["children"] = kids;
    ask["children"] = Json::array({card});
    return ask;
}

}  // namespace

Json templatePreview(const std::string& assets, const std::string& path, const std::string& name, float scale, Vec2 box,
                     Vec2 at) {
    Json store;
    Json o = ui(name, {0.5f, 0.5f}, {at.x, at.y}, {box.x, box.y});
    std::vector<PreviewPart> parts;
    if (const Json* t = readTemplate(assets, path, store)) {
        Json root = *t;
        root.erase("position");
        collectPictures(root, 0, 0, parts, 0);
    }
    // The whole figure, centred in the box and shrunk (never grown) to fit inside it.
    float minx = 1e9f, maxx = -1e9f, miny = 1e9f, maxy = -1e9f;
    for (const PreviewPart& p : parts) {
        minx = std::min(minx, p.cx - p.w / 2), maxx = std::max(maxx, p.cx + p.w / 2);
        miny = std::min(miny, p.cy - p.h / 2), maxy = std::max(maxy, p.cy + p.h / 2);
    }
    Json kids = Json::array();
    if (!parts.empty()) {
        const float k = std::min({scale, box.x / std::max(1.0f, maxx - minx), box.y / std::max(1.0f, maxy - miny)});
        const float mx = (minx + maxx) / 2, my = (miny + maxy) / 2;
        for (const PreviewPart& p : parts) {
            Json img = ui("Part", {0.5f, 0.5f}, {(p.cx - mx) * k, (p.cy - my) * k}, {p.w * k, p.h * k});
            add(img, {{"type", "Image"}, {"picture", p.picture}});
            kids.push_back(img);
        }
    }
    o["children"] = kids;
    return o;
}

bool readCatalogue(const std::string& assets, Catalogue& out, std::string& error) {
    std::string path = assets + "/resources/catalogue.json";
    std::ifstream in(path);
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
            if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || !e.contains("price") || !e["price"].is_number_integer())
                return error = path + ": /" + key + ": expected {\"name\": text, \"price\": whole number}", false;
            if (e.contains("title") && !e["title"].is_string())
                return error = path + ": /" + key + ": \"title\" must be a text (the name shown in the shop)", false;
            std::string name = e["name"].get<std::string>();
            v.push_back({name, e["price"].get<int>(), e.contains("title") ? e["title"].get<std::string>() : name});
        }
        return true;
    };
    if (!list("birds", out.birds) || !list("hats", out.hats)) return false;
    if (j.contains("advertBirds"))
        for (auto& n : j["advertBirds"]) {
            if (n.is_string()) out.advertBirds.push_back({n.get<std::string>(), 0, n.get<std::string>()});
            else if (n.is_object() && n.contains("name") && n["name"].is_string())
                out.advertBirds.push_back({n["name"].get<std::string>(), 0,
                                           n.contains("title") && n["title"].is_string() ? n["title"].get<std::string>()
                                                                                        : n["name"].get<std::string>()});
            else
                return error = path + ": /advertBirds: expected names, or {\"name\": text, \"title\": text}", false;
        }
    return true;
}

Json buildLevelButtonTemplate() {
    // Child 0 is the level's number, children 1 to 3 its star images (hidden until earned): the
    // level map reads the stars by position. Children 4 and 5 are the marks of progress, both
    // hidden until the map shows them: the lock of a level not reached yet (the button dimmed,
    // a padlock where its stars would be) and the mark of the next level to play.
    Json b = panel(ui("LevelButton", {0.5f, 1}, {0, 0}, {170, 150}), "#8ecae6", 28);
    add(b, {{"type", "Button"}, {"onPress", Json::array()}});
    Json kids = Json::array({text("Number", {0.5f, 0.5f}, {0, 22}, {160, 70}, "", 48, "#023047")});
    for (int s = 0; s < 3; ++s) {
        Json star = art::uiStarShape("Star" + std::to_string(s + 1), {0.5f, 0}, {(s - 1) * 46.f, 34.f + (s == 1 ? 6 : 0)}, 44, true);
        star["active"] = false;
        kids.push_back(star);
    }
    Json lock = veil(ui("Locked", {0.5f, 0.5f}, {0, 0}, {170, 150}), "#023047a8", 28);
    lock["active"] = false;
    lock["children"] = Json::array({padlockBadge("Padlock", {0.5f, 0}, {0, 36}, 50)});
    kids.push_back(lock);
    Json next = image("NextMark", {0.5f, 0.5f}, {0, 0}, {186, 166},
                      {{"shape", "roundrect"}, {"size", {186, 166}}, {"corner", 34}, {"fill", "#00000000"}, {"outline", "#ffd60a"}, {"outlineWidth", 8}});
    next["active"] = false;
    Json tag = veil(ui("Tag", {0.5f, 0}, {0, 36}, {110, 40}), "#ffd60a", 20);
    tag["children"] = Json::array({text("Word", {0.5f, 0.5f}, {0, 0}, {110, 40}, "NEXT", 24, "#023047")});
    next["children"] = Json::array({tag});
    kids.push_back(next);
    b["children"] = kids;
    return {{"object", b}};
}

Json buildMenuScene(const Catalogue& cat, const std::vector<std::string>& titles, const std::string& assets) {
    Json objs = Json::array();
    objs.push_back({{"name", "Main Camera"}, {"tag", "MainCamera"}, {"position", {0, 0, -10}},
                    {"components", Json::array({{{"type", "Camera"}, {"orthographicSize", 9}, {"background", "#a2d2ff"}},
                                                // The sky from the hills' tops to the clouds stays in view, whatever the
                                                // window's shape, and the world follows a resized window unstretched.
                                                {{"type", "CameraFit"}, {"viewMin", {-0.5f, -9}}, {"viewMax", {0.5f, 9}}}})}});
    // The sound table: the music first, then every effect. It stays for the rest of the game.
    Json sounds = Json::array({{{"name", "ThemeSong"}, {"clip", "ThemeSong.wav"}, {"loop", true}, {"volume", 0.5}, {"volumeVariance", 0}, {"pitchVariance", 0}}});
    for (const char* n : {"CandyWhistle", "RewardVoice", "TNT_Explosion", "StickVoice", "IceBreak", "WoodBreak", "Click"})
        sounds.push_back({{"name", n}, {"clip", std::string(n) + ".wav"}});
    objs.push_back({{"name", "SoundTable"}, {"components", Json::array({{{"type", "AudioManager"}, {"sounds", sounds}}})}});
    objs.push_back({{"id", "menu"},
                    {"name", "Menu"},
                    {"components",
                     Json::array({{{"type", "MenuManager"}, {"StartScreen", "start"}, {"LevelScreen", "levels"}, {"ShopScreen", "shopScreen"},
                                   {"ownedCoinText", "coins"}, {"ownedCoinTextLevelScreen", "coinsOnMap"}, {"OptionsScreen", "options"},
                                   {"BirdsScreen", "birdsPage"}, {"ItemsScreen", "itemsPage"}, {"AdBirdsScreen", "adBirdsPage"},
                                   {"SongOffImage", "songOff"}, {"SoundsOffImage", "soundsOff"}, {"VibrationsOffImage", "vibrationsOff"}}})}});
    objs.push_back({{"id", "shop"},
                    {"name", "Shop"},
                    {"components", Json::array({{{"type", "ShopManager"}, {"BirdsContent", "birds"}, {"ItemsContent", "items"},
                                                 {"AdBirdsContent", "adBirds"}, {"GreenTickEffect", "tick"}, {"GreenTickEffect2", "tick2"},
                                                 {"PurchaseAsk", "purchaseAsk"}}})}});
    // A sky with a few clouds behind everything.
    Json bg = {{"name", "Background"}, {"position", {0, 0, 5}},
               {"components", Json::array({{{"type", "FullScreenBg"}}, art::sprite({{"shape", "roundrect"}, {"size", {720, 1280}}, {"corner", 0}, {"fill", "#a2d2ff"}}, -100)})}};
    objs.push_back(bg);
    Json clouds = {{"name", "Clouds"}, {"components", Json::array()}, {"children", Json::array()}};
    // Clouds and hills reach well past the portrait screen, so a landscape window is covered too.
    for (int i = -8; i < 12; ++i)
        clouds["children"].push_back(art::decor("Cloud", {-3.6f + i * 2.4f, 7.8f - ((i + 8) % 2) * 0.8f}, art::box({2.0f, 0.7f}, 0.35f, "#ffffff"), -90));
    for (int i = -5; i < 6; ++i)
        clouds["children"].push_back(art::decor("Hill", {i * 6.5f + 0.25f, -9 - ((i + 5) % 2) * 0.5f},
                                                art::circle(3.5f + ((i + 5) % 2) * 0.5f, (i + 5) % 2 ? "#43aa8b" : "#90be6d"), -89));
    objs.push_back(clouds);

    Json canvas = art::stretched(ui("Canvas", {0.5f, 0.5f}, {0, 0}, {720, 1280}));
    Json screens = Json::array();

    // Title screen.
    Json start = art::stretched(ui("StartScreen", {0.5f, 0.5f}, {0, 0}, {720, 1280}));
    start["id"] = "start";
    Json coins = text("OwnedCoins", {1, 1}, {-106, -60}, {150, 60}, "0", 40, "#ffd60a");
    coins["id"] = "coins";
    Json coinPill = veil(ui("CoinPill", {1, 1}, {-140, -60}, {240, 70}), "#023047b0", 35);
    Json title = text("Title", {0.5f, 1}, {0, -250}, {640, 170}, "Perch", 140, "#fb8500");
    Json subtitle = text("Subtitle", {0.5f, 1}, {0, -360}, {640, 50}, "drag the sticks, tap the bird", 30, "#023047", false);
    Json hero = templatePreview(assets, "Birds/Default", "Hero", 2.6f);
    hero["components"][0]["anchoredPosition"] = Json::array({0, 120});
    start["children"] = Json::array({title, subtitle, hero, coinPill, coinIcon("CoinIcon", {1, 1}, {-218, -60}, 48), coins,
        button("Play", {0.5f, 0.5f}, {0, -120}, {420, 120}, "Play", Json::array({binding("menu", "startGame")}), "#06d6a0", 54),
        button("LevelsBtn", {0.5f, 0.5f}, {0, -265}, {420, 100}, "Levels", Json::array({binding("menu", "openLevelScreen")}), "#118ab2"),
        button("ShopBtn", {0.5f, 0.5f}, {-108, -390}, {204, 100}, "Shop", Json::array({binding("menu", "openShopScreen")}), "#ffd166", 36),
        button("OptionsBtn", {0.5f, 0.5f}, {108, -390}, {204, 100}, "Options", Json::array({binding("menu", "openOptionsScreen")}), "#8338ec", 36),
        quitControl(button("ExitBtn", {0.5f, 0}, {0, 70}, {200, 80}, "Exit", Json::array({binding("menu", "ExitGame")}), "#ef476f"))});
    screens.push_back(start);

    // Level map: every theme a page of fifteen buttons.
    Json levels = backdrop(art::stretched(ui("LevelScreen", {0.5f, 0.5f}, {0, 0}, {720, 1280})), "#023047");
    levels["id"] = "levels";
    levels["active"] = false;
    Json map = ui("LevelMap", {0.5f, 0.5f}, {0, -40}, {660, 900});
    map["id"] = "map";
    add(map, {{"type", "StarManager"}, {"LevelText", "progressText"}});
    add(map, {{"type", "LevelMapMarks"}, {"notice", "mapNotice"}});
    Json groups = Json::array();
    for (int t = 1; t <= progress::kThemeCount; ++t) {
        Json group = ui(progress::themeSceneName(t), {0.5f, 0.5f}, {0, 0}, {660, 900});
        Json buttons = Json::array();
        for (int l = 1; l <= 15; ++l) {
            // One instance of the button template per level: its place, its binding to the menu
            // (outside the template) and the global level number on its face.
            int col = (l - 1) % 3, row = (l - 1) / 3;
            Json b = {{"template", kLevelButtonTemplate},
                      {"name", progress::toText(l)},
                      {"components", Json::array({{{"type", "RectPosition"}, {"anchoredPosition", {(col - 1) * 200.f, -90.f - row * 175.f}}},
                                                  {{"type", "Button"}, {"onPress", Json::array({binding("menu", "startSelectedLevel"), binding("map", "explain")})}}})},
                      {"overrides", {{"Number", {{"components", Json::array({{{"type", "Text"}, {"text", progress::toText((t - 1) * 15 + l)}}})}}}}}};
            buttons.push_back(b);
        }
        group["children"] = buttons;
        groups.push_back(group);
    }
    map["children"] = groups;
    // The pages' titles on two lines (the theme's number, its name), between the page buttons
    // and below the row of the back control, the progress and the balance.
    Json pager = ui("Pager", {0.5f, 1}, {0, -142}, {660, 90});
    add(pager, {{"type", "Pager"}, {"content", "map"}, {"titleText", "pageTitle"}, {"titles", Json::array()}});
    for (int t = 1; t <= progress::kThemeCount; ++t)
        pager["components"][1]["titles"].push_back("Theme " + std::to_string(t) + "\n" + (size_t(t - 1) < titles.size() ? titles[size_t(t - 1)] : ""));
    pager["id"] = "pager";
    Json pageTitle = text("PageTitle", {0.5f, 0.5f}, {0, 0}, {440, 90}, "Theme 1", 30);
    pageTitle["id"] = "pageTitle";
    pager["children"] = Json::array({pageTitle,
        button("Previous", {0, 0.5f}, {50, 0}, {90, 80}, "<", Json::array({binding("pager", "previous")}), "#219ebc", 44),
        button("Next", {1, 0.5f}, {-50, 0}, {90, 80}, ">", Json::array({binding("pager", "next")}), "#219ebc", 44)});
    Json progressText = text("LevelText", {0.5f, 1}, {0, -44}, {220, 52}, "0/300", 40, "#ffd60a");
    progressText["id"] = "progressText";
    Json progressCaption = text("LevelTextCaption", {0.5f, 1}, {0, -82}, {220, 24}, "levels passed", 18, "#8ecae6", false);
    // The balance as the shop shows it: a coin on a pill.
    Json coinsOnMap = text("OwnedCoinsOnMap", {1, 1}, {-95, -50}, {150, 60}, "0", 38, "#ffd60a");
    coinsOnMap["id"] = "coinsOnMap";
    // The message line sits just under the grid of levels, wherever the screen puts the grid.
    Json mapNotice = text("Hint", {0.5f, 0.5f}, {0, -495}, {660, 44}, "Levels with a star can be played again", 26, "#8ecae6");
    mapNotice["id"] = "mapNotice";
    add(mapNotice, {{"type", "Notice"}});
    levels["children"] = Json::array({progressText, progressCaption, veil(ui("BalancePill", {1, 1}, {-130, -50}, {230, 66}), "#00000055", 33),
        coinIcon("BalanceCoin", {1, 1}, {-205, -50}, 44), coinsOnMap, pager, map, mapNotice,
        button("BackButton", {0, 1}, {80, -50}, {130, 76}, "Back", Json::array({binding("menu", "backToStartScreen")}), "#ef476f", 30)});
    screens.push_back(levels);

    // Shop: birds, hats and advert birds.
    Json shopScreen = backdrop(art::stretched(ui("ShopScreen", {0.5f, 0.5f}, {0, 0}, {720, 1280})), "#264653");
    shopScreen["id"] = "shopScreen";
    shopScreen["active"] = false;
    // The tabs in a row under the title; each page hangs from the screen's top edge below them
    // (its cards in rows of three from its own top edge) and marks its own tab.
    const float tabsY = -140, pagesTop = 200;
    const float tabX[3] = {-220, 0, 220};
    auto rowsOf = [](size_t n) { return float((n + 2) / 3); };
    auto page = [&](const std::string& name, const std::string& id, const std::string& listId, const std::vector<CatalogueEntry>& entries,
                    const std::string& kind, bool advert, bool active, int tab) {
        Json p = ui(name, {0.5f, 1}, {0, -(pagesTop + 500)}, {720, 1000});
        p["id"] = id;
        if (!active) p["active"] = false;
        Json list = ui(kind + "List", {0.5f, 0.5f}, {0, 0}, {720, 1000});
        list["id"] = listId;
        Json kids = Json::array();
        for (size_t i = 0; i < entries.size(); ++i) {
            Json e = shopEntry(assets, kind, entries[i], int(i), advert);
            if (advert) e["active"] = false;  // shown once earned
            kids.push_back(e);
        }
        list["children"] = kids;
        Json mark = image("TabMark", {0.5f, 1}, {tabX[tab], pagesTop + tabsY}, {224, 94},
                          {{"shape", "roundrect"}, {"size", {224, 94}}, {"corner", 32}, {"fill", "#00000000"}, {"outline", "#ffffff"}, {"outlineWidth", 5}});
        p["children"] = Json::array({mark});
        if (advert) {
            // Each advert bird not earned yet shows as a dark shape of itself in its place (its card
            // covers it once earned), and the way to earn them is said under the row.
            for (size_t i = 0; i < entries.size(); ++i) p["children"].push_back(advertSlot(assets, entries[i], int(i)));
            p["children"].push_back(text("AdBirdsNote", {0.5f, 1}, {0, -(95 + rowsOf(entries.size()) * 230)}, {660, 80},
                                         "Watch an advert at the end of a level\nto earn one of these birds", 26, "#e9c46a", false));
        }
        p["children"].push_back(list);
        return p;
    };
    // The selection mark: a frame around the chosen entry with a tick badge in its corner. It is
    // moved into the entry and centred on it, so it is drawn over the entry's card.
    auto selectionFrame = [](const std::string& name, const std::string& id) {
        Json frame = image(name, {0.5f, 0.5f}, {0, 0}, {217, 222},
                           {{"shape", "roundrect"}, {"size", {217, 222}}, {"corner", 26}, {"fill", "#00000000"}, {"outline", "#2ec4b6"}, {"outlineWidth", 8}});
        frame["id"] = id;
        Json badge = image("TickBadge", {0, 1}, {16, -16}, {46, 46},
                           {{"shape", "circle"}, {"radius", 23}, {"fill", "#2ec4b6"}, {"outline", "#ffffff"}, {"outlineWidth", 4}});
        badge["children"] = Json::array({text("Tick", {0.5f, 0.5f}, {0, 1}, {46, 46}, "\xe2\x9c\x93", 30)});
        frame["children"] = Json::array({badge});
        return frame;
    };
    Json tick = selectionFrame("GreenTick", "tick");
    Json tick2 = selectionFrame("GreenTick2", "tick2");
    // The balance stays in sight while the shop covers the title screen's own.
    Json balance = text("Balance", {1, 1}, {-95, -50}, {150, 60}, "0", 38, "#ffd60a");
    add(balance, {{"type", "BalanceLabel"}});
    // The message line under the longest page's cards.
    const float noticeY = pagesTop + 70 + std::max(rowsOf(cat.birds.size()), rowsOf(cat.hats.size())) * 230;
    Json shopNotice = text("ShopNotice", {0.5f, 1}, {0, -noticeY}, {660, 44}, "Tap to wear, or to buy and wear", 26, "#e9c46a");
    add(shopNotice, {{"type", "Notice"}});
    shopScreen["children"] = Json::array({
        text("ShopTitle", {0.5f, 1}, {0, -50}, {300, 70}, "Shop", 52),
        veil(ui("BalancePill", {1, 1}, {-130, -50}, {230, 66}), "#00000055", 33), coinIcon("BalanceCoin", {1, 1}, {-205, -50}, 44), balance,
        button("BirdsTab", {0.5f, 1}, {tabX[0], tabsY}, {210, 80}, "Birds", Json::array({binding("menu", "openBirdsAtShop")}), "#e76f51", 30),
        button("ItemsTab", {0.5f, 1}, {tabX[1], tabsY}, {210, 80}, "Hats", Json::array({binding("menu", "openItemsAtShop")}), "#f4a261", 30),
        button("AdBirdsTab", {0.5f, 1}, {tabX[2], tabsY}, {210, 80}, "Advert birds", Json::array({binding("menu", "openAdBirdsAtShop")}), "#2a9d8f", 24),
        page("BirdsPage", "birdsPage", "birds", cat.birds, "Birds", false, true, 0),
        page("ItemsPage", "itemsPage", "items", cat.hats, "Items", false, false, 1),
        page("AdBirdsPage", "adBirdsPage", "adBirds", cat.advertBirds, "Birds", true, false, 2),
        tick, tick2, shopNotice,
        button("BackButton", {0, 1}, {80, -50}, {130, 76}, "Back", Json::array({binding("menu", "backToStartScreen")}), "#ef476f", 30)});
    shopScreen["children"].push_back(purchasePanel());  // last: over everything in the shop
    screens.push_back(shopScreen);

    // Options: music, sounds, vibration and the links, on a card over a dimmed screen (the title
    // screen beneath, its exit control included, is out of reach while it is open).
    Json options = veil(art::stretched(ui("OptionsScreen", {0.5f, 0.5f}, {0, 0}, {720, 1280})), "#00000088", 0);
    options["components"].back()["blocksPointer"] = true;
    options["id"] = "options";
    options["active"] = false;
    Json card = panel(ui("OptionsCard", {0.5f, 0.5f}, {0, 0}, {620, 880}), "#3d405b", 40);
    // Each option is a switch that shows both states plainly: green with the knob to the right
    // and "On", or (its off marker, drawn over it) grey with the knob to the left and "Off".
    auto switchLook = [](const std::string& name, bool on) {
        Json look = image(name, {1, 0.5f}, {-86, 0}, {132, 60},
                          {{"shape", "roundrect"}, {"size", {132, 60}}, {"corner", 30}, {"fill", on ? "#06d6a0" : "#8d99ae"}, {"outline", "#ffffff"}, {"outlineWidth", 3}});
        Json knob = image("Knob", {on ? 1.f : 0.f, 0.5f}, {on ? -30.f : 30.f, 0}, {48, 48},
                          {{"shape", "circle"}, {"radius", 24}, {"fill", "#ffffff"}});
        Json word = text("State", {on ? 0.f : 1.f, 0.5f}, {on ? 38.f : -38.f, 0}, {70, 50}, on ? "On" : "Off", 26, on ? "#05402f" : "#2b2d42");
        look["children"] = Json::array({knob, word});
        return look;
    };
    auto toggle = [&](const std::string& name, const std::string& label, const std::string& op, const std::string& offId, float y) {
        Json b = button(name, {0.5f, 1.f}, {0.f, y}, {500.f, 100.f}, label, Json::array({binding("menu", op)}), "#4a4e69", 38);
        Json& word = b["children"][0];
        word["components"][0]["anchor"] = Json::array({0, 0.5f});
        word["components"][0]["anchoredPosition"] = Json::array({150, 0});
        word["components"][0]["size"] = Json::array({260, 100});
        word["components"][1]["align"] = "left";
        Json off = switchLook("Off", false);
        off["id"] = offId;
        off["active"] = false;
        b["children"].push_back(switchLook("On", true));
        b["children"].push_back(off);
        return b;
    };
    // The links under a heading, three and two to a row, as wide together as the switches.
    Json links = Json::array();
    const char* linkNames[] = {"WebsiteBtn", "YoutubeBtn", "TwitterBtn", "InstagramBtn", "FacebookBtn"};
    const char* linkLabels[] = {"Web", "Video", "News", "Photos", "Friends"};
    for (int i = 0; i < 5; ++i) {
        const bool firstRow = i < 3;
        const float x = firstRow ? (i - 1) * 172.f : (i - 3.5f) * 172.f;
        links.push_back(button(linkNames[i], {0.5f, 1}, {x, firstRow ? -588.f : -668.f}, {156, 66}, linkLabels[i],
                               Json::array({binding("menu", "openUrl")}), "#f2cc8f", 24));
    }
    Json optionKids = Json::array({text("OptionsTitle", {0.5f, 1}, {0, -70}, {500, 80}, "Options", 52),
                                   toggle("MusicBtn", "Music", "muteGameSong", "songOff", -190),
                                   toggle("SoundsBtn", "Sounds", "muteSoundEffects", "soundsOff", -310),
                                   toggle("VibrationBtn", "Vibration", "disableVibrationEffects", "vibrationsOff", -430),
                                   text("LinksTitle", {0.5f, 1}, {0, -522}, {500, 40}, "Find us online", 26, "#f2cc8f")});
    for (auto& l : links) optionKids.push_back(l);
    optionKids.push_back(button("CloseButton", {0.5f, 0}, {0, 85}, {300, 90}, "Close", Json::array({binding("menu", "closeOptionsScreen")}), "#118ab2", 36));
    card["children"] = optionKids;
    options["children"] = Json::array({card});
    screens.push_back(options);

    canvas["children"] = screens;
    objs.push_back(canvas);
    return {{"objects", objs}};
}

}  // namespace levels
