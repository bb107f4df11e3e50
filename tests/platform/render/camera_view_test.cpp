/*
 * Checks the mapping between world units and screen pixels in both directions. The view's centre
 * lands in the middle of the screen and its width fills the screen's width, so 100 pixels over 5
 * units give 20 per unit; the visible height follows from the same scale.
 */
#include <gtest/gtest.h>

#include "platform/render/CameraView.h"

using namespace platform;

TEST(CameraView, MapsWorldUnitsToPixelsWithYFlipped) {
    CameraView view{{1, 2}, 5};
    PixelSize screen{100, 200};  // 20 pixels per unit
    EXPECT_FLOAT_EQ(pixelsPerUnit(view, screen), 20);
    EXPECT_EQ(worldToScreen(view, screen, {1, 2}), Vec2(50, 100));
    EXPECT_EQ(worldToScreen(view, screen, {2, 3}), Vec2(70, 80));
    EXPECT_EQ(worldToScreen(view, screen, {1 - 2.5f, 2 - 5}), Vec2(0, 200));  // bottom-left corner
    EXPECT_EQ(visibleWorldSize(view, screen), Vec2(5, 10));
    for (Vec2 p : {Vec2(0, 0), Vec2(13.25f, -7.5f), Vec2(-3, 4)}) {
        Vec2 back = screenToWorld(view, screen, worldToScreen(view, screen, p));
        EXPECT_NEAR(back.x, p.x, 1e-4f);
        EXPECT_NEAR(back.y, p.y, 1e-4f);
    }
}

TEST(CameraView, DegenerateViewsDoNotDivideByZero) {
    EXPECT_EQ(pixelsPerUnit({{0, 0}, 0}, {100, 100}), 0);
    // With no usable scale, every pixel maps to the view's centre.
    EXPECT_EQ(screenToWorld({{3, 4}, 0}, {100, 100}, {10, 10}), Vec2(3, 4));
    EXPECT_EQ(screenToWorld({{3, 4}, 5}, {0, 0}, {10, 10}), Vec2(3, 4));
}
