/*
 * Turns level descriptions into the Json objects of a scene: a name and position, an optional tag,
 * a list of components and drawn or active children. Sticks, candies, the nest, the arrows and the
 * board frame each have a function of their own, while `piece` picks a builder by the piece's type
 * string. A typical builder starts from `object`, adds a collider and a sprite, then sets its
 * children, whose order matters where a comment speaks of child 0. One IdSource is passed by
 * reference through the builders, nested ones included, so the order of the calls decides which
 * object asks for an id first.
 */
#include "levels/Pieces.h"

#include <cmath>

namespace levels::pieces {

using namespace art;

namespace {

constexpr int kBoardOrder = 1;   // blocks, walls
constexpr int kPickupOrder = 2;  // candies, keys, switches
// Shares its value with the pickups, so the order number alone does not settle whether a stick or
// a candy is drawn on top where they overlap.
constexpr int kStickOrder = 2;
constexpr int kNestFrontOrder = 5;  // the nest's bowl, in front of the bird (3) and its hat (4) sitting in it

// A name other than "Red" or "Blue" gets the green, an empty one included. `colourSymbol` tests
// the same two names and falls through the same way, so fill and symbol agree; a new colour has to
// be added to both.
const char* symbolColour(const std::string& colour) {
    if (colour == "Red") return "#e63946";
    if (colour == "Blue") return "#3a86ff";
    return "#2a9d8f";
}

/// A symbol per colour, so the colours can be told apart without seeing colour.
Json colourSymbol(const std::string& colour, float size) {
    if (colour == "Red") return circle(size * 0.5f, "#ffffff");
    if (colour == "Blue") return box({size, size}, 0.02f, "#ffffff");
    // The triangle is `h` tall, with 0.45 of that below the centre and 0.55 above. At size 0.26,
    // `h` is 0.234, so the base lies at about -0.105, the tip at 0.129 and the lower corners at
    // 0.143 to either side.
    float h = size * 0.9f;
    return polygon({{-size * 0.55f, -h * 0.45f}, {size * 0.55f, -h * 0.45f}, {0, h * 0.55f}}, "#ffffff");
}

// The common start of the objects here. It gives no id: a builder whose object needs one sets it
// afterwards. An empty tag and a zero angle are left out of the Json rather than written, so a
// reader has to treat a missing field as no tag or no rotation.
Json object(const std::string& name, const std::string& tag, Vec2 at, float angle = 0) {
    Json o = {{"name", name}};
    if (!tag.empty()) o["tag"] = tag;
    o["position"] = {at.x, at.y};
    if (angle != 0) o["rotation"] = angle;
    // Present even when nothing is added to it, as for the arrows' holder in `tempBird`.
    o["components"] = Json::array();
    return o;
}

// The trigger flag and the bounce are written only when set. Ice, wood, stones and gates pass
// neither, so their colliders are solid and carry no bounce of their own.
Json boxCollider(Vec2 size, bool trigger = false, float bounce = 0) {
    Json c = {{"type", "BoxCollider2D"}, {"size", {size.x, size.y}}};
    if (trigger) c["isTrigger"] = true;
    if (bounce > 0) c["bounce"] = bounce;
    return c;
}

Json circleCollider(float r, bool trigger = false) {
    Json c = {{"type", "CircleCollider2D"}, {"radius", r}};
    if (trigger) c["isTrigger"] = true;
    return c;
}

// Gives a vector of length one, with 0.7071 for both parts of a diagonal. North-west has no test
// of its own: it is what remains, so an unknown name points there too. A joined launch such as
// "ArrowN+ArrowE" also matches nothing here, so each arrow has to arrive as a separate name.
Vec2 arrowDirection(const std::string& name) {
    if (name == "ArrowN") return {0, 1};
    if (name == "ArrowNE") return {0.7071f, 0.7071f};
    if (name == "ArrowE") return {1, 0};
    if (name == "ArrowSE") return {0.7071f, -0.7071f};
    if (name == "ArrowS") return {0, -1};
    if (name == "ArrowSW") return {-0.7071f, -0.7071f};
    if (name == "ArrowW") return {-1, 0};
    return {-0.7071f, 0.7071f};
}

/// What sits inside a block that breaks open: an active piece hidden behind the block.
Json inner(const std::string& inside, IdSource& ids) {
    // The candy takes its id from the same source as the loose ones, and its position is relative
    // to the block that holds it.
    if (inside == "candy") {
        Json c = candy({0, 0}, ids);
        c["position"] = {0, 0};
        return c;
    }
    // Goes through `piece` because the key's own builder is defined further down. The fresh
    // PieceDesc keeps the default angle and the other defaults, so nothing of the outer block
    // carries over.
    if (inside == "key") {
        PieceDesc k;
        k.type = "key";
        Json j = piece(k, ids);
        j["position"] = {0, 0};
        return j;
    }
    // A plain stone chunk that tumbles out.
    Json o = object("Rubble", "", {0, 0});
    // Reached for an empty or unknown `inside` as well. Order 0 puts the chunk behind the block's
    // own sprite, which hides it until the block opens. It gets no id and no collider here.
    o["components"].push_back(sprite(box({0.5f, 0.35f}, 0.08f, "#9a8c98", "#4a4e69", 0.04f), 0));
    return o;
}

}  // namespace

// Makes the holder of the launch arrows at the bird's place, with one child per entry of
// `l.arrows` in the same order. With no arrows the holder still has an empty child list.
Json tempBird(const LevelDesc& l, IdSource& ids) {
    Json t = object("TempBird", "", l.bird);
    t["id"] = ids.make("tempbird");
    Json kids = Json::array();
    for (const std::string& a : l.arrows) {
        Vec2 d = arrowDirection(a);
        // The arrow is drawn pointing along +x and turned into place, so the angle is counted in
        // degrees from east: ArrowN gives 90, ArrowNW 135 and ArrowSE -45. ArrowE gives 0, for
        // which `object` writes no rotation.
        float angle = std::atan2(d.y, d.x) * 57.29578f;
        // Sits 0.85 from the bird along its direction, so ArrowSE lands at about (0.6, -0.6).
        Json arrow = object(a, "", {d.x * 0.85f, d.y * 0.85f}, angle);
        // The arrow's own sprite is its head; the shaft is a part of it.
        arrow["components"].push_back(sprite(polygon({{0.02f, 0.22f}, {0.34f, 0}, {0.02f, -0.22f}}, "#ffd166", "#e76f51", 0.035f), 5));
        // Child 0: a soft glow that the first press hides.
        Json glow = object("Glow", "", {0, 0});
        // One order below the head and shaft, so the glow shows only around them.
        glow["components"].push_back(sprite(circle(0.36f, "#fff3b0"), 4, "#ffffff80"));
        arrow["children"] = Json::array({glow, decor("Shaft", {-0.12f, 0}, box({0.3f, 0.16f}, 0.04f, "#ffd166", "#e76f51", 0.035f), 5)});
        kids.push_back(arrow);
    }
    t["children"] = kids;
    return t;
}

// The collider is a trigger: the bird passes through a candy instead of bouncing off it. Its
// radius of 0.32 is wider than the drawn ball (0.26), but the wrapper ends reach 0.45 from the
// centre, so touching a wrapper's tip is not yet touching the candy.
Json candy(Vec2 at, IdSource& ids) {
    Json c = object("Candy", "Candy", at);
    c["id"] = ids.make("candy");
    c["components"].push_back(circleCollider(0.32f, true));
    c["components"].push_back(sprite(circle(0.26f, "#ff5d8f", "#c9184a", 0.04f), kPickupOrder));
    c["children"] = Json::array({
        decor("WrapLeft", {-0.33f, 0}, polygon({{0.1f, 0}, {-0.12f, 0.16f}, {-0.12f, -0.16f}}, "#ffb3c6", "#c9184a", 0.03f),
              kPickupOrder),
        decor("WrapRight", {0.33f, 0}, polygon({{-0.1f, 0}, {0.12f, 0.16f}, {0.12f, -0.16f}}, "#ffb3c6", "#c9184a", 0.03f),
              kPickupOrder),
        decor("Shine", {-0.08f, 0.09f}, circle(0.07f, "#ffe5ec"), kPickupOrder),
    });
    return c;
}

// The trigger is 1.3 wide while the bowl's rim runs from -0.75 to 0.75, so the outermost 0.1 on
// each side is picture only. Bowl and twigs are drawn in front of the bird, flag and pole behind
// it.
Json goal(Vec2 at, IdSource& ids) {
    Json g = object("Goal", "End", at);
    g["id"] = ids.make("goal");
    g["components"].push_back(boxCollider({1.3f, 0.8f}, true));
    g["components"].push_back(sprite(polygon({{-0.75f, 0.1f}, {0.75f, 0.1f}, {0.5f, -0.35f}, {-0.5f, -0.35f}}, "#a0522d",
                                             "#5c2e0e", 0.05f),
                                     kNestFrontOrder));
    g["children"] = Json::array({
        decor("Twigs", {0, 0.12f}, box({1.6f, 0.14f}, 0.07f, "#c68642", "#5c2e0e", 0.03f), kNestFrontOrder),
        decor("Flag", {0.55f, 0.65f}, polygon({{0, 0}, {0.45f, 0.15f}, {0, 0.3f}}, "#ffb703", "#fb8500", 0.03f), kBoardOrder),
        decor("Pole", {0.55f, 0.45f}, box({0.05f, 0.7f}, 0.02f, "#5c2e0e"), kBoardOrder),
    });
    return g;
}

Json stick(const StickDesc& s, IdSource& ids) {
    // Any other kind, an empty one included, makes the straight stick.
    bool bump = s.kind == "Bump";
    // Numbered so that a script can name each stick of a level.
    std::string name = (bump ? "BumpStick" : "Stick") + std::to_string(ids.next["stick"] + 1);
    Json o = object(name, "Stick", s.at, s.angle);
    // Comes after the name has read the "stick" counter; keep that order, because scripts find
    // sticks by the number in the name. Straight and bent sticks draw on the same counter.
    o["id"] = ids.make("stick");
    o["components"].push_back({{"type", "StickMovement"}});
    if (bump) {
        // A bent stick: a shallow roof that throws the bird sideways.
        Json pts = Json::array();
        // One closed outline, the lower edge from left to right and then the upper edge back. The
        // upper edge climbs from 0.14 at the ends to 0.46 in the middle, a slope of about 18
        // degrees on either side.
        for (Vec2 p : std::vector<Vec2>{{-1, -0.12f}, {0, 0.22f}, {1, -0.12f}, {1, 0.14f}, {0, 0.46f}, {-1, 0.14f}})
            pts.push_back({p.x, p.y});
        // The same bounce as the straight stick below, so the two differ in shape and not in
        // liveliness.
        o["components"].push_back({{"type", "PolygonCollider2D"}, {"points", pts}, {"bounce", 0.75}});
        // The outline as a whole is bent inwards along its lower edge, but each half alone is
        // convex. The stick's own sprite draws the left half and a child draws the right one; both
        // must follow the collider's points if those change.
        o["components"].push_back(sprite(polygon({{-1, -0.12f}, {0, 0.22f}, {0, 0.46f}, {-1, 0.14f}}, "#d4a373", "#7f5539", 0.04f),
                                         kStickOrder));
        o["children"] = Json::array(
            {decor("RightHalf", {0, 0}, polygon({{0, 0.22f}, {1, -0.12f}, {1, 0.14f}, {0, 0.46f}}, "#d4a373", "#7f5539", 0.04f),
                   kStickOrder)});
    } else {
        o["components"].push_back(boxCollider({2, 0.3f}, false, 0.75f));
        o["components"].push_back(sprite(box({2, 0.3f}, 0.15f, "#e9c46a", "#8d6e3f", 0.04f), kStickOrder));
    }
    // On a straight stick the cap is 0.42 tall against the stick's 0.3, so it stands out 0.06
    // above and below. A bird coming down on the middle 0.6 meets the deadly cap first, while the
    // parts from 0.3 to 1 on either side remain to bounce off.
    if (s.unbreakableCap) {
        Json cap = object("Cap", "Unbreakable", {0, 0});
        if (bump)
            cap["components"].push_back({{"type", "PolygonCollider2D"},
                                         {"points", Json::array({{-0.3f, 0.2f}, {0.3f, 0.2f}, {0.3f, 0.6f}, {-0.3f, 0.6f}})}});
        else
            cap["components"].push_back(boxCollider({0.6f, 0.42f}));
        cap["components"].push_back(sprite(box({0.6f, 0.42f}, 0.06f, "#6c757d", "#343a40", 0.04f), kStickOrder));
        // Child 0 must be the cap; grain lines come after it.
        Json kids = o.contains("children") ? o["children"] : Json::array();
        // On a bent stick this moves the right half from child 0 to child 1; on a straight one the
        // cap is the only child.
        kids.insert(kids.begin(), cap);
        o["children"] = kids;
    }
    return o;
}

namespace {

// Ice and wood carry the same tag, so only the name and the look tell them apart. The glint is
// scaled from the block's size: on a block of 2 by 0.5 it is 0.7 long and sits at (-0.4, 0.1).
Json ice(const PieceDesc& p, IdSource& ids) {
    Json o = object("Ice", "Breakable", p.at, p.angle);
    o["id"] = ids.make("ice");
    o["components"].push_back(boxCollider(p.size));
    o["components"].push_back(sprite(box(p.size, 0.08f, "#bde0fe", "#48cae4", 0.05f), kBoardOrder, "#ffffffe0"));
    o["children"] = Json::array({decor("Glint", {-p.size.x * 0.2f, p.size.y * 0.2f},
                                       box({p.size.x * 0.35f, 0.07f}, 0.03f, "#ffffff"), kBoardOrder, 20)});
    return o;
}

Json wood(const PieceDesc& p, IdSource& ids) {
    Json o = object("BreakableWood", "Breakable", p.at, p.angle);
    o["id"] = ids.make("wood");
    o["components"].push_back(boxCollider(p.size));
    o["components"].push_back(sprite(box(p.size, 0.06f, "#bc6c25", "#6f3b12", 0.05f), kBoardOrder));
    o["children"] = Json::array({decor("Grain", {0, 0}, box({p.size.x * 0.8f, 0.05f}, 0.02f, "#8f4e1c"), kBoardOrder)});
    return o;
}

// Serves both "stone" and "icestone", which differ in name and colours only. Both are drawn one
// order above ice, wood and walls.
Json stone(const PieceDesc& p, IdSource& ids) {
    bool icy = p.type == "icestone";
    Json o = object(icy ? "IceUnStone" : "Stone", "Unbreakable", p.at, p.angle);
    o["id"] = ids.make("stone");
    o["components"].push_back(boxCollider(p.size));
    o["components"].push_back(sprite(box(p.size, 0.1f, icy ? "#90e0ef" : "#8d99ae", icy ? "#0077b6" : "#2b2d42", 0.05f),
                                     kBoardOrder + 1));
    Json kids = Json::array();
    // An unknown word in `inside` still gives rubble, but an empty one adds no inner object,
    // unlike a hanging block, which gets rubble in that case.
    if (!p.inside.empty()) kids.push_back(inner(p.inside, ids));  // child 0: what it breaks open to
    kids.push_back(decor("Crack", {p.size.x * 0.15f, 0}, box({0.05f, p.size.y * 0.6f}, 0.02f, icy ? "#0077b6" : "#2b2d42"),
                         kBoardOrder + 1, 25));
    o["children"] = kids;
    return o;
}

// Has neither tag nor id, so other objects cannot refer to it by id; the id source is taken only
// to fit the builder table's signature. A plank returns twice the bounce of a wall, 0.6 against
// 0.3.
Json wallOrPlank(const PieceDesc& p, IdSource&) {
    Json o = object(p.type == "wall" ? "Wall" : "Plank", "", p.at, p.angle);
    o["components"].push_back(boxCollider(p.size, false, p.type == "plank" ? 0.6f : 0.3f));
    o["components"].push_back(sprite(box(p.size, 0.08f, "#adb5bd", "#495057", 0.04f), kBoardOrder));
    return o;
}

// Always 0.8 by 0.8: the description's size is not used, nor is it for the key, magnet, wormhole
// and switch below.
Json tnt(const PieceDesc& p, IdSource& ids) {
    Json o = object("TNT", "TNT", p.at, p.angle);
    o["id"] = ids.make("tnt");
    o["components"].push_back({{"type", "TNTCollision"}});
    o["components"].push_back(boxCollider({0.8f, 0.8f}));
    o["components"].push_back(sprite(box({0.8f, 0.8f}, 0.08f, "#d62828", "#6a040f", 0.05f), kBoardOrder));
    o["children"] = Json::array({decor("Band", {0, 0}, box({0.8f, 0.22f}, 0.02f, "#fcbf49"), kBoardOrder),
                                 decor("Fuse", {0.1f, 0.5f}, box({0.06f, 0.25f}, 0.02f, "#343a40"), kBoardOrder, -20)});
    return o;
}

// The trigger is centred on the ring and reaches 0.35, well past the ring's 0.18, which makes the
// key easier to catch.
Json key(const PieceDesc& p, IdSource& ids) {
    Json o = object("Key", "TNT_Key", p.at, p.angle);
    o["id"] = ids.make("key");
    o["components"].push_back(circleCollider(0.35f, true));
    o["components"].push_back(sprite(circle(0.18f, "#ffd60a", "#b08900", 0.04f), kPickupOrder));
    o["children"] = Json::array({decor("Shaft", {0.3f, 0}, box({0.4f, 0.09f}, 0.03f, "#ffd60a", "#b08900", 0.03f), kPickupOrder),
                                 decor("Tooth", {0.42f, -0.09f}, box({0.08f, 0.12f}, 0.02f, "#ffd60a"), kPickupOrder)});
    return o;
}

// A single round trigger stands in for the whole horseshoe shape, so the bird can take the magnet
// through the gap between its arms.
Json magnet(const PieceDesc& p, IdSource& ids) {
    Json o = object("Magnet", "Magnet", p.at, p.angle);
    o["id"] = ids.make("magnet");
    o["components"].push_back(circleCollider(0.4f, true));
    o["components"].push_back(sprite(box({0.7f, 0.2f}, 0.08f, "#e63946", "#9d0208", 0.04f), kPickupOrder));
    o["children"] = Json::array({decor("LeftArm", {-0.25f, 0.22f}, box({0.2f, 0.45f}, 0.05f, "#e63946", "#9d0208", 0.04f), kPickupOrder),
                                 decor("RightArm", {0.25f, 0.22f}, box({0.2f, 0.45f}, 0.05f, "#e63946", "#9d0208", 0.04f), kPickupOrder),
                                 decor("LeftTip", {-0.25f, 0.42f}, box({0.2f, 0.1f}, 0.02f, "#f1faee"), kPickupOrder),
                                 decor("RightTip", {0.25f, 0.42f}, box({0.2f, 0.1f}, 0.02f, "#f1faee"), kPickupOrder)});
    return o;
}

// The trigger (0.45) is a little smaller than the drawn disc (0.5), so the bird has to be over the
// rim before it counts. Nothing written here names the twin: two holes differ only in id and
// position.
Json wormhole(const PieceDesc& p, IdSource& ids) {
    Json o = object("WormHole", "WormHole", p.at);
    o["id"] = ids.make("hole");
    o["components"].push_back(circleCollider(0.45f, true));
    o["components"].push_back(sprite(circle(0.5f, "#7b2cbf", "#3c096c", 0.06f), kBoardOrder));
    o["children"] = Json::array({decor("Ring", {0, 0}, circle(0.32f, "#9d4edd"), kBoardOrder),
                                 decor("Core", {0, 0}, circle(0.15f, "#10002b"), kBoardOrder)});
    return o;
}

// The colour is the prefix of the tag: a "Red" switch is tagged "RedColoredBtn" and a "Red" gate
// "RedUnbreakable". No id joins the two objects, so the spelling of `colour` has to be the same in
// both descriptions.
Json colourSwitch(const PieceDesc& p, IdSource& ids) {
    Json o = object(p.colour + "Switch", p.colour + "ColoredBtn", p.at);
    o["id"] = ids.make("switch");
    o["components"].push_back(circleCollider(0.35f, true));
    o["components"].push_back(sprite(circle(0.3f, symbolColour(p.colour), "#1d3557", 0.05f), kPickupOrder));
    o["children"] = Json::array({decor("Symbol", {0, 0}, colourSymbol(p.colour, 0.22f), kPickupOrder)});
    return o;
}

// A solid block of the description's size, with a symbol of fixed size that does not grow with the
// gate.
Json gate(const PieceDesc& p, IdSource& ids) {
    Json o = object(p.colour + "Gate", p.colour + "Unbreakable", p.at, p.angle);
    o["id"] = ids.make("gate");
    o["components"].push_back(boxCollider(p.size));
    o["components"].push_back(sprite(box(p.size, 0.08f, symbolColour(p.colour), "#1d3557", 0.05f), kBoardOrder));
    o["children"] = Json::array({decor("Symbol", {0, 0}, colourSymbol(p.colour, 0.26f), kBoardOrder)});
    return o;
}

Json sawPicture() {
    std::vector<Vec2> teeth;
    // Sixteen points, 22.5 degrees apart, alternate between a tip at 0.46 and a notch at 0.34,
    // which makes eight teeth: point 0 is (0.46, 0), point 1 about (0.314, 0.130). The saws' round
    // collider of 0.4 runs between the two radii.
    for (int i = 0; i < 16; ++i) {
        float a = float(i) * 3.14159265f / 8;
        float r = i % 2 ? 0.34f : 0.46f;
        teeth.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return polygon(teeth, "#ced4da", "#495057", 0.04f);
}

/// A saw on an arm that swings about a pivot at `at`: a dynamic body pinned to the world there,
/// its collider (and so its weight) at the arm's end, pushed back up to `speed` whenever it
/// passes through its band either side of the bottom; fast enough, it goes all the way round.
Json swingingSaw(const PieceDesc& p, IdSource& ids) {
    // Here `low` and `high` are degrees either side of the bottom, unlike in a sliding saw, where
    // they are limits along an axis. A band from -60 to 60 is written as -0.5 to 0.5, the sine of
    // half of each.
    constexpr float kDegrees = 3.14159265f / 180;
    Json o = object(p.motion + "Saw", "Unbreakable", p.at);
    o["id"] = ids.make("mover");
    // The band is kept as the sine of half the angle, the way the rotation reads it.
    o["components"].push_back({{"type", "PendulumMovement"},
                               {"speed", p.speed},
                               {"x_limit_left", std::sin(p.low * kDegrees / 2)},
                               {"x_limit_right", std::sin(p.high * kDegrees / 2)}});
    // With no angular drag the body does not lose its swing to damping.
    o["components"].push_back({{"type", "RigidBody2D"}, {"mass", 1}, {"angularDrag", 0}});
    Json collider = circleCollider(0.4f);
    // The body's origin stays at the pivot and only the collider hangs down. With an arm of 2 the
    // collider, blade and hub are at (0, -2) and the arm's picture is centred at (0, -1); these
    // have to move together.
    collider["offset"] = {0, -p.arm};
    o["components"].push_back(collider);
    o["components"].push_back({{"type", "HingeJoint2D"}, {"anchor", {0, 0}}});
    o["components"].push_back(sprite(circle(0.14f, "#495057", "#212529", 0.04f), kBoardOrder + 1));
    o["children"] = Json::array({decor("Arm", {0, -p.arm / 2}, box({0.1f, p.arm}, 0.04f, "#868e96"), kBoardOrder),
                                 decor("Blade", {0, -p.arm}, sawPicture(), kBoardOrder),
                                 decor("Hub", {0, -p.arm}, circle(0.12f, "#495057"), kBoardOrder)});
    return o;
}

/// A saw sliding between its limits, some spinning as they go: a kinematic body that game code
/// moves.
Json mover(const PieceDesc& p, IdSource& ids) {
    // Only this exact word gives the swinging saw.
    if (p.motion == "Circular") return swingingSaw(p, ids);
    Json o = object(p.motion + "Saw", "Unbreakable", p.at);
    o["id"] = ids.make("mover");
    Json pm = {{"type", "PendulumMovement"}, {"speed", p.speed}};
    // Tests whether the motion begins with "Vertical", so longer names with that start count too.
    // Any other motion slides sideways. Just the limits of the chosen axis are written.
    if (p.motion.rfind("Vertical", 0) == 0) {
        pm["y_limit_down"] = p.low;
        pm["y_limit_up"] = p.high;
    } else {
        pm["x_limit_left"] = p.low;
        pm["x_limit_right"] = p.high;
    }
    o["components"].push_back(pm);
    // Kinematic, so neither gravity nor a hit from the bird moves the saw off its track.
    o["components"].push_back({{"type", "RigidBody2D"}, {"bodyType", "Kinematic"}});
    o["components"].push_back(circleCollider(0.4f));
    o["components"].push_back(sprite(sawPicture(), kBoardOrder));
    o["children"] = Json::array({decor("Hub", {0, 0}, circle(0.12f, "#495057"), kBoardOrder)});
    return o;
}

/// What hangs at a rope's end, `drop` below its hook.
Json ropeWeight(const PieceDesc& p, float drop, IdSource& ids) {
    Json weight;
    // An empty or unknown weight ends in the last branch as the plain stick, "StableHangingStick".
    std::string w = p.weight.empty() ? "Stick" : p.weight;
    if (w == "Axe") {
        weight = object("AxeHanging", "Unbreakable", {0, -drop});
        weight["components"].push_back({{"type", "StableStick"}});
        weight["components"].push_back({{"type", "RigidBody2D"}, {"mass", 1}});
        weight["components"].push_back(boxCollider({0.8f, 0.7f}));
        weight["components"].push_back(sprite(polygon({{-0.4f, -0.35f}, {0.4f, -0.35f}, {0.25f, 0.35f}, {-0.25f, 0.35f}}, "#adb5bd", "#343a40", 0.05f), kBoardOrder + 1));
        weight["children"] = Json::array({decor("Edge", {0, -0.3f}, box({0.8f, 0.08f}, 0.02f, "#f8f9fa"), kBoardOrder + 1)});
    } else if (w == "Block" || w == "IceBlock") {
        weight = object(w == "IceBlock" ? "IceUnHanging" : "HangingBlock", "Unbreakable", {0, -drop});
        weight["components"].push_back({{"type", "StableStick"}});
        weight["components"].push_back({{"type", "RigidBody2D"}, {"mass", 1}});
        weight["components"].push_back(boxCollider({0.8f, 0.8f}));
        weight["components"].push_back(sprite(box({0.8f, 0.8f}, 0.1f, w == "IceBlock" ? "#90e0ef" : "#8d99ae", "#2b2d42", 0.05f), kBoardOrder + 1));
        // Child 0: what it breaks open to; rubble unless the level says otherwise (a candy
        // inside counts as one of the level's three).
        weight["children"] = Json::array({inner(p.inside, ids)});
    } else {
        // Turns "RedStick" into "Red", the form that `symbolColour` and `colourSymbol` know.
        // "Stable" is not a colour and would come out green there, hence the separate fill and the
        // missing symbol for the plain stick.
        std::string prefix = w == "RedStick" ? "Red" : w == "BlueStick" ? "Blue" : w == "GreenStick" ? "Green" : "Stable";
        weight = object(prefix + "HangingStick", "StableStick", {0, -drop});
        weight["components"].push_back({{"type", "StableStick"}});
        weight["components"].push_back({{"type", "RigidBody2D"}, {"mass", 1}});
        // As long and thick as a stick of the level, but a little duller: 0.6 against 0.75.
        weight["components"].push_back(boxCollider({2, 0.3f}, false, 0.6f));
        std::string fill = prefix == "Stable" ? "#e9c46a" : symbolColour(prefix);
        weight["components"].push_back(sprite(box({2, 0.3f}, 0.15f, fill, "#8d6e3f", 0.04f), kStickOrder));
        if (prefix != "Stable")
            weight["children"] = Json::array({decor("Symbol", {0, 0}, colourSymbol(prefix, 0.2f), kStickOrder)});
    }
    return weight;
}

Json rope(const PieceDesc& p, IdSource& ids) {
    // A hook, a hidden link template, the chain the rope makes of it, and the weight.
    constexpr float kLink = 0.35f;
    // The ids are made before the objects because the Rope component, written first, refers to the
    // other three by id. Each id is then set on its object below; one left out would leave the
    // component pointing at nothing.
    std::string ropeId = ids.make("rope"), hookId = ids.make("hook"), linkId = ids.make("link"),
                weightId = ids.make("weight");
    Json rope = object("Rope", "", p.at);
    rope["id"] = ropeId;
    rope["components"].push_back(
        {{"type", "Rope"}, {"hook", hookId}, {"linkPrefab", linkId}, {"weigth", weightId}, {"links", p.links}});
    Json hook = object("Hook", "", {0, 0});
    hook["id"] = hookId;
    // Static, so the hook stays in place and carries the chain and the weight.
    hook["components"].push_back({{"type", "RigidBody2D"}, {"bodyType", "Static"}});
    hook["components"].push_back(sprite(circle(0.14f, "#6c757d", "#343a40", 0.04f), kBoardOrder + 1));
    // The link template waits, active itself, under a hidden holder: copies of it are active.
    Json link = object("Link", "Rope", {0, -kLink / 2});
    link["id"] = linkId;
    link["components"].push_back({{"type", "RigidBody2D"}, {"mass", 0.05}, {"angularDrag", 0.5}});
    // A trigger, so the links can be touched without pushing the bird or each other about.
    link["components"].push_back(boxCollider({0.14f, kLink}, true));
    // Joins the top end of a link to the bottom end of the body above it, half a link from each
    // centre. The automatic setting is off because the engine would otherwise replace the
    // connected anchor with one of its own.
    link["components"].push_back({{"type", "HingeJoint2D"},
                                  {"anchor", {0, kLink / 2}},
                                  {"connectedAnchor", {0, -kLink / 2}},
                                  {"autoConfigureConnectedAnchor", false}});
    // Drawn 0.04 longer than the link's spacing, so neighbours overlap and the rope shows no gaps.
    link["components"].push_back(sprite(box({0.1f, kLink + 0.04f}, 0.04f, "#bc8a5f", "#6f4518", 0.025f), kBoardOrder));
    // The length of the chain plus 0.6 for the weight itself: with 6 links it hangs 6 * 0.35 + 0.6
    // = 2.7 below the hook. The id source is passed on only for what a hanging block holds.
    Json weight = ropeWeight(p, p.links * kLink + 0.6f, ids);
    weight["id"] = weightId;
    Json holder = {{"name", "LinkTemplate"}, {"active", false}, {"children", Json::array({link})}};
    rope["children"] = Json::array({hook, holder, weight});
    return rope;
}

}  // namespace

Json piece(const PieceDesc& p, IdSource& ids) {
    using Build = Json (*)(const PieceDesc&, IdSource&);
    // Built on the first call and kept. A new type needs a line here; types that share a builder
    // are told apart inside it by `p.type`.
    static const std::map<std::string, Build> kBuilders = {
        {"ice", ice},
        {"wood", wood},
        {"stone", stone},
        {"icestone", stone},
        {"wall", wallOrPlank},
        {"plank", wallOrPlank},
        {"tnt", tnt},
        {"key", key},
        {"magnet", magnet},
        {"wormhole", wormhole},
        {"switch", colourSwitch},
        {"gate", gate},
        {"mover", mover},
        {"rope", rope},
    };
    // An unknown type is no error: it gives an object named "Unknown" at the right place, with no
    // id, collider or sprite, so a misspelt type shows up as a piece missing from the board.
    auto found = kBuilders.find(p.type);
    return found != kBuilders.end() ? found->second(p, ids) : object("Unknown", "", p.at);
}

Json boardFrame(const Palette& pal) {
    Json frame = {{"name", "BoardFrame"}, {"components", Json::array()}};
    std::string wall = shade(pal.ground, 0.8f);
    // The pacing tables name WallLeft, WallRight and Ceiling as parts that a winning flight
    // strikes, so these names have to stay in step with them.
    auto side = [&](const std::string& name, Vec2 at, Vec2 size) {
        Json o = object(name, "", at);
        o["components"].push_back(boxCollider(size, false, 0.4f));
        o["components"].push_back(sprite(box(size, 0.12f, wall, shade(wall, 0.6f), 0.05f), 0));
        return o;
    };
    // Centred at -9.35 and 0.7 tall, the floor reaches from -9.7 up to -9. It is 12 wide, more
    // than the 11 between the walls' outer faces, so it leaves no gap at the corners.
    Json spikes = object("Spikes", "Unbreakable", {0, -9.35f});
    spikes["components"].push_back(boxCollider({12, 0.7f}));
    spikes["components"].push_back(sprite(box({12, 0.7f}, 0, "#495057"), 0));
    // The teeth are drawn by an object beside the spikes, not under them: an axe breaks open only
    // a block with a child, so the deadly floor that every level of the scene shares stays whole.
    Json spikeTeeth = object("SpikeTeeth", "", {0, -9.35f});
    spikeTeeth["children"] = Json::array();
    // Teeth 0.5 wide at steps of 0.5, centred from -5.75 to 5.75, cover the floor's full width
    // from -6 to 6. Their tips rise to -8.65, above the floor's collider, which ends at -9.
    for (int i = 0; i < 24; ++i)
        spikeTeeth["children"].push_back(
            decor("Spike", {-5.75f + i * 0.5f, 0.35f}, polygon({{-0.25f, 0}, {0.25f, 0}, {0, 0.35f}}, "#adb5bd", "#343a40", 0.03f), 0));
    // A bird beyond the frame's outer edges has left the board.
    frame["components"].push_back({{"type", "BoardFrame"}, {"outerMin", {-5.5f, -9.7f}}, {"outerMax", {5.5f, 9.85f}}});
    // The limits above follow from these numbers: a wall centred at 5.25 and 0.5 wide ends at 5.5,
    // the ceiling at 9.6 + 0.25 = 9.85 and the floor at -9.7. Moving or resizing a part means
    // changing `outerMin` or `outerMax` too. The open space between the walls runs from -5 to 5.
    frame["children"] = Json::array({side("WallLeft", {-5.25f, 0}, {0.5f, 20}), side("WallRight", {5.25f, 0}, {0.5f, 20}),
                                     side("Ceiling", {0, 9.6f}, {11, 0.5f}), spikes, spikeTeeth});
    return frame;
}

}  // namespace levels::pieces
