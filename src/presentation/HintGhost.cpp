/*
 * Builds a ghost of a stick and a dotted line leading to it as scene objects beneath one holder,
 * which switches them on and off together. The constructor copies the stick's look once and leaves
 * the holder inactive; update then toggles it and calls layPath when the start point has changed.
 * Objects are reached through references that are checked for null at each use, since the scene
 * may remove them first. After destroy, later updates find no holder and do nothing.
 */
#include "presentation/HintGhost.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Sprite.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace presentation {

using platform::SceneObject;
using platform::Vec2;

namespace {

// A pale body with a dark edge reads on the light skies and on the dark boards alike.
constexpr const char* kBodyFill = "#ffffff8c";
constexpr const char* kEdge = "#1d3557d9";
constexpr float kEdgeWidth = 6;  // picture pixels (100 per world unit)
constexpr float kDotRadius = 12;

/// The same shape as `picture`, drawn as a ghost; an image keeps its pixels, made see-through.
platform::Json ghostPicture(platform::Json picture) {
    // A picture without a shape is returned unchanged; copyLook makes it see-through with a
    // half-transparent tint instead.
    if (!picture.is_object() || !picture.contains("shape")) return picture;
    picture["fill"] = kBodyFill;
    picture["outline"] = kEdge;
    // The ghost's edge is at least 6 wide: an outline of 3 becomes 6, while one of 10 stays 10.
    picture["outlineWidth"] = std::max(kEdgeWidth, picture.value("outlineWidth", 0.0f));
    return picture;
}

void addSprite(SceneObject& o, const platform::Json& picture, const char* tint, int drawOrder) {
    auto& sprite = o.addComponent<platform::Sprite>();
    sprite.drawOrder = drawOrder;
    sprite.picture = picture;
    sprite.colour = tint;
}

/// Copies the look of `from` and of its active parts onto `to`, part for part.
void copyLook(const SceneObject& from, SceneObject& to) {
    if (const auto* sprite = from.getComponent<platform::Sprite>()) {
        // A disabled sprite that hides its parts ends this whole branch; one that is merely
        // disabled is left out, but its parts are still copied.
        if (!sprite->enabled && sprite->hidesParts) return;
        if (sprite->enabled)
            addSprite(to, ghostPicture(sprite->picture), sprite->picture->contains("shape") ? "#ffffff" : "#ffffff80",
                      HintGhost::kOutlineOrder);
    }
    for (size_t i = 0; i < from.childCount(); ++i) {
        const SceneObject* part = from.child(i);
        if (part == nullptr || !part->activeSelf()) continue;
        SceneObject& copy = to.scene().createObject(part->name(), &to);
        copy.setLocalPosition(part->localPosition());
        copy.setLocalRotation(part->localRotation());
        copy.setLocalScale(part->localScale());
        copyLook(*part, copy);
    }
}

}  // namespace

HintGhost::HintGhost(const SceneObject& stick, Vec2 at, SceneObject& levelRoot) : at_(at) {
    platform::Scene& scene = levelRoot.scene();
    SceneObject& holder = scene.createObject(stick.name() + "Hint", &levelRoot);
    // Must agree with visible_, which starts false, because update calls setActive only when the
    // two values differ.
    holder.setActive(false);
    SceneObject& outline = scene.createObject("Outline", &holder);
    outline.setPosition({at.x, at.y, 0});
    outline.setRotation(stick.rotation());
    outline.setLocalScale(stick.localScale());
    copyLook(stick, outline);
    holder_ = &holder;
    outline_ = &outline;
}

void HintGhost::update(bool visible, Vec2 stickPosition) {
    SceneObject* holder = holder_.get();
    if (holder == nullptr) return;
    if (visible != visible_) {
        holder->setActive(visible);
        visible_ = visible;
    }
    // A hidden path is not laid again, however far the stick moves; the comparison catches up once
    // it is shown.
    if (visible && (!pathLaid_ || stickPosition != pathFrom_)) layPath(stickPosition);
}

void HintGhost::layPath(Vec2 from) {
    SceneObject* holder = holder_.get();
    if (holder == nullptr) return;
    pathFrom_ = from;
    pathLaid_ = true;
    const Vec2 span = at_ - from;
    const float length = span.length();
    const float free = length - 2 * kClearAtEnds;
    // For a length of 5, free is 2.8, giving floor(4.67) + 1 = 5 dots, the first at 1.3 and the
    // last at 3.7. Below a length of 2.2 there are none.
    const size_t count = free < 0 ? 0 : size_t(std::floor(free / kDotSpacing)) + 1;
    // Centred between the two cleared ends, so the pattern sits evenly whatever the length.
    const float first = (length - float(count > 0 ? count - 1 : 0) * kDotSpacing) / 2;
    // Dots are only added here; when the path shortens, the loop below hides the surplus for later
    // use.
    while (dots_.size() < count) {
        SceneObject& dot = holder->scene().createObject("Dot", holder);
        addSprite(dot, {{"shape", "circle"}, {"radius", kDotRadius}, {"fill", "#ffffffe6"}, {"outline", kEdge},
                        {"outlineWidth", 3}, {"pixelsPerUnit", 100}},
                  "#ffffff", kPathOrder);
        dots_.emplace_back(&dot);
    }
    for (size_t i = 0; i < dots_.size(); ++i) {
        SceneObject* dot = dots_[i].get();
        if (dot == nullptr) continue;
        const bool shown = i < count;
        if (dot->activeSelf() != shown) dot->setActive(shown);
        if (!shown) continue;
        // The division cannot meet a zero length: a dot is shown only when the length is at least
        // 2.2.
        const Vec2 p = from + span * ((first + float(i) * kDotSpacing) / length);
        dot->setPosition({p.x, p.y, 0});
    }
}

void HintGhost::destroy() {
    if (SceneObject* holder = holder_.get()) holder->destroy();
    holder_ = {};
    outline_ = {};
    dots_.clear();
}

std::vector<SceneObject*> HintGhost::visibleDots() const {
    std::vector<SceneObject*> out;
    // Dots keep their own active flag while the holder is inactive, so that flag alone would
    // report hidden dots.
    if (!visible_) return out;
    for (const platform::ObjectRef& ref : dots_)
        if (SceneObject* dot = ref.get(); dot != nullptr && dot->activeSelf()) out.push_back(dot);
    return out;
}

}  // namespace presentation
