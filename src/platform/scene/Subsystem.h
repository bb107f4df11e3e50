#pragma once
// A runtime service that takes part in the frame (physics bridge, pointer input, audio, drawing).
// The Runtime calls each installed subsystem at fixed points of the frame order.

namespace platform {

class Runtime;

class Subsystem {
public:
    virtual ~Subsystem() = default;
    /// Frame stage 1: input for this frame is collected.
    virtual void collectInput(Runtime&) {}
    /// Frame stage 2, once per fixed step after the components' physics steps: step the world
    /// and dispatch its contact events.
    virtual void physicsStep(Runtime&) {}
    /// Frame stage 3: pointer presses, drags and releases.
    virtual void pointer(Runtime&) {}
    /// After the per-frame steps and sequences, before destroys take effect.
    virtual void lateFrame(Runtime&) {}
    /// Frame stage 6, after destroys and any scene load.
    virtual void endOfFrame(Runtime&) {}
    /// Before the objects of the scene being left are destroyed.
    virtual void sceneUnloading(Runtime&) {}
};

}  // namespace platform
