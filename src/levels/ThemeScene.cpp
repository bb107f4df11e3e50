#include "levels/ThemeScene.h"

#include <optional>

#include "levels/Art.h"
#include "levels/MenuScene.h"
#include "levels/Pieces.h"
#include "progress/Numbering.h"

namespace levels {

using namespace art;

namespace {

/// A user-interface element: a rectangle anchored on its parent.
Json ui(const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size) {
    return {{"name", name},
            {"components", Json::array({{{"type", "RectPosition"},
                                         {"anchor", {anchor.x, anchor.y}},
                                         {"anchoredPosition", {pos.x, pos.y}},
                                         {"size", {size.x, size.y}}}})}};
}

Json text(const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, const std::string& value, float fontSize,
          const std::string& colour = "#ffffff", bool bold = true) {
    Json o = ui(name, anchor, pos, size);
    o["components"].push_back(
        {{"type", "Text"}, {"text", value}, {"fontSize", fontSize}, {"colour", colour}, {"bold", bold}});
    return o;
}

Json panel(Json o, const std::string& colour, float corner = 24, const std::string& outline = "") {
    Json p = {{"type", "Panel"}, {"colour", colour}, {"corner", corner}};
    if (!outline.empty()) {
        p["outline"] = outline;
        p["outlineWidth"] = 4;
    }
    o["components"].push_back(p);
    return o;
}

/// A button with a label, bound to operations of target objects.
Json button(const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, const std::string& label,
            const std::vector<std::pair<std::string, std::string>>& bindings, const std::string& colour,
            float fontSize = 0) {
    Json o = panel(ui(name, anchor, pos, size), colour, 28, shade(colour, 0.6f));
    Json on = Json::array();
    for (auto& [target, op] : bindings) on.push_back({{"target", target}, {"operation", op}});
    o["components"].push_back({{"type", "Button"}, {"onPress", on}});
    o["children"] = Json::array({text("Label", {0.5f, 0.5f}, {0, 0}, size, label, fontSize > 0 ? fontSize : size.y * 0.42f, inkOn(colour))});
    return o;
}


Json image(const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, const Json& picture) {
    Json o = ui(name, anchor, pos, size);
    o["components"].push_back({{"type", "Image"}, {"picture", picture}});
    return o;
}

/// A row of hills of uneven sizes, gaps and heights (the same in every build of a theme), so a
/// wide window shows no pattern repeating along the ground.
Json::array_t hills(const Palette& pal, int theme) {
    Scatter r{uint32_t(theme) * 7919u + 17u};
    Json::array_t out;
    const std::string colours[] = {mix(pal.ground, pal.skyBottom, 0.35f), mix(pal.ground, pal.skyBottom, 0.45f)};
    for (float x = -40 + r.in(0, 3); x < 40;) {
        const float radius = r.in(2.2f, 3.8f);
        out.push_back(decor("Hill", {x, -7.8f + r.in(-0.6f, 0.4f)}, circle(radius, colours[r.next() < 0.5f ? 0 : 1]), -97));
        x += radius * r.in(1.0f, 1.7f);
    }
    return out;
}

Json background(const Palette& pal, int theme) {
    Json bg = {{"name", "Background"},
               {"position", {0, kCameraY, 5}},
               {"components", Json::array({{{"type", "FullScreenBg"}},
                                           sprite({{"shape", "roundrect"}, {"size", {720, 1280}}, {"corner", 0}, {"fill", pal.skyBottom}}, -100)})}};
    // Bands of sky, hills and a sun, placed in world units over the board. The bands and the
    // row of hills reach far to both sides, so a landscape window shows them edge to edge.
    Json deco = {{"name", "Scenery"}, {"components", Json::array()}};
    Json kids = Json::array();
    constexpr float kSceneryWidth = 80;
    // The top band and the ground also reach far up and down: a tall phone shows more of the
    // world above and below the board than the reference screen does.
    kids.push_back(decor("SkyTop", {0, 21.5f}, box({kSceneryWidth, 37}, 0, pal.skyTop), -99));
    kids.push_back(decor("SkyMid", {0, 2.8f}, box({kSceneryWidth, 2.2f}, 0, mix(pal.skyTop, pal.skyBottom, 0.5f)), -99));
    // The sun belongs to each level (addLevelSun): it keeps clear of that level's pieces.
    for (Json& hill : hills(pal, theme)) kids.push_back(std::move(hill));
    kids.push_back(decor("Ground", {0, -24.3f}, box({kSceneryWidth, 31.4f}, 0, pal.ground), -96));
    deco["children"] = kids;
    return Json::array({bg, deco});
}

/// The candy tally in the middle of the top bar (named "BadGuy", whose animation follows the
/// candy count): three candy outlines, each filled in as the bird collects a candy, the whole
/// tally bouncing with each one.
Json candyTally(float barY) {
    Json tally = ui("BadGuy", {0.5f, 1}, {0, barY}, {102, 46});
    tally["components"].push_back({{"type", "Panel"}, {"colour", "#00000055"}, {"corner", 23}, {"blocksPointer", false}});
    Json cheer = Json::array();
    for (int c = 1; c <= 3; ++c)
        cheer.push_back({{"name", "Cheer" + std::to_string(c)},
                         {"length", 0.45},
                         {"loop", false},
                         {"when", {{"float", "candyCount"}, {"above", c - 0.5f}, {"below", c + 0.5f}}},
                         {"tweens", Json::array({{{"property", "scale"}, {"keys", Json::array({{0, 1}, {0.35, 1.3}, {1, 1}})}, {"ease", "out"}}})}});
    cheer.push_back({{"name", "Watch"}, {"length", 1.2}});
    tally["components"].push_back({{"type", "Animator"}, {"stateLength", 1.2}, {"clips", {{"states", cheer}}}});
    tally["components"].push_back({{"type", "CandyTally"}});
    auto candy = [](const std::string& name, const std::string& fill, const std::string& edge, const std::string& wrap) {
        Json c = image(name, {0.5f, 0.5f}, {0, 0}, {20, 20}, {{"shape", "circle"}, {"radius", 10}, {"fill", fill}, {"outline", edge}, {"outlineWidth", 2}});
        c["children"] = Json::array({image("WrapLeft", {0.5f, 0.5f}, {-13, 0}, {8, 12}, {{"shape", "polygon"}, {"points", {{8, 6}, {0, 12}, {0, 0}}}, {"fill", wrap}, {"outline", edge}, {"outlineWidth", 1.5}}),
                                     image("WrapRight", {0.5f, 0.5f}, {13, 0}, {8, 12}, {{"shape", "polygon"}, {"points", {{0, 6}, {8, 0}, {8, 12}}}, {"fill", wrap}, {"outline", edge}, {"outlineWidth", 1.5}})});
        return c;
    };
    Json places = Json::array();
    for (int i = 0; i < 3; ++i) {
        // An empty place is the candy's outline; the filled candy (its last child) covers it.
        Json place = candy("Place" + std::to_string(i + 1), "#ffffff22", "#ffffffaa", "#ffffff22");
        place["components"][0]["anchoredPosition"] = Json::array({(i - 1) * 31.f, 0});
        Json filled = candy("Got", "#ff5d8f", "#c9184a", "#ffb3c6");
        filled["active"] = false;
        place["children"].push_back(filled);
        places.push_back(place);
    }
    tally["children"] = places;
    return tally;
}

/// Where a level's sun goes: in the sky, on the theme's side and high up when there is room, and
/// never behind the bird, a candy, the nest, a stick (where it starts or where it belongs) or
/// another piece. A board with no such place has no sun.
std::optional<Vec2> sunPlace(const LevelDesc& l, int theme) {
    constexpr float kRadius = 0.9f;
    struct Keep {
        Vec2 at;
        float reach;  // how far the piece reaches from its centre, world units
    };
    std::vector<Keep> keep = {{l.bird, 0.6f}, {l.goal, 0.9f}};
    for (Vec2 c : l.candies) keep.push_back({c, 0.5f});
    for (const StickDesc& st : l.sticks) keep.push_back({st.at, 1.1f});
    for (Vec2 at : l.solution) keep.push_back({at, 1.1f});
    for (const PieceDesc& p : l.pieces) keep.push_back({p.at, std::max(p.size.x, p.size.y) * 0.75f});
    const float side = (theme % 2) ? 1.0f : -1.0f;
    for (float y = 5.9f; y > -5; y -= 0.9f)
        for (float x : {3.2f, 2.2f, 1.2f, 0.2f, -0.8f, -1.8f, -2.8f}) {
            const Vec2 at{side * x, y};
            bool clear = true;  // at least 0.3 units of sky between the sun and every piece
            for (const Keep& k : keep) clear = clear && (k.at - at).length() - k.reach - kRadius >= 0.3f;
            if (clear) return at;
        }
    return std::nullopt;
}

void addLevelSun(Json& root, const LevelDesc& l, const Palette& pal, int theme) {
    if (const std::optional<Vec2> at = sunPlace(l, theme))
        root["children"].push_back(decor("Sun", *at, circle(0.9f, mix(pal.accent, "#ffffff", 0.35f)), -98));
}

}  // namespace

nlohmann::ordered_json buildLevelRoot(const LevelDesc& l, int n) {
    std::string prefix = "l";
    prefix += std::to_string(n);
    prefix += '_';
    pieces::IdSource ids{prefix, {}};
    Json root = {{"id", "root" + std::to_string(n)}, {"name", std::to_string(n)}, {"active", false}};
    Json kids = Json::array();
    kids.push_back(pieces::tempBird(l, ids));
    kids.push_back(pieces::goal(l.goal, ids));
    for (Vec2 c : l.candies) kids.push_back(pieces::candy(c, ids));
    // The stored solution goes with the level for the free hints: each stick and its place.
    Json places = Json::array();
    for (size_t i = 0; i < l.sticks.size(); ++i) {
        kids.push_back(pieces::stick(l.sticks[i], ids));
        if (i < l.solution.size())
            places.push_back({{"stick", kids.back()["id"]}, {"at", {l.solution[i].x, l.solution[i].y}}});
    }
    for (const PieceDesc& p : l.pieces) kids.push_back(pieces::piece(p, ids));
    root["components"] = Json::array({{{"type", "LevelSolution"}, {"places", places}}});
    root["children"] = kids;
    return root;
}

nlohmann::ordered_json buildThemeScene(const ThemeDesc& t, const SceneOptions& opt) {
    Json objs = Json::array();
    objs.push_back({{"name", "Main Camera"},
                    {"tag", "MainCamera"},
                    {"position", {0, kCameraY, -10}},
                    {"components", Json::array({{{"type", "Camera"}, {"orthographicSize", kCameraSize}, {"background", t.palette.skyBottom}},
                                                {{"type", "CameraFit"},
                                                 {"viewMin", {kBoardView[0], kBoardView[1]}},
                                                 {"viewMax", {kBoardView[2], kBoardView[3]}},
                                                 {"topReserve", kTopBarReserve}}})}});
    if (!opt.minimal)
        for (auto& o : background(t.palette, t.index)) objs.push_back(o);
    objs.push_back(pieces::boardFrame(t.palette));

    // Managers.
    Json mgr = {{"id", "gm"},
                {"name", "Managers"},
                {"components",
                 Json::array({{{"type", "GameManager"},
                               {"themeOpeningUI", "opening"},
                               {"endLevelScreen", "endScreen"},
                               {"levels", Json::array()},
                               {"ownedCoinText", "ownedCoins"},
                               {"levelCoinText", "levelCoins"},
                               {"levelNumberText", "levelNumber"}},
                              {{"type", "BirdManager"}},
                              {{"type", "BreakAnims"}},
                              {{"type", "AdManager"},
                               {"AdCoinObject", "adCoin"},
                               {"AdBirdObject", "adBird"},
                               {"AdCoinBtn", "adCoinBtn"},
                               {"AdBirdBtn", "adBirdBtn"},
                               {"nextTimeText", "nextTime"}},
                              {{"type", "HintManager"}, {"hintButton", "hintBtn"}},
                              {{"type", "UndoManager"}, {"undoButton", "undoBtn"}},
                              {{"type", "StickDragLook"}}})}};
    int b = t.index;
    Json levelIds = Json::array();
    for (int r = 0; r < progress::kLevelsPerTheme; ++r) levelIds.push_back("root" + std::to_string(progress::globalIndex(r, b) + 1));
    mgr["components"][0]["levels"] = levelIds;

    // The level's user interface. Score's object: child 1 is the end screen, whose child 1 holds
    // the three star pictures.
    // The top bar, in a band along the screen's top edge that the board keeps clear of: the menu
    // and the level number on the left, the candy tally in the middle, the controls of play on the
    // right (undo, hint, and the restart last).
    Json hud = art::stretched(ui("Hud", {0.5f, 0.5f}, {0, 0}, {720, 1280}));
    const float barY = -kTopBarMiddle, barH = kTopBarHeight;
    Json levelNumber = text("LevelNumber", {0, 1}, {208, barY}, {168, barH}, "Level 1", 26);
    levelNumber["id"] = "levelNumber";
    Json menuButton = button("MenuButton", {0, 1}, {64, barY}, {104, barH}, "Menu", {{"gm", "backToMainMenu"}}, "#ef476f", 24);
    Json undo = button("UndoButton", {1, 1}, {-264, barY}, {96, barH}, "Undo", {{"gm", "undoMove"}}, "#9d4edd", 24);
    undo["id"] = "undoBtn";
    for (Json& c : undo["components"])
        if (c["type"] == "Button") c["interactable"] = false;  // nothing to put back yet
    Json hint = button("HintButton", {1, 1}, {-166, barY}, {84, barH}, "Hint", {{"gm", "showHint"}}, "#4cc9f0", 24);
    hint["id"] = "hintBtn";
    // Play the level again at any time (a bird resting on a stick never reaches the nest).
    Json restartButton = button("RestartButton", {1, 1}, {-64, barY}, {104, barH}, "Retry", {{"gm", "tryAgain"}}, "#ffd166", 24);
    Json badGuy = candyTally(barY);
    hud["children"] = Json::array({panel(ui("TopBar", {0, 1}, {208, barY}, {168, barH}), "#00000055", 32), levelNumber, badGuy,
                                   menuButton, undo, hint, restartButton});
    Json endScreen = panel(ui("EndScreen", {0.5f, 0.5f}, {0, 0}, {600, 900}), "#2b2d42", 40, "#8d99ae");
    endScreen["id"] = "endScreen";
    endScreen["active"] = false;
    Json stars = ui("Stars", {0.5f, 1}, {0, -230}, {540, 200});
    stars["id"] = "endStars";
    Json starKids = Json::array();
    for (int i = 0; i < 3; ++i) {
        Json star = uiStar("Star" + std::to_string(i + 1), {0.5f, 0.5f}, {(i - 1) * 175.f, i == 1 ? 20.f : 0.f}, 170, true);
        star["active"] = false;
        starKids.push_back(star);
    }
    stars["children"] = starKids;
    Json slots = ui("StarSlots", {0.5f, 1}, {0, -230}, {540, 200});
    Json slotKids = Json::array();
    for (int i = 0; i < 3; ++i)
        slotKids.push_back(uiStar("Slot" + std::to_string(i + 1), {0.5f, 0.5f}, {(i - 1) * 175.f, i == 1 ? 20.f : 0.f}, 170, false));
    slots["children"] = slotKids;
    Json title = text("Title", {0.5f, 1}, {0, -70}, {560, 80}, "Level complete!", 48, "#ffd166");
    title["id"] = "endTitle";
    // From the top: the title, the stars, the coins, the advert offer; then the way on (retry and
    // next side by side) and the menu along the bottom edge.
    const std::string nextColour = "#06d6a0";
    Json next = button("NextButton", {0.5f, 0}, {130, 210}, {240, 100}, "Next", {{"gm", "openNextLevel"}}, nextColour);
    next["id"] = "nextBtn";
    next["active"] = false;
    Json retry = button("RetryButton", {0.5f, 0}, {-130, 210}, {240, 100}, "Retry", {{"gm", "tryAgain"}}, "#ffd166");
    // Where the next-level control stands when a lost level offers none: its greyed shape, so the
    // row stays whole and says that the way on is shut. It lies under the control (drawn first).
    // It looks exactly as the control does when it cannot be pressed, as every disabled control.
    Json nextShut = panel(ui("NextShut", {0.5f, 0}, {130, 210}, {240, 100}), disabledLook(nextColour), 28, disabledLook(shade(nextColour, 0.6f)));
    nextShut["components"].back()["blocksPointer"] = false;
    nextShut["children"] = Json::array({text("Label", {0.5f, 0.5f}, {0, 0}, {240, 100}, "Next", 42, disabledLook(inkOn(nextColour)))});
    retry["id"] = "retryBtn";
    retry["active"] = false;
    Json levelCoins = text("LevelCoins", {0.5f, 1}, {-90, -390}, {200, 60}, "0", 44, "#ffd60a");
    levelCoins["id"] = "levelCoins";
    Json ownedCoins = text("OwnedCoins", {0.5f, 1}, {150, -390}, {200, 60}, "0", 36, "#edf2f4");
    ownedCoins["id"] = "ownedCoins";
    Json coinIcon = image("CoinIcon", {0.5f, 1}, {-200, -390}, {56, 56},
                          {{"shape", "circle"}, {"radius", 28}, {"fill", "#ffd60a"}, {"outline", "#e09f3e"}, {"outlineWidth", 5}});
    Json bank = text("BankLabel", {0.5f, 1}, {150, -350}, {200, 30}, "bank", 22, "#8d99ae", false);
    // The advert offers: coins, or on every fifth level a new bird.
    Json adCoin = panel(ui("AdCoinOffer", {0.5f, 1}, {0, -525}, {520, 170}), "#3d405b", 24);
    adCoin["id"] = "adCoin";
    Json adCoinBtn = button("AdCoinButton", {0.5f, 0.5f}, {0, -25}, {440, 84}, "Advert: 3x coins", {{"gm", "showAdForCoins"}}, "#118ab2", 30);
    adCoinBtn["id"] = "adCoinBtn";
    adCoin["children"] = Json::array({text("AdCoinNote", {0.5f, 0.5f}, {0, 50}, {480, 44}, "Triple this level's coins", 26, "#edf2f4", false), adCoinBtn});
    Json adBird = panel(ui("AdBirdOffer", {0.5f, 1}, {0, -525}, {520, 170}), "#3d405b", 24);
    adBird["id"] = "adBird";
    adBird["active"] = false;
    Json pictures = ui("AdBirdPictures", {0, 0.5f}, {80, 0}, {120, 120});
    Json picKids = Json::array();
    for (const std::string& name : opt.advertBirds) {
        Json p = templatePreview(opt.assetsDir, "Birds/" + name, name, 1.3f);
        p["components"][0]["anchoredPosition"] = Json::array({0, 0});
        p["active"] = false;
        picKids.push_back(p);
    }
    pictures["children"] = picKids;
    Json adBirdBtn = button("AdBirdButton", {0.5f, 0.5f}, {65, -25}, {350, 84}, "Advert: new bird", {{"gm", "showAdForNewBird"}}, "#8338ec", 28);
    adBirdBtn["id"] = "adBirdBtn";
    Json nextTime = text("NextTimeText", {0.5f, 0.5f}, {65, 50}, {350, 44}, "Enjoy your new bird!", 26, "#ffd166");
    nextTime["id"] = "nextTime";
    nextTime["active"] = false;
    adBird["children"] = Json::array({pictures, adBirdBtn, nextTime});
    Json menuBtn = button("EndMenuButton", {0.5f, 0}, {0, 88}, {220, 76}, "Menu", {{"gm", "backToMainMenu"}}, "#ef476f");
    // Child 1 must hold the three stars; the empty slots come first so the stars draw over them.
    endScreen["children"] = Json::array({slots, stars, title, coinIcon, levelCoins, bank, ownedCoins, adCoin, adBird, nextShut, next, retry, menuBtn});

    // The theme opening: a strip along the bottom edge, over the spikes, where no piece of a
    // level lies, so it never hides the nest or a candy while it shows.
    Json opening = ui("ThemeOpening", {0.5f, 0}, {0, 65}, {680, 110});
    opening["id"] = "opening";
    opening["active"] = false;
    opening["components"].push_back({{"type", "Animator"}, {"stateLength", 2.0}});
    opening["components"].push_back({{"type", "Panel"}, {"colour", "#00000066"}, {"corner", 40}, {"blocksPointer", false}});
    const std::string tip = t.levels.empty() ? std::string() : t.levels.front().tip;
    if (tip.empty()) {
        opening["children"] = Json::array({text("ThemeNumber", {0.5f, 0.5f}, {0, 30}, {640, 40}, "Theme " + std::to_string(b), 28, "#ffd166"),
                                           text("ThemeTitle", {0.5f, 0.5f}, {0, -16}, {640, 56}, t.title, 44)});
    } else {
        // The theme's first level teaches its new piece: the tip takes the second line.
        // The tip in the regular face, so a sentence of fifty letters fits one line.
        opening["children"] = Json::array({text("ThemeNumber", {0.5f, 0.5f}, {0, 28}, {650, 44}, "Theme " + std::to_string(b) + ": " + t.title, 32, "#ffd166"),
                                           text("ThemeTip", {0.5f, 0.5f}, {0, -20}, {650, 40}, tip, 25, "#ffffff", false)});
    }

    // While the end of a level is celebrated, a transparent catcher over the whole screen takes
    // the pointer (the panel's controls wait) and a tap on it skips to the end.
    Json catcher = art::stretched(ui("SkipCelebration", {0.5f, 0.5f}, {0, 0}, {720, 1280}));
    catcher["id"] = "skipCatcher";
    catcher["active"] = false;
    catcher["components"].push_back({{"type", "Panel"}, {"colour", "#00000000"}, {"corner", 0}, {"blocksPointer", true}});
    catcher["components"].push_back({{"type", "Button"}, {"onPress", Json::array({{{"target", "canvas"}, {"operation", "skip"}}})}});

    Json canvas = art::stretched(ui("Canvas", {0.5f, 0.5f}, {0, 0}, {720, 1280}));
    canvas["id"] = "canvas";
    canvas["components"].push_back({{"type", "Score"}, {"nextLevelBtn", "nextBtn"}, {"tryAgainBtn", "retryBtn"}});
    canvas["components"].push_back({{"type", "EndCelebration"},
                                    {"endScreen", "endScreen"},
                                    {"title", "endTitle"},
                                    {"stars", "endStars"},
                                    {"levelCoins", "levelCoins"},
                                    {"ownedCoins", "ownedCoins"},
                                    {"skipCatcher", "skipCatcher"},
                                    {"burst", "nestBurst"}});
    // Score's object: child 1 must stay the end screen (its child 1 holds the star pictures).
    canvas["children"] = Json::array({hud, endScreen, catcher});
    // The theme opening on a layer of its own, before the level's interface in scene order, so
    // the end screen is drawn over it when a short first level ends while it still shows.
    Json openingLayer = art::stretched(ui("OpeningLayer", {0.5f, 0.5f}, {0, 0}, {720, 1280}));
    openingLayer["children"] = Json::array({opening});

    // The sparkles of a win, flying out from the nest.
    Json burst = {{"id", "nestBurst"}, {"name", "NestBurst"}, {"active", false}, {"components", Json::array()}};
    Json sparks = Json::array();
    for (int i = 0; i < 10; ++i)
        sparks.push_back(decor("Spark", {0, 0}, i % 2 ? circle(0.2f, "#ffffff", t.palette.accent, 0.05f)
                                                      : circle(0.3f, t.palette.accent, "#ffffff", 0.06f), 30));
    burst["children"] = sparks;

    objs.push_back(mgr);
    std::vector<Json> roots;
    for (int r = 0; r < progress::kLevelsPerTheme && r < int(t.levels.size()); ++r)
        roots.push_back(buildLevelRoot(t.levels[size_t(r)], progress::globalIndex(r, b) + 1));
    if (!opt.minimal)
        for (size_t r = 0; r < roots.size(); ++r) addLevelSun(roots[r], t.levels[r], t.palette, t.index);
    if (opt.handHints) {
        // The pointing hands of the first two levels; the sticks to move are their first ones.
        // Each hand is the last child of its own level's root, so it shows only with its level.
        auto finger = [](const std::string& name, const std::string& id) {
            Json f = {{"id", id}, {"name", name}, {"position", {0, -20}},
                      {"components", Json::array({{{"type", "Animator"}, {"stateLength", 0.8}},
                                                  sprite(circle(0.28f, "#ffe0bd", "#c68642", 0.05f), 8)})},
                      {"children", Json::array({decor("Pointer", {-0.18f, 0.34f}, box({0.16f, 0.5f}, 0.08f, "#ffe0bd", "#c68642", 0.04f), 8, 20)})}};
            return f;
        };
        objs.push_back({{"name", "HowToPlay"},
                        {"components", Json::array({{{"type", "HowToPlay"},
                                                     {"sticks", Json::array({"l1_stick0", "l2_stick0"})},
                                                     {"fingerFirstLevel", "finger1"},
                                                     {"fingerSecondLevel", "finger2"}}})}});
        if (roots.size() >= 2) {
            roots[0]["children"].push_back(finger("FingerFirstLevel", "finger1"));
            roots[1]["children"].push_back(finger("FingerSecondLevel", "finger2"));
        }
    }
    for (Json& root : roots) objs.push_back(std::move(root));
    objs.push_back(burst);
    objs.push_back(openingLayer);
    objs.push_back(canvas);
    return {{"objects", objs}};
}

}  // namespace levels
