/*
 * Copies a held stick's sprites onto objects of their own under one holder and keeps those copies
 * in step with the drag. The constructor builds everything but the partner's outline up front, so
 * later changes to the stick's pictures do not reach the copies. Each update then moves, shows or
 * hides what exists, and lays the grid again only when the nearest grid point changes.
 * StickDragLook builds the marks when it first sees a stick held and calls update on each frame of
 * the hold; destroy has to run before new marks replace old ones.
 */
#include "board/StickDragMarks.h"

#include <algorithm>

#include "board/StickMovement.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace board {

using platform::Json;
using platform::SceneObject;
using platform::Vec2;
using platform::Vec3;

namespace {

// How a copy of the stick's pictures is drawn: a shape gets these fill and edge (none: kept), an
// image this tint.
struct Look {
    const char* fill;
    const char* edge;
    float edgeWidth;  // picture pixels (100 per world unit)
    const char* imageTint;
};
// The null fill is what marks this look as "keep": lookOf and copyLook both test it before
// changing a picture or its tint.
constexpr Look kAsItIs{nullptr, nullptr, 0, nullptr};
constexpr Look kShadow{"#0000003d", nullptr, 0, "#0000003d"};
// A see-through body with a dark edge reads on the light skies and on the dark boards alike: green
// where the stick may rest, red where it may not.
constexpr Look kAllowed{"#52e3a180", "#0b6e4fe6", 6, "#52e3a1a0"};
constexpr Look kRefused{"#ef476f80", "#9d0208e6", 6, "#ef476fa0"};

// Dark dots with a light edge show on the pale skies and the dark boards alike; the nearest ring
// is the strongest.
constexpr const char* kDotNear = "#1d3557c0";
constexpr const char* kDotFar = "#1d355770";
constexpr const char* kDotEdge = "#ffffffc0";

// Works on its own copy of the picture, so the stick's sprite keeps its colours. A picture without
// a "shape" comes back unchanged and is recoloured by tint alone. A look without an edge removes
// the outline; one with an edge never thins it: 6 against an own width of 9 stays 9.
Json lookOf(Json picture, const Look& look) {
    if (look.fill == nullptr || !picture.is_object() || !picture.contains("shape")) return picture;
    picture["fill"] = look.fill;
    if (look.edge != nullptr) {
        picture["outline"] = look.edge;
        picture["outlineWidth"] = std::max(look.edgeWidth, picture.value("outlineWidth", 0.0f));
    } else {
        picture.erase("outline");
        picture.erase("outlineWidth");
    }
    return picture;
}

void addSprite(SceneObject& o, const Json& picture, const char* tint, int drawOrder) {
    auto& sprite = o.addComponent<platform::Sprite>();
    sprite.drawOrder = drawOrder;
    sprite.picture = picture;
    sprite.colour = tint;
}

/// Copies the pictures of `from` and of its active parts onto `to`, part for part, in `look`.
void copyLook(const SceneObject& from, SceneObject& to, const Look& look, int drawOrder) {
    if (const auto* sprite = from.getComponent<platform::Sprite>()) {
        // A disabled sprite that hides its parts ends this whole branch; one that does not is
        // skipped itself, but its parts are still copied.
        if (!sprite->enabled && sprite->hidesParts) return;
        if (sprite->enabled) {
            const bool shape = sprite->picture->contains("shape");
            // A recoloured shape gets plain white because its colour is already in the fill.
            const char* tint = look.fill == nullptr ? sprite->colour->c_str() : shape ? "#ffffff" : look.imageTint;
            addSprite(to, lookOf(sprite->picture, look), tint, drawOrder);
        }
    }
    for (size_t i = 0; i < from.childCount(); ++i) {
        const SceneObject* part = from.child(i);
        if (part == nullptr || !part->activeSelf()) continue;
        SceneObject& copy = to.scene().createObject(part->name(), &to);
        copy.setLocalPosition(part->localPosition());
        copy.setLocalRotation(part->localRotation());
        copy.setLocalScale(part->localScale());
        copyLook(*part, copy, look, drawOrder);
    }
}

// Leaves the position to the caller. The scale is taken with the stick's parents included, because
// the copy hangs under the holder and not under the stick's own parent.
SceneObject& copyOf(const SceneObject& stick, SceneObject& holder, const char* name, const Look& look, int drawOrder) {
    SceneObject& o = holder.scene().createObject(name, &holder);
    o.setRotation(stick.rotation());
    o.setLocalScale(stick.lossyScale());
    copyLook(stick, o, look, drawOrder);
    return o;
}

/// The outline of the stick at its place to be, with a ring on the grid point itself.
SceneObject& markOf(const SceneObject& stick, SceneObject& holder, const char* name, const Look& look) {
    // Outline and ring share one parent, so a single move carries both. The look needs an edge,
    // since the ring takes its colour from it.
    SceneObject& mark = holder.scene().createObject(name, &holder);
    copyOf(stick, mark, "Outline", look, StickDragMarks::kMarkOrder);
    SceneObject& ring = holder.scene().createObject("Point", &mark);
    addSprite(ring, {{"shape", "circle"}, {"radius", 17}, {"fill", "#00000000"}, {"outline", look.edge}, {"outlineWidth", 6},
                     {"pixelsPerUnit", 100}},
              "#ffffff", StickDragMarks::kMarkOrder);
    mark.setActive(false);
    return mark;
}

void show(SceneObject* o, bool shown) {
    if (o != nullptr && o->activeSelf() != shown) o->setActive(shown);
}

void moveTo(SceneObject* o, Vec3 at) {
    if (o != nullptr && !(o->position() == at)) o->setPosition(at);
}

}  // namespace

