#pragma once
// Animation clips as scene files describe them (docs/scene-format.md, "Animation clips"): states
// of layer 0, each with a length in seconds, looping or not, a condition on the animator's bool
// and float parameters, an optional frame sequence (pictures shown in turn on the object's
// sprite) and tweens of scale, rotation, offset, colour and visibility.
// Reading and evaluating only: the Animator component applies the result to its object.
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/math/Vec.h"
#include "platform/render/Colour.h"
#include "platform/scene/Fields.h"

namespace platform {

/// One test of a parameter: a bool equal to `is`, or a float strictly above and/or below bounds.
struct ClipCondition {
    enum class Kind { Bool, Float };
    Kind kind = Kind::Bool;
    std::string parameter;
    bool is = true;
    bool hasAbove = false, hasBelow = false;
    float above = 0, below = 0;
};

enum class TweenProperty { Scale, Rotation, Offset, Colour, Visible };
enum class Ease { Linear, In, Out, InOut };

/// A value of a tween key; which members count depends on the property.
struct TweenValue {
    Vec2 vec{1, 1};            // scale factors, or offset in world units
    float number = 0;          // rotation in degrees about z
    Colour colour = Colour::white();
    bool flag = true;          // visibility
};

struct TweenKey {
    float at = 0;  // fraction of the state's length, 0 .. 1
    TweenValue value;
};

struct Tween {
    TweenProperty property = TweenProperty::Scale;
    Ease ease = Ease::Linear;
    std::vector<TweenKey> keys;  // at least one, in increasing `at`
};

struct ClipState {
    std::string name;
    float length = 1;  // seconds of one run
    bool loop = true;
    float samplesPerSecond = 0;       // poses a second (each held until the next); 0: every frame
    std::vector<ClipCondition> when;  // all must hold; empty: the default state
    std::vector<Json> frames;         // pictures shown in turn, each for length / count
    std::vector<Tween> tweens;
};

/// What a state shows at one moment. Unanimated channels are left out (has* false).
struct ClipPose {
    bool hasScale = false, hasRotation = false, hasOffset = false;
    Vec2 scale{1, 1};            // factors on the object's authored local scale (x, y)
    float rotationDegrees = 0;   // added about z to the authored local rotation
    Vec2 offset{0, 0};           // added to the authored local position, world units
    Colour tint = Colour::white();  // multiplies the colours of the object and its subtree
    bool visible = true;            // false hides the object and its subtree
    int frame = -1;                 // index into the state's frames; -1 when it has none
};

struct AnimationClips {
    std::vector<ClipState> states;

    bool empty() const { return states.empty(); }

    /// Reads a clips description ({"states": [...]}; null or {} for none). On a problem returns
    /// false with `error` naming the place (a JSON pointer below "clips") and what was expected.
    static bool fromJson(const Json& json, AnimationClips& out, std::string& error);

    /// The state that plays for these parameters: the first state with a condition that holds,
    /// else the first state without one, else state 0; -1 when there are no states.
    int chooseState(const std::unordered_map<std::string, bool>& bools,
                    const std::unordered_map<std::string, float>& floats) const;
};

/// The fraction of the current run reached after `seconds` in a state: wraps when it loops,
/// holds at 1 when it does not.
double runPhase(const ClipState& state, double seconds);
/// The pose of `state` at `phase` (0 .. 1 of one run).
ClipPose evaluateState(const ClipState& state, double phase);

}  // namespace platform
