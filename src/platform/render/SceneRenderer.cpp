#include "platform/render/SceneRenderer.h"

#include <cmath>

#include "platform/scene/Scene.h"
#include "platform/scene/SceneContext.h"
#include "platform/scene/ScriptCommands.h"

namespace platform {

namespace {
RendererOptions optionsFor(SceneContext& rt, RasterPath path) {
    RendererOptions o;
    o.assetsRoot = rt.assetsDir();
    o.path = path;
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
    drawing_ = std::make_unique<SceneDrawing>(renderer_->images(), [this](const std::string& m) { rt_.warn(m); });
    return true;
}

std::unique_ptr<SceneRenderer> SceneRenderer::headless(SceneContext& rt, PixelSize size, std::string& error, RasterPath path) {
    std::unique_ptr<SceneRenderer> s(new SceneRenderer(rt, false));
    if (!s->finish(Renderer::createHeadless(size.width, size.height, optionsFor(rt, path), &error), error)) return nullptr;
    return s;
}

std::unique_ptr<SceneRenderer> SceneRenderer::forWindow(SceneContext& rt, void* window, RasterPath path, std::string& error) {
    std::unique_ptr<SceneRenderer> s(new SceneRenderer(rt, true));
    if (!s->finish(Renderer::createForWindow(window, optionsFor(rt, path), &error), error)) return nullptr;
    return s;
}

void SceneRenderer::drawNow() {
    drawing_->build(rt_.scene(), renderer_->outputSize(), rt_.scene().clock().time, frame_);
    renderer_->draw(frame_.list, frame_.camera, frame_.clear);
}

bool SceneRenderer::saveFrame(const std::string& path, std::string& error) {
    drawNow();
    return renderer_->savePng(path, &error);
}

void SceneRenderer::endOfFrame(SceneContext&) {
    // The frame of a scene load shows the new scene before its creation steps: keep the last
    // picture on screen for that one frame instead.
    if (!window_ || loadedThisFrame_) return;
    drawNow();
    renderer_->present();
    ++framesDrawn_;
}

void SceneRenderer::sceneUnloading(SceneContext&) {
    loadedThisFrame_ = true;
    drawing_->forget();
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
    auto holder = std::make_shared<std::unique_ptr<SceneRenderer>>();
    return [&rt, holder](std::string& error) -> SceneRenderer* {
        Vec2 s = rt.screenSize();
        PixelSize size{int(std::lround(s.x)), int(std::lround(s.y))};
        if (!*holder || !((*holder)->renderer().outputSize() == size)) *holder = SceneRenderer::headless(rt, size, error);
        return holder->get();
    };
}

}  // namespace platform
