// Where interface rectangles land: anchored in their parent's box, scaled to fit the screen, and
// a rectangle's local scale carried to the rectangles inside it (a star made of parts grows as one).
#include <gtest/gtest.h>

#include "platform/scene/Scene.h"
#include "platform/ui/Layout.h"
#include "support/GameWorld.h"

using namespace platform;

namespace {

Json rect(const char* name, Json anchor, Json offset, Json size, Json children = Json::array()) {
    return {{"name", name},
            {"components", {{{"type", "RectPosition"}, {"anchor", anchor}, {"anchoredPosition", offset}, {"size", size}}}},
            {"children", children}};
}

TEST(Layout, ARectanglesScaleScalesItAndEverythingAnchoredInsideIt) {
    testing_support::GameWorld w("render_glue");
    Json doc = {{"objects",
                 {rect("Panel", {0.5, 0.5}, {0, 0}, {200, 100},
                       {rect("Corner", {1, 1}, {-10, -10}, {20, 20}, {rect("Dot", {0.5, 0.5}, {5, 0}, {4, 4})})})}}};
    std::string error;
    ASSERT_TRUE(w.rt->loadSceneDocument(doc, "Layout", -1, error)) << error;
    SceneObject& panel = *w.scene().findByName("Panel");
    SceneObject& corner = *w.scene().findByName("Corner");
    SceneObject& dot = *w.scene().findByName("Dot");
    const Vec2 screen{720, 1280};  // the reference canvas: one pixel per reference pixel
    ScreenBox b;

    ASSERT_TRUE(screenBoxOf(corner, screen, b));
    EXPECT_FLOAT_EQ(b.x, 440);  // centred 10 in from the panel's right edge at 460
    EXPECT_FLOAT_EQ(b.y, 590);  // centred 10 down from its top at 590
    EXPECT_FLOAT_EQ(b.w, 20);

    panel.setLocalScale({2, 0.5f, 1});
    ASSERT_TRUE(screenBoxOf(panel, screen, b));
    EXPECT_FLOAT_EQ(b.w, 400);
    EXPECT_FLOAT_EQ(b.h, 50);
    ASSERT_TRUE(screenBoxOf(corner, screen, b));
    EXPECT_FLOAT_EQ(b.x, 560 - 20 - 20);  // its offset and its size doubled across
    EXPECT_FLOAT_EQ(b.w, 40);
    EXPECT_FLOAT_EQ(b.h, 10);
    ASSERT_TRUE(screenBoxOf(dot, screen, b));
    EXPECT_FLOAT_EQ(b.w, 8) << "two levels down the scale still holds";
    EXPECT_FLOAT_EQ(b.x + b.w / 2, 560 - 20 + 10) << "its offset of 5 scaled by 2";

    panel.setLocalScale({0, 0, 1});
    ASSERT_TRUE(screenBoxOf(dot, screen, b));
    EXPECT_FLOAT_EQ(b.w, 0) << "a rectangle scaled to nothing hides what is inside it";
}

TEST(Layout, AStretchedRectangleFillsItsParentWhateverTheScreensShape) {
    testing_support::GameWorld w("render_glue");
    Json layer = rect("Layer", {0.5, 0.5}, {0, 0}, {720, 1280}, {rect("Corner", {0, 1}, {30, -30}, {60, 60})});
    layer["components"][0]["stretch"] = true;
    std::string error;
    ASSERT_TRUE(w.rt->loadSceneDocument({{"objects", {layer}}}, "Layout", -1, error)) << error;
    SceneObject& l = *w.scene().findByName("Layer");
    SceneObject& corner = *w.scene().findByName("Corner");
    for (Vec2 screen : {Vec2{720, 1280}, Vec2{1600, 900}, Vec2{1080, 2340}}) {
        ScreenBox b;
        ASSERT_TRUE(screenBoxOf(l, screen, b));
        EXPECT_FLOAT_EQ(b.x, 0);
        EXPECT_FLOAT_EQ(b.y, 0);
        EXPECT_FLOAT_EQ(b.w, screen.x);
        EXPECT_FLOAT_EQ(b.h, screen.y);
        ASSERT_TRUE(screenBoxOf(corner, screen, b));
        const float k = canvasScale(screen);
        EXPECT_FLOAT_EQ(b.x, 0) << "in the screen's own top-left corner at " << screen.x << " x " << screen.y;
        EXPECT_FLOAT_EQ(b.y, 0);
        EXPECT_FLOAT_EQ(b.w, 60 * k);
    }
}

}  // namespace