StickDragMarks::StickDragMarks(const SceneObject& stick, SceneObject* levelRoot) {
    platform::Scene& scene = stick.scene();
    SceneObject& holder = scene.createObject(stick.name() + "Held", levelRoot);
    holder_ = &holder;
    SceneObject& grid = scene.createObject("Grid", &holder);
    grid_ = &grid;
    for (int dy = -kGridReach; dy <= kGridReach; ++dy)
        for (int dx = -kGridReach; dx <= kGridReach; ++dx) {
            const int d2 = dx * dx + dy * dy;
            // With a reach of 2 the limit is 5: offset (2, 1) gives 5 and stays, (2, 2) gives 8
            // and goes, leaving 21 of the 25 points.
            if (d2 > kGridReach * kGridReach + 1) continue;  // a round patch, not a square
            SceneObject& dot = scene.createObject("Point", &grid);
            dot.setLocalPosition({float(dx), float(dy), 0});
            // A squared distance up to 2 takes in the centre and its eight neighbours, diagonals
            // included.
            addSprite(dot, {{"shape", "circle"}, {"radius", 8}, {"fill", d2 <= 2 ? kDotNear : kDotFar}, {"outline", kDotEdge},
                            {"outlineWidth", 2.5}, {"pixelsPerUnit", 100}},
                      "#ffffff", kGridOrder);
            dots_.emplace_back(&dot);
        }
    allowed_ = &markOf(stick, holder, "Allowed", kAllowed);
    refusedMark_ = &markOf(stick, holder, "Refused", kRefused);
    SceneObject& shadow = copyOf(stick, holder, "Shadow", kShadow, kShadowOrder);
    SceneObject& lifted = copyOf(stick, holder, "Lifted", kAsItIs, kLiftedOrder);
    // Replaces the scale copyOf has set; the parts hang below and grow with it.
    const Vec3 big = stick.lossyScale() * kLift;
    shadow.setLocalScale(big);
    lifted.setLocalScale(big);
    shadow_ = &shadow;
    lifted_ = &lifted;
}

void StickDragMarks::update(const SceneObject& stick, Vec3 restAt, bool refused, const SceneObject* partner, Vec3 partnerAt) {
    const Vec3 at = stick.position();
    moveTo(lifted_.get(), at);
    moveTo(shadow_.get(), at + Vec3(kShadowShift));
    const Vec3 nearest = StickMovement::restingPointOf(at);
    // The centre starts far outside the board, so the first update always lays the grid.
    if (!(nearest.xy() == gridCentre_)) layGrid(nearest.xy());
    // Until the first update both outlines are hidden, and refused_ is false without meaning
    // anything; marked_ forces the first choice through even when the drop is allowed.
    if (!marked_ || refused != refused_) {
        show(allowed_.get(), !refused);
        show(refusedMark_.get(), refused);
        refused_ = refused;
        marked_ = true;
    }
    // Has to follow the block above, because restingMark picks the outline by refused_. The hidden
    // outline stays behind and is moved once it is chosen.
    moveTo(restingMark(), restAt);
    markPartner(partner, partnerAt);
}

void StickDragMarks::markPartner(const SceneObject* partner, Vec3 at) {
    SceneObject* holder = holder_.get();
    // The holder goes with its level, and then there is nothing to hang an outline on.
    if (holder == nullptr) return;
    if (partner != nullptr && !(partner->id() == partner_)) {
        // A new partner: its outline is made once and kept while the swap is offered.
        if (SceneObject* old = partnerMark_.get()) old->destroy();
        partnerMark_ = &markOf(*partner, *holder, "Partner", kAllowed);
        partner_ = partner->id();
    }
    // Without a partner the outline is only hidden and partner_ is kept, so the same stick offered
    // again reuses it.
    show(partnerMark_.get(), partner != nullptr);
    if (partner != nullptr) moveTo(partnerMark_.get(), at);
}

SceneObject* StickDragMarks::partnerMark() const {
    SceneObject* mark = partnerMark_.get();
    return mark != nullptr && mark->activeSelf() ? mark : nullptr;
}

void StickDragMarks::layGrid(Vec2 centre) {
    gridCentre_ = centre;
    moveTo(grid_.get(), {centre.x, centre.y, 0});
    for (const platform::ObjectRef& ref : dots_) {
        SceneObject* dot = ref.get();
        if (dot == nullptr) continue;
        // Adds the dot's local offset as world units, which holds while the level root is neither
        // scaled nor turned. Points on the border count as inside; with the centre at kRight, the
        // two columns to its right are hidden.
        const Vec2 p = centre + dot->localPosition().xy();
        show(dot, p.x >= StickMovement::kLeft && p.x <= StickMovement::kRight && p.y >= StickMovement::kBottom &&
                      p.y <= StickMovement::kTop);
    }
}

void StickDragMarks::destroy() {
    // Resetting all fields afterwards empties the references and the grid centre, so a second call
    // does nothing.
    if (SceneObject* holder = holder_.get()) holder->destroy();
    *this = StickDragMarks();
}

SceneObject* StickDragMarks::restingMark() const {
    if (!marked_) return nullptr;
    return refused_ ? refusedMark_.get() : allowed_.get();
}

// Leaves out the dots that layGrid has hidden beyond the border.
std::vector<Vec2> StickDragMarks::gridPoints() const {
    std::vector<Vec2> out;
    for (const platform::ObjectRef& ref : dots_)
        if (const SceneObject* dot = ref.get(); dot != nullptr && dot->activeInTree()) out.push_back(dot->position().xy());
    return out;
}

}  // namespace board
