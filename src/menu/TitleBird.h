#pragma once
// The bird on the title screen: the bird and hat the player has chosen, drawn from their
// templates as the levels show them, gently alive: it bobs up and down and blinks now and then.
// The figure is built again whenever the choice changes (a bird bought or worn in the shop).
// Every change on screen is a whole reference pixel or a blink, so a still title draws only a
// few small changes a second.
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"

namespace menu {

class TitleBird : public platform::Component {
public:
    /// Picture pixels (100 per world unit) to reference pixels, at most; the figure is shrunk to
    /// fit its rectangle.
    static constexpr float kScale = 2.6f;
    /// The bob: its height in reference pixels and its period; the blink: how often and how long.
    static constexpr float kBobHeight = 7;
    static constexpr float kBobSeconds = 2.6f;
    static constexpr float kBlinkEvery = 3.4f;
    static constexpr float kBlinkSeconds = 0.14f;

    /// Screens that cover the title (the shop): the bird rests while one of them shows.
    std::vector<platform::ObjectRef> restWhile;

    void onFrame() override;

    /// The bird and hat the figure shows now (empty before the first frame).
    const std::string& birdShown() const { return bird_; }
    const std::string& hatShown() const { return hat_; }
    /// The figure's object, or nullptr.
    platform::SceneObject* figure() const { return figure_.get(); }
    bool eyesClosed() const { return closed_; }

private:
    void build();
    void setEyesClosed(bool closed);

    std::string bird_, hat_;
    platform::ObjectRef figure_;
    float time_ = 0;
    int bob_ = 0;
    bool closed_ = false;
};

}  // namespace menu
