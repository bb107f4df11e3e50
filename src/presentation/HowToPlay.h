#pragma once
// The first-play hand hints of a theme scene's first two levels: the hand points at the stick to
// move, jumps to where the stick belongs while it is held, points at the bird once the stick lies
// there, and goes away when the bird is tapped. Completing the second level's hint once writes
// "isFirstBuild", which switches the hints off for good.
#include <vector>

#include "platform/math/Vec.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"

namespace presentation {

class HowToPlay : public platform::Component {
public:
    /// Element 0: the stick to move on the first level; element 1: on the second.
    std::vector<platform::ObjectRef> sticks;
    /// The hands shown on the first and on the second level.
    platform::ObjectRef fingerFirstLevel;
    platform::ObjectRef fingerSecondLevel;

    /// Where the hand goes to point at an object at `target`: (x + 0.5, y - 1, 0).
    static platform::Vec3 pointingAt(platform::Vec3 target);

    /// Hints done ("isFirstBuild" not 0): hides this object and both hands; else runs them.
    void onCreate() override;
    /// While the hints run: the first level's step, then the second level's.
    void onFrame() override;

    void showFingerAnimationFirstLevel();
    void showFingerAnimationSecondLevel();

    bool hintsRunning() const { return isFirstBuild; }

private:
    struct LevelHint;
    void step(const LevelHint& hint);

    bool isFirstBuild = false;
};

}  // namespace presentation
