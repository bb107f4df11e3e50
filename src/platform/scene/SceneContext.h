#pragma once
// What the runtime around a scene gives the layers under it (the physics bridge, drawing, input,
// sound) without their seeing the runtime itself: the scene, the content folder, the screen, a
// warning line for the log, the fixed-step clock and the subsystems taking part in the frame.
#include <string>
#include <vector>

#include "platform/math/Vec.h"

namespace platform {

class Scene;
class Subsystem;

class SceneContext {
public:
    virtual ~SceneContext() = default;

    virtual Scene& scene() = 0;
    /// The folder of the game's content (scenes, templates, pictures, sounds).
    virtual const std::string& assetsDir() const = 0;
    /// Screen size in pixels.
    virtual Vec2 screenSize() const = 0;
    /// Screen pixels per interface point (the system's unit of a finger's size): 1 on an
    /// ordinary desktop display, 2 or 3 on dense screens.
    virtual float pixelsPerPoint() const { return 1.0f; }
    /// Whether the game runs on a phone (touch input paths); the script's touch commands switch it on.
    virtual bool isPhone() const = 0;
    virtual void setPhone(bool phone) = 0;
    /// Records a warning line in the log (it never changes behaviour).
    virtual void warn(const std::string& text) = 0;
    /// Starts the fixed-step clock afresh: the next step comes a whole step from now.
    virtual void restartPhysicsClock() = 0;
    /// The subsystems called at fixed points of each frame, in order.
    virtual const std::vector<Subsystem*>& subsystems() const = 0;

    /// The installed subsystem of a type, or nullptr.
    template <class T> T* subsystem() const {
        for (Subsystem* s : subsystems())
            if (auto* t = dynamic_cast<T*>(s)) return t;
        return nullptr;
    }
};

}  // namespace platform
