// Every label of the real menu and theme scenes fits the rectangle it is laid out in, measured
// with the game's own font at the reference canvas: no button text runs past its button.
#include <gtest/gtest.h>

#include <functional>

#include "platform/render/Renderer.h"
#include "platform/render/TextCache.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Text.h"
#include "support/GameWorld.h"

namespace {

using platform::SceneObject;

void eachInTree(platform::Scene& scene, SceneObject& o, const std::function<void(SceneObject&)>& visit) {
    visit(o);
    for (auto id : o.children())
        if (SceneObject* c = scene.get(id)) eachInTree(scene, *c, visit);
}

TEST(LabelsFit, EveryLabelFitsItsRectangle) {
    testing_support::GameWorld w("../../assets");
    platform::RendererOptions fonts;
    platform::TextRasteriser text(fonts.regularFont, fonts.boldFont, [](const std::string&) {});
    if (!text.available(platform::FontFace::Bold)) GTEST_SKIP() << "the game's font is not installed";
    const platform::Vec2 canvas = platform::kReferenceCanvas;  // one screen pixel per reference pixel
    for (const char* sceneName : {"MainMenu", "Theme01", "Theme20"}) {
        w.load(sceneName);
        w.frames(1);
        platform::Scene& scene = w.scene();
        for (platform::ObjectId root : scene.roots()) {
            SceneObject* r = scene.get(root);
            if (!r) continue;
            eachInTree(scene, *r, [&](SceneObject& o) {
                auto* label = o.getComponent<platform::Text>();
                platform::ScreenBox box;
                if (!label || label->text.empty() || !platform::screenBoxOf(o, canvas, box)) return;
                // The longest text the level number shows.
                std::string shown = o.name() == "LevelNumber" ? "Level 300" : label->text.get();
                if (shown.find('\n') != std::string::npos) return;  // several lines: laid out by hand
                platform::Bitmap b = text.render({shown, int(label->fontSize), platform::Colour::white(),
                                                  label->bold ? platform::FontFace::Bold : platform::FontFace::Regular});
                // A label on a button keeps a margin inside it.
                const SceneObject* p = o.parent();
                const bool onButton = o.getComponent<platform::Button>() || (p && p->getComponent<platform::Button>());
                const float room = box.w - (onButton ? 8 : 0);
                EXPECT_LE(float(b.width), room) << sceneName << ": " << o.path() << " \"" << shown << "\" at "
                                                << label->fontSize << " px";
            });
        }
    }
}

}  // namespace
