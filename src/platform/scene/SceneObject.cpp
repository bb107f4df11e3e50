/*
 * Keeps an object's place in the tree, its transform and its flags, and tells the scene when its
 * indexes or activity must follow. Parent and child links are ids resolved through the scene, and
 * child loops skip those that resolve to null. Only local transform values are stored; world
 * values are worked out through the parents on each call, so a transform change raises the version
 * count down the whole subtree.
 */
#include "platform/scene/SceneObject.h"

#include <algorithm>

#include "platform/scene/Scene.h"

namespace platform {

SceneObject::~SceneObject() = default;

void SceneObject::setName(std::string name) {
    if (name == name_) return;
    // The entry is taken out under the old name and put back under the new one, since indexName is
    // given only the object and a flag.
    scene_->indexName(*this, false);
    name_ = std::move(name);
    scene_->indexName(*this, true);
}

void SceneObject::setTag(std::string tag) {
    if (tag == tag_) return;
    scene_->indexTag(*this, false);
    tag_ = std::move(tag);
    scene_->indexTag(*this, true);
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    markLookChanged();
    SceneObject* p = parent();
    scene_->refreshActivity(*this, p ? p->activeInTree_ : true);
}

void SceneObject::destroy() {
    // A second call, or a child already marked, stops here and isn't queued again; a parent is
    // queued before its children.
    if (destroyPending_) return;
    destroyPending_ = true;
    scene_->destroyQueue_.push_back(id_);
    for (ObjectId k : children_)
        if (SceneObject* c = scene_->get(k)) c->destroy();
}

void SceneObject::keepAcrossLoads() {
    // Only a root can outlive its scene: a kept child is lifted to the top first.
    if (parent()) setParent(nullptr, true);
    keep_ = true;
}

SceneObject* SceneObject::parent() const { return scene_->get(parent_); }

SceneObject* SceneObject::child(size_t index) const {
    return index < children_.size() ? scene_->get(children_[index]) : nullptr;
}

size_t SceneObject::siblingIndex() const {
    const auto& v = parent() ? parent()->children_ : scene_->roots_;
    return size_t(std::find(v.begin(), v.end(), id_) - v.begin());
}

std::string SceneObject::path() const {
    std::string p = name_;
    for (SceneObject* a = parent(); a; a = a->parent()) p = a->name_ + "/" + p;
    return p;
}

SceneObject* SceneObject::findDescendant(std::string_view name) const {
    // A match anywhere below the first child wins over the second child itself.
    for (ObjectId k : children_) {
        SceneObject* c = scene_->get(k);
        if (!c) continue;
        if (c->name_ == name) return c;
        if (SceneObject* d = c->findDescendant(name)) return d;
    }
    return nullptr;
}

bool SceneObject::isWithin(const SceneObject& root) const {
    for (const SceneObject* a = this; a; a = a->parent())
        if (a == &root) return true;
    return false;
}

void SceneObject::setParent(SceneObject* newParent, bool keepWorld) {
    if (newParent == parent()) return;
    if (newParent && newParent->isWithin(*this)) return;  // never make an object its own ancestor
    // Read before the links change, because these values are computed through the current parent.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    if (SceneObject* old = parent()) {
        auto& v = old->children_;
        v.erase(std::remove(v.begin(), v.end(), id_), v.end());
    } else {
        auto& v = scene_->roots_;
        v.erase(std::remove(v.begin(), v.end(), id_), v.end());
    }
    if (newParent) {
        parent_ = newParent->id_;
        newParent->children_.push_back(id_);
        keep_ = false;
    } else {
        parent_ = {};
        scene_->roots_.push_back(id_);
    }
    if (keepWorld) {
        Vec3 ps = newParent ? newParent->lossyScale() : Vec3{1, 1, 1};
        auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
        // Local scale is world scale over the new parent's, per axis: 6 under a parent of 2 gives
        // 3. A zero parent axis gives 0 instead of dividing by zero.
        localScale_ = {safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z)};
        setRotation(wr);
        setPosition(wp);
    }
    markTransformChanged();
    markLookChanged();
    scene_->refreshActivity(*this, newParent ? newParent->activeInTree_ : true);
}

// --- transform ----------------------------------------------------------------------------------

void SceneObject::markTransformChanged() {
    // Descendants count too, as their world transforms depend on this object even though their
    // local values stay put.
    ++transformVersion_;
    for (ObjectId k : children_)
        if (SceneObject* c = scene_->get(k)) c->markTransformChanged();
}

void SceneObject::setLocalPosition(Vec3 p) {
    // The look is marked only for a differing value, while the version rises even when the same
    // value is set again.
    if (!(p == localPos_)) markLookChanged();
    localPos_ = p;
    markTransformChanged();
}
void SceneObject::setLocalRotation(Quat q) {
    q = q.normalized();
    if (!(q == localRot_)) markLookChanged();
    localRot_ = q;
    markTransformChanged();
}
void SceneObject::setLocalScale(Vec3 s) {
    if (!(s == localScale_)) markLookChanged();
    localScale_ = s;
    markTransformChanged();
}

void SceneObject::setDrawnOffset(Vec2 shift, float turnDegrees) {
    // transformVersion_ is left alone here: the offset shifts the drawing, not the object.
    if (shift == drawnShift_ && turnDegrees == drawnTurn_) return;
    drawnShift_ = shift;
    drawnTurn_ = turnDegrees;
    markLookChanged();
}

Vec3 SceneObject::lossyScale() const {
    Vec3 s = localScale_;
    for (SceneObject* a = parent(); a; a = a->parent()) s = s.scaled(a->localScale_);
    return s;
}

Quat SceneObject::rotation() const {
    SceneObject* p = parent();
    return p ? p->rotation() * localRot_ : localRot_;
}

Vec3 SceneObject::position() const {
    SceneObject* p = parent();
    return p ? p->transformPoint(localPos_) : localPos_;
}

// Scales, rotates, then shifts: at (10, 0, 0) with scale 2 and no rotation, local (1, 0, 0) maps
// to (12, 0, 0).
Vec3 SceneObject::transformPoint(Vec3 local) const { return position() + rotation().rotate(local.scaled(lossyScale())); }

Vec3 SceneObject::inverseTransformPoint(Vec3 world) const {
    // Undoes transformPoint in reverse order; the conjugate inverts a unit quaternion. With the
    // same numbers, x = 12 gives (12 - 10) / 2 = 1.
    Vec3 d = rotation().conjugate().rotate(world - position());
    Vec3 s = lossyScale();
    auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    return {safeDiv(d.x, s.x), safeDiv(d.y, s.y), safeDiv(d.z, s.z)};
}

void SceneObject::setPosition(Vec3 p) {
    SceneObject* par = parent();
    Vec3 local = par ? par->inverseTransformPoint(p) : p;
    if (!(local == localPos_)) markLookChanged();
    localPos_ = local;
    markTransformChanged();
}

void SceneObject::setRotation(Quat q) {
    SceneObject* p = parent();
    // Solves parent * local = q for local; normalizing keeps rounding errors from building up in
    // the stored quaternion.
    Quat local = (p ? p->rotation().conjugate() * q : q).normalized();
    if (!(local == localRot_)) markLookChanged();
    localRot_ = local;
    markTransformChanged();
}

Component* SceneObject::addComponentByName(std::string_view typeName) {
    const ComponentType* t = scene_->registry().find(typeName);
    return t ? &scene_->addComponent(*this, *t) : nullptr;
}

}  // namespace platform
