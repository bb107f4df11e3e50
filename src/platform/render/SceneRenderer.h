#pragma once
// The drawing service of a runtime: builds each frame's DrawList from the active scene
// (SceneDrawing) and draws it with a Renderer, on a window or off screen. A window renderer
// takes part in the frame as a subsystem and draws at its end (after destroys and any scene load);
// an off-screen one draws when asked (screenshots), so scripts stay as fast as before.
//
// Any host draws its frames through drawIfChanged(): when nothing that shows was marked as
// changed since the last frame drawn (Marked.h), the screen is the same size and no pressed
// button's look ran out, it neither builds, draws nor presents; the host then only waits for its
// next frame.
#include <functional>
#include <memory>
#include <string>

#include "platform/scene/Subsystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneDrawing.h"

namespace platform {

class SceneContext;
class ScriptCommands;

class SceneRenderer : public Subsystem {
public:
    /// An off-screen `size` target for `rt`'s scene; nullptr and `error` set on failure.
    /// `partialRedraw` false: every frame that changes is drawn whole (to compare with).
    static std::unique_ptr<SceneRenderer> headless(SceneContext& rt, PixelSize size, std::string& error,
                                                   RasterPath path = RasterPath::Software, bool partialRedraw = true);
    /// Draws into an SDL_Window* (untyped: callers need no SDL header); nullptr and `error` set on failure.
    static std::unique_ptr<SceneRenderer> forWindow(SceneContext& rt, void* sdlWindow, RasterPath path, std::string& error);
    ~SceneRenderer() override;

    /// Draws the scene as it is now (not shown on a window until present()); only what changed
    /// since the last frame is drawn. False when nothing did.
    bool drawNow();
    /// Shows what was drawn since the last present on the window.
    void present() { renderer_->present(); }
    /// Draws and shows the frame unless nothing changed since the last one; true when it drew.
    bool drawIfChanged();
    /// The next frame is drawn whole (the window was uncovered or its surface replaced).
    void invalidate();
    /// Draws the scene as it is now and writes it as a PNG file; false with `error` set on failure.
    bool saveFrame(const std::string& path, std::string& error);

    Renderer& renderer() { return *renderer_; }
    SceneDrawing& drawing() { return *drawing_; }
    /// The last frame's list (for tests and the benchmark).
    const SceneFrame& lastFrame() const { return frame_; }
    /// Frames drawn by drawIfChanged (frames right after a scene load are skipped), and those it
    /// found unchanged.
    long long framesDrawn() const { return framesDrawn_; }
    long long framesUnchanged() const { return framesUnchanged_; }

    // Window mode: the frame is drawn and presented at the end of each runtime frame.
    void collectInput(SceneContext&) override { loadedThisFrame_ = false; }
    void endOfFrame(SceneContext&) override;
    void sceneUnloading(SceneContext&) override;

private:
    SceneRenderer(SceneContext& rt, bool window);
    bool finish(std::unique_ptr<Renderer> r, std::string& error);

    SceneContext& rt_;
    bool window_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<SceneDrawing> drawing_;
    SceneFrame frame_;
    bool loadedThisFrame_ = false;
    bool invalid_ = true;
    uint64_t drawnRevision_ = 0;
    PixelSize drawnSize_;
    long long framesDrawn_ = 0, framesUnchanged_ = 0;
};

/// Adds `screenshot FILE` to a script runner: the scene as it is after the frames run so far,
/// drawn by the renderer `target` returns (made on first use by the caller) and written as PNG.
void addScreenshotCommand(ScriptCommands& runner, std::function<SceneRenderer*(std::string& error)> target);

/// The off-screen renderer for `rt`'s scripts, made at the runtime's screen size on first use
/// and made again when that size changes; nullptr and `error` set on failure.
std::function<SceneRenderer*(std::string& error)> headlessRendererFor(SceneContext& rt);

}  // namespace platform
