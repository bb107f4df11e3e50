/*
 * Runs one message at a time: say records it with its start time, and onFrame uses the elapsed
 * time to move the control and finally restore the label. The label's own text and the control's
 * resting position are kept so that both can be put back.
 */
#include "menu/Notice.h"

#include <cmath>

#include "platform/scene/Scene.h"
#include "platform/ui/RectPosition.h"
#include "platform/ui/Text.h"

namespace menu {

float Notice::shakeAt(double t) {
    if (t < 0 || t >= kShakeSeconds) return 0;
    // Three swings that die away.
    const double u = t / kShakeSeconds;
    // A twelfth of the way through, the sine is 1 and the offset is 14 × 11/12, about 12.8 pixels.
    return float(kShakeReach * (1 - u) * std::sin(u * 6 * 3.14159265358979));
}

void Notice::onSetup() {
    if (auto* label = object().getComponent<platform::Text>()) {
        ownText_ = label->text;
        ownColour_ = label->colour;
    }
}

void Notice::say(const std::string& message, platform::SceneObject* about) {
    // Has to come first: a new message about a control still shaking would otherwise record its
    // displaced position as its resting place.
    stopShaking();
    message_ = message;
    saying_ = true;
    saidAt_ = scene().clock().time;
    if (auto* label = object().getComponent<platform::Text>()) {
        label->text = message;
        label->colour = alertColour;
    }
    if (about)
        if (auto* rect = about->getComponent<platform::RectPosition>()) {
            shaken_ = platform::ObjectRef(about);
            shakenPlace_ = rect->anchoredPosition;
        }
}

void Notice::onFrame() {
    if (!saying_) return;
    const double t = scene().clock().time - saidAt_;
    if (platform::SceneObject* o = shaken_.get()) {
        if (t >= kShakeSeconds)
            stopShaking();
        else if (auto* rect = o->getComponent<platform::RectPosition>())
            rect->anchoredPosition = {shakenPlace_.x + shakeAt(t), shakenPlace_.y};
    }
    if (t >= seconds) {
        saying_ = false;
        message_.clear();
        if (auto* label = object().getComponent<platform::Text>()) {
            label->text = ownText_;
            label->colour = ownColour_;
        }
    }
}

void Notice::stopShaking() {
    if (platform::SceneObject* o = shaken_.get())
        if (auto* rect = o->getComponent<platform::RectPosition>()) rect->anchoredPosition = shakenPlace_;
    shaken_ = {};
}

}  // namespace menu
