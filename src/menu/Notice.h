#pragma once
// A short message on a label of the menu: `say` shows a text in the alert colour for a moment
// and shakes the control it is about (the press that cannot do what it asked), then the label
// returns to its own text. Nothing here reads or writes the store.
#include <string>

#include "platform/math/Vec.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"

namespace menu {

class Notice : public platform::Component {
public:
    /// Seconds a message stays up.
    float seconds = 2.5f;
    /// The colour of a message (the label's own colour comes back after it).
    std::string alertColour = "#ff8fa3";

    /// Seconds a shaken control wobbles, and how far (reference pixels).
    static constexpr double kShakeSeconds = 0.35;
    static constexpr float kShakeReach = 14;

    /// Keeps the label's own text and colour to come back to.
    void onSetup() override;
    void onFrame() override;
    /// Shows `message`, and shakes `about` (a control with a rectangle) when given.
    void say(const std::string& message, platform::SceneObject* about = nullptr);

    /// Whether a message is up now, and which.
    bool isSaying() const { return saying_; }
    const std::string& message() const { return message_; }
    /// How far a shaken control is moved aside at `t` seconds into its shake.
    static float shakeAt(double t);

private:
    void stopShaking();

    std::string ownText_, ownColour_, message_;
    bool saying_ = false;
    double saidAt_ = 0;
    platform::ObjectRef shaken_;
    platform::Vec2 shakenPlace_{};
};

}  // namespace menu
