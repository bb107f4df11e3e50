#pragma once
// A scene object: name, tag, own active flag and active-in-tree, a parent and ordered children,
// a transform, and its components. Objects live in a Scene and are addressed by ObjectId.
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Vec.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Marked.h"

namespace platform {

class Component;
class Scene;
template <class T> uint32_t componentKey();

class SceneObject {
public:
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    ObjectId id() const { return id_; }
    Scene& scene() const { return *scene_; }

    const std::string& name() const { return name_; }
    void setName(std::string name);
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    // --- activity ------------------------------------------------------------------------------
    bool activeSelf() const { return activeSelf_; }
    bool activeInTree() const { return activeInTree_; }
    /// Activates or deactivates this object (and so its subtree's activity in the tree).
    void setActive(bool active);
    /// Marks the object and its subtree for destruction at the end of the frame; until then
    /// lookups still find it.
    void destroy();
    bool isDestroyPending() const { return destroyPending_; }
    /// Keeps this (root) object alive across scene loads.
    void keepAcrossLoads();
    bool keptAcrossLoads() const { return keep_; }

    // --- hierarchy -----------------------------------------------------------------------------
    SceneObject* parent() const;
    /// Whether this object is `root` or lies anywhere under it.
    bool isWithin(const SceneObject& root) const;
    size_t childCount() const { return children_.size(); }
    /// Child by index; nullptr when out of range.
    SceneObject* child(size_t index) const;
    const std::vector<ObjectId>& children() const { return children_; }
    /// Re-parents; with keepWorld the world position, rotation and scale stay as they are.
    void setParent(SceneObject* parent, bool keepWorld = true);
    /// Position among the parent's children (or among the roots).
    size_t siblingIndex() const;
    /// Path of names from the root, separated by "/".
    std::string path() const;
    /// First descendant (depth first) with this name, active or not; nullptr when none.
    SceneObject* findDescendant(std::string_view name) const;

    // --- transform -----------------------------------------------------------------------------
    Vec3 localPosition() const { return localPos_; }
    void setLocalPosition(Vec3 p);
    Quat localRotation() const { return localRot_; }
    void setLocalRotation(Quat q);
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s);
    Vec3 position() const;
    void setPosition(Vec3 p);
    Quat rotation() const;
    void setRotation(Quat q);
    /// Euler angles in degrees (z, then x, then y), world and local.
    Vec3 eulerAngles() const { return rotation().euler(); }
    void setEulerAngles(Vec3 e) { setRotation(Quat::fromEuler(e)); }
    Vec3 localEulerAngles() const { return localRot_.euler(); }
    void setLocalEulerAngles(Vec3 e) { setLocalRotation(Quat::fromEuler(e)); }
    /// Rotation about z in degrees, in [0, 360).
    float rotationZ() const { return eulerAngles().z; }
    /// Accumulated scale of the ancestors and this object.
    Vec3 lossyScale() const;
    /// Maps a point from this object's local space to the world, and back.
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    /// Counts every transform change (the physics bridge reads it to notice game code moving things).
    uint64_t transformVersion() const { return transformVersion_; }
    /// Where the drawing shows the object (and its subtree) relative to where it is: moved by
    /// `shift` in world units and turned `turnDegrees` further about its own z axis (as if that
    /// much were added to the z of its Euler angles). Physics sets it to draw a moving body
    /// between its last two steps; nothing but the drawing reads it.
    void setDrawnOffset(Vec2 shift, float turnDegrees);
    bool hasDrawnOffset() const { return drawnShift_.x != 0 || drawnShift_.y != 0 || drawnTurn_ != 0; }
    Vec2 drawnShift() const { return drawnShift_; }
    float drawnTurn() const { return drawnTurn_; }

    // --- components ----------------------------------------------------------------------------
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    /// The first component of type T (or derived from it) on this object, or nullptr.
    template <class T> T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    /// Adds a component of a registered type at run time; its setup step runs at once when the
    /// object is active in the tree.
    template <class T> T& addComponent();
    Component* addComponentByName(std::string_view typeName);

private:
    friend class Scene;
    SceneObject(Scene* scene, ObjectId id) : scene_(scene), id_(id) {}
    void markTransformChanged();

    Scene* scene_;
    ObjectId id_;
    uint64_t seq_ = 0;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInTree_ = false;
    bool destroyPending_ = false;
    bool keep_ = false;
    bool dying_ = false;          // its destroy has begun: its children need not leave its list
    bool destroyed_ = false;      // destroyed; freed at the end of the destroy (see Scene)
    bool staleChildren_ = false;  // lists destroyed children until the destroy ends
    ObjectId parent_{};
    std::vector<ObjectId> children_;
    Vec3 localPos_{};
    Quat localRot_{};
    Vec3 localScale_{1, 1, 1};
    uint64_t transformVersion_ = 0;
    Vec2 drawnShift_{};
    float drawnTurn_ = 0;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace platform
