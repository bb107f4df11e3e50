/*
 * Decides when the scene is built into a draw list and passes that list to a Renderer, on a window
 * or off screen. A window's endOfFrame() goes through drawIfChanged(), which compares the look
 * revision, output size and clock with the state of the last draw before it calls drawNow() and
 * presents; saveFrame() invalidates and draws at once. Both factories return an object only after
 * finish() has set its renderer and drawing, which the other methods use without a check.
 * Unloading a scene holds back the window's drawing until collectInput() clears the flag.
 */
#include "platform/render/SceneRenderer.h"

#include <cmath>

#include "platform/scene/Scene.h"
#include "platform/scene/SceneContext.h"
#include "platform/scene/ScriptCommands.h"

namespace platform {

namespace {
RendererOptions optionsFor(SceneContext& rt, RasterPath path, bool partialRedraw = true) {
    RendererOptions o;
    o.assetsRoot = rt.assetsDir();
    o.path = path;
    o.partialRedraw = partialRedraw;
    // The callback keeps `rt` by reference, so the context must outlive the renderer made with
    // these options.
    o.messages = [&rt](const std::string& m) { rt.warn("render: " + m); };
    return o;
}
}  // namespace

SceneRenderer::SceneRenderer(SceneContext& rt, bool window) : rt_(rt), window_(window) {}

SceneRenderer::~SceneRenderer() = default;

bool SceneRenderer::finish(std::unique_ptr<Renderer> r, std::string& error) {
    if (!r) {
        if (error.empty()) error = "the renderer could not be made";
        return false;
    }
    renderer_ = std::move(r);
    // SceneDrawing keeps a reference to the renderer's images, so renderer_ is set first; being
    // declared first, it is also destroyed after drawing_.
    drawing_ = std::make_unique<SceneDrawing>(renderer_->images(), [this](const std::string& m) { rt_.warn(m); });
    return true;
}

std::unique_ptr<SceneRenderer> SceneRenderer::headless(SceneContext& rt, PixelSize size, std::string& error, RasterPath path,
                                                       bool partialRedraw) {
    std::unique_ptr<SceneRenderer> s(new SceneRenderer(rt, false));
    if (!s->finish(Renderer::createHeadless(size.width, size.height, optionsFor(rt, path, partialRedraw), &error), error))
        return nullptr;
    return s;
}

std::unique_ptr<SceneRenderer> SceneRenderer::forWindow(SceneContext& rt, void* window, RasterPath path, std::string& error) {
    std::unique_ptr<SceneRenderer> s(new SceneRenderer(rt, true));
    if (!s->finish(Renderer::createForWindow(window, optionsFor(rt, path), &error), error)) return nullptr;
    return s;
}

bool SceneRenderer::drawNow() {
    // Read before building: the build itself changes nothing that shows.
    drawnRevision_ = lookRevision();
    drawnSize_ = renderer_->outputSize();
    invalid_ = false;
    drawing_->build(rt_.scene(), drawnSize_, rt_.scene().clock().time, frame_);
    return renderer_->draw(frame_.list, frame_.camera, frame_.clear);
}

void SceneRenderer::invalidate() {
    invalid_ = true;
    renderer_->invalidate();
}

bool SceneRenderer::drawIfChanged() {
    const bool same = !invalid_ && drawnRevision_ == lookRevision() && drawnSize_ == renderer_->outputSize() &&
                      rt_.scene().clock().time < drawing_->nextTimedChange();
    // A new revision can still give the same picture: drawNow() then returns false, and the frame
    // counts as unchanged and is not presented. It has recorded the new revision and size by then,
    // so the next call need not build again for them.
    if (same || !drawNow()) {
        ++framesUnchanged_;
        return false;
    }
    renderer_->present();
    ++framesDrawn_;
    return true;
}

bool SceneRenderer::saveFrame(const std::string& path, std::string& error) {
    // What the target shows must be this frame whole (a window's renderer keeps no frame after
    // its present).
    invalidate();
    drawNow();
    return renderer_->savePng(path, &error);
}

void SceneRenderer::endOfFrame(SceneContext&) {
    // The frame of a scene load shows the new scene before its creation steps: keep the last
    // picture on screen for that one frame instead.
    if (!window_ || loadedThisFrame_) return;
    drawIfChanged();
}

void SceneRenderer::sceneUnloading(SceneContext&) {
    loadedThisFrame_ = true;
    // The list in frame_ points into the pictures dropped here, so it must be rebuilt before
    // anything is drawn again.
    drawing_->forget();
    invalidate();
}

void addScreenshotCommand(ScriptCommands& runner, std::function<SceneRenderer*(std::string& error)> target) {
    runner.addCommand("screenshot", [target](const std::vector<std::string>& a, std::string& err) {
        if (a.size() != 1) return err = "expected: screenshot FILE (a .png file to write)", false;
        SceneRenderer* r = target(err);
        if (!r) return err = "screenshot: " + err, false;
        if (!r->saveFrame(a[0], err)) return err = "screenshot: " + err, false;
        return true;
    });
}

std::function<SceneRenderer*(std::string& error)> headlessRendererFor(SceneContext& rt) {
    // std::function needs a copyable callable, which a captured unique_ptr would prevent; through
    // the shared holder all copies use one renderer.
    auto holder = std::make_shared<std::unique_ptr<SceneRenderer>>();
    return [&rt, holder](std::string& error) -> SceneRenderer* {
        Vec2 s = rt.screenSize();
        PixelSize size{int(std::lround(s.x)), int(std::lround(s.y))};
        if (!*holder || !((*holder)->renderer().outputSize() == size)) *holder = SceneRenderer::headless(rt, size, error);
        return holder->get();
    };
}

}  // namespace platform
