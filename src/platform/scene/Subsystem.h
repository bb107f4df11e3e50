#pragma once
// A runtime service that takes part in the frame (physics bridge, pointer input, audio, drawing).
// The runtime calls each installed subsystem at fixed points of the frame order.

namespace platform {

class SceneContext;

class Subsystem {
public:
    virtual ~Subsystem() = default;
    /// Frame stage 1: input for this frame is collected.
    virtual void collectInput(SceneContext&) {}
    /// Frame stage 2, once per fixed step after the components' physics steps: step the world
    /// and dispatch its contact events.
    virtual void physicsStep(SceneContext&) {}
    /// Frame stage 3: pointer presses, drags and releases.
    virtual void pointer(SceneContext&) {}
    /// After the per-frame steps and sequences, before destroys take effect.
    virtual void lateFrame(SceneContext&) {}
    /// Frame stage 6, after destroys and any scene load.
    virtual void endOfFrame(SceneContext&) {}
    /// Before the objects of the scene being left are destroyed.
    virtual void sceneUnloading(SceneContext&) {}
};

}  // namespace platform
