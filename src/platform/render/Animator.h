#pragma once
// The animation controller: bool and float parameters choose the state of layer 0 among the
// clips described in the scene file (see AnimationClips.h and docs/scene-format.md); the state's
// normalized time counts repetitions (1.5 = halfway through the second run).
//
// Each frame the animator picks its state from the parameters (a change starts the new state
// from time 0), advances its time, and applies the state's pose: tweens of scale, rotation and
// offset go on top of the object's authored local transform (remembered, so nothing drifts; a
// change made by someone else, such as physics, becomes the new authored value), a frame sequence
// sets the object's sprite picture, and colour and visibility are read by the drawing.
// Parameters set by game code during a frame take effect at the animator's next frame.
// Without clips there is one state of `stateLength` seconds and nothing is applied.
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/math/Vec.h"
#include "platform/render/AnimationClips.h"
#include "platform/render/Colour.h"
#include "platform/scene/Component.h"
#include "platform/scene/JsonField.h"

namespace platform {

class Animator : public Component {
public:
    Json clips;             // clip descriptions; read when the animator first runs after being enabled
    float stateLength = 1;  // seconds of the current state of layer 0 (set from the clips when they have states)
    float speed = 1;        // multiplies the passing of time

    Animator();
    ~Animator() override;

    void setBool(const std::string& name, bool v) { bools_[name] = v; }
    bool getBool(const std::string& name) const {
        auto it = bools_.find(name);
        return it != bools_.end() && it->second;
    }
    void setFloat(const std::string& name, float v) { floats_[name] = v; }
    float getFloat(const std::string& name) const {
        auto it = floats_.find(name);
        return it == floats_.end() ? 0.0f : it->second;
    }
    /// Normalized time of layer 0's current state: seconds in it / its length, counting runs.
    float normalizedTime() const { return stateLength > 0 ? float(elapsed_ / stateLength) : 0.0f; }
    /// Restarts the current state from its beginning.
    void restartState() { elapsed_ = 0; }
    /// Seconds spent in the current state (scaled by `speed`).
    double elapsed() const { return elapsed_; }
    /// Name of the current state ("" without clips or before the first frame).
    const std::string& stateName() const;
    /// Colour multiplier for the object and its subtree (white when not animated).
    Colour tint() const { return pose_.tint; }
    /// False while the current state hides the object and its subtree.
    bool visible() const { return pose_.visible; }
    const std::unordered_map<std::string, bool>& bools() const { return bools_; }
    const std::unordered_map<std::string, float>& floats() const { return floats_; }

    void onEnabled() override;
    void onDisabled() override;
    void onFrame() override;

private:
    // An animated transform channel: the authored value, and what the animator last wrote.
    template <class T> struct Channel {
        bool active = false;
        T base{};
        T written{};
    };

    void readClips();
    void applyPose();
    void restoreAuthored();

    std::unordered_map<std::string, bool> bools_;
    std::unordered_map<std::string, float> floats_;
    double elapsed_ = 0;
    AnimationClips parsed_;
    bool clipsRead_ = false;
    int state_ = -1;
    ClipPose pose_;
    Channel<Vec3> position_;
    Channel<Quat> rotation_;
    Channel<Vec3> scale_;
    float writtenDegrees_ = 0;   // the rotation the animator last added
    Vec2 writtenScale_{1, 1};    // the scale factors it last applied
    // The sprite's own picture while a frame sequence shows others.
    bool pictureSaved_ = false;
    Json savedPicture_;
    int shownFrame_ = -1;
    int shownFrameState_ = -1;
};

}  // namespace platform
