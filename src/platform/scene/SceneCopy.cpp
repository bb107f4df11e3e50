// Copying an object subtree: objects first, then components with their fields, with references
// into the original subtree remapped to the copy.
#include <unordered_map>

#include "platform/scene/Scene.h"

namespace platform {

namespace {
void copyObjects(Scene& scene, const SceneObject& from, SceneObject* parent,
                 std::unordered_map<ObjectId, ObjectId>& map, std::vector<std::pair<const SceneObject*, SceneObject*>>& pairs) {
    SceneObject& to = scene.createObject(from.name(), parent);
    to.setTag(from.tag());
    to.setLocalPosition(from.localPosition());
    to.setLocalRotation(from.localRotation());
    to.setLocalScale(from.localScale());
    map[from.id()] = to.id();
    pairs.emplace_back(&from, &to);
    for (ObjectId k : from.children())
        if (SceneObject* c = scene.get(k)) copyObjects(scene, *c, &to, map, pairs);
}
}  // namespace

SceneObject& Scene::copyObject(const SceneObject& original, SceneObject* parent) {
    std::unordered_map<ObjectId, ObjectId> map;
    std::vector<std::pair<const SceneObject*, SceneObject*>> pairs;
    bool held = holdSetup_;
    holdSetup_ = true;  // setup runs once the whole copy holds its fields
    copyObjects(*this, original, parent, map, pairs);
    Remap remap{&map};
    for (auto& [from, to] : pairs) {
        for (auto& c : from->components()) {
            Component& nc = addComponent(*to, c->type());
            const ComponentType& t = c->type();
            void* dst = t.toOwner(nc);
            const void* src = t.toOwner(const_cast<Component&>(*c));
            for (auto& f : t.fields) f.copy(src, dst, remap);
        }
    }
    // Activity last, so that copying an inactive original gives an inactive copy.
    for (auto& [from, to] : pairs) {
        to->activeSelf_ = from->activeSelf();
    }
    SceneObject& root = *pairs.front().second;
    for (auto& [from, to] : pairs) {
        SceneObject* p = to->parent();
        to->activeInTree_ = (p ? p->activeInTree_ : true) && to->activeSelf_;
    }
    holdSetup_ = held;
    if (!held) setupTree(root);
    return root;
}

}  // namespace platform
