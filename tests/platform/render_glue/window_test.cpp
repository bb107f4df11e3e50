// The window host: how window events become input events, the frame-time cap, the scene's back
// control, and the real window under Xvfb driven by a script that clicks through the window's
// event queue and reads frames back.
#include <unistd.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/host/WindowEvents.h"
#include "platform/host/WindowHost.h"
#include "platform/render/ImageLibrary.h"
#include "platform/scene/Scene.h"
#include "support/GameWorld.h"

using namespace platform;

namespace {

using K = WindowPointerEvent::Kind;
using I = InputEvent::Kind;

TEST(WindowEvents, PointerEventsBecomeDrawablePixelsFromTheBottomLeft) {
    const WindowMetrics hiDpi{{450, 800}, {900, 1600}};
    struct Case {
        const char* what;
        WindowPointerEvent in;
        bool kept;
        I kind;
        Vec2 at;
        int touch;
    };
    const Case cases[] = {
        {"a left press at the centre of window point (10, 20)", {K::MouseDown, 10, 20}, true, I::PointerDown, {21, 1559}, 0},
        {"a release", {K::MouseUp, 0, 799}, true, I::PointerUp, {1, 1}, 0},
        {"a move, whatever the buttons", {K::MouseMove, 449, 0, false, 3}, true, I::PointerMove, {899, 1599}, 0},
        {"a right press", {K::MouseDown, 10, 20, false, 3}, false, I::PointerDown, {}, 0},
        {"a press the system made from a touch", {K::MouseDown, 10, 20, true}, false, I::PointerDown, {}, 0},
        {"a finger at a quarter across, a quarter down", {K::FingerDown, 0.25f, 0.25f, false, 1, 2}, true, I::TouchDown, {225, 1200}, 2},
        {"a finger moving", {K::FingerMove, 0.5f, 1, false, 1, 1}, true, I::TouchMove, {450, 0}, 1},
        {"a finger lifted", {K::FingerUp, 1, 0}, true, I::TouchUp, {900, 1600}, 0},
        {"a finger canceled", {K::FingerCancel, 0, 0}, true, I::TouchCancel, {0, 1600}, 0},
    };
    for (const Case& c : cases) {
        auto e = toInputEvent(c.in, hiDpi);
        ASSERT_EQ(e.has_value(), c.kept) << c.what;
        if (!e) continue;
        EXPECT_EQ(e->kind, c.kind) << c.what;
        EXPECT_FLOAT_EQ(e->position.x, c.at.x) << c.what;
        EXPECT_FLOAT_EQ(e->position.y, c.at.y) << c.what;
        EXPECT_EQ(e->touchId, c.touch) << c.what;
    }
}

TEST(WindowEvents, FingersGetTheLowestFreeSmallId) {
    FingerIds ids;
    EXPECT_EQ(ids.idFor(9001, false), 0);
    EXPECT_EQ(ids.idFor(42, false), 1);
    EXPECT_EQ(ids.idFor(9001, false), 0) << "a moving finger keeps its id";
    EXPECT_EQ(ids.idFor(9001, true), 0) << "its last event still carries it";
    EXPECT_EQ(ids.idFor(7, false), 0) << "then the id is free again";
    EXPECT_EQ(ids.idFor(42, true), 1);
    EXPECT_EQ(ids.idFor(8, false), 1);
}

TEST(WindowHostFrames, AStallBecomesOneCappedFrame) {
    EXPECT_FLOAT_EQ(WindowHost::frameSeconds(1 / 60.0, 0.1f), 1 / 60.0f);
    EXPECT_FLOAT_EQ(WindowHost::frameSeconds(4.0, 0.1f), 0.1f);
    EXPECT_FLOAT_EQ(WindowHost::frameSeconds(0, 0.1f), 0.001f);
    EXPECT_FLOAT_EQ(WindowHost::frameSeconds(-3, 0.1f), 0.001f) << "a clock going backwards";
}

TEST(WindowHostBack, TheBackControlIsTheTopmostActiveBackMenuOrCloseButton) {
    testing_support::GameWorld w("render_glue");
    auto button = [](const char* name, bool active) {
        return Json{{"name", name}, {"active", active}, {"components", {{{"type", "Button"}}}}};
    };
    struct Case {
        const char* what;
        Json objects;
        const char* expected;  // nullptr: none
    };
    const Case cases[] = {
        {"an inactive menu button is passed over",
         {button("MenuButton", false), button("Other", true), button("BackButton", true)}, "BackButton"},
        {"the last in scene order, drawn on top", {button("MenuButton", true), button("BackButton", true)}, "BackButton"},
        {"a panel's close control over the menu button", {button("MenuButton", true), button("CloseButton", true)}, "CloseButton"},
        {"a button that cannot be pressed is passed over",
         {button("BackButton", true),
          Json{{"name", "CloseButton"}, {"components", {{{"type", "Button"}, {"interactable", false}}}}}}, "BackButton"},
        {"no such button", {button("Back", true), Json{{"name", "BackButton"}}}, nullptr},
    };
    for (const Case& c : cases) {
        std::string error;
        ASSERT_TRUE(w.rt->loadSceneDocument({{"objects", c.objects}}, "Back", -1, error)) << error;
        SceneObject* found = WindowHost::backControl(*w.rt);
        if (!c.expected) {
            EXPECT_EQ(found, nullptr) << c.what;
        } else {
            ASSERT_NE(found, nullptr) << c.what;
            EXPECT_EQ(found->name(), c.expected) << c.what;
        }
    }
}

// --- the real window ------------------------------------------------------------------------------

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
constexpr bool kSanitized = __has_feature(address_sanitizer);
#else
constexpr bool kSanitized = false;
#endif

/// What goes before a command that opens a real window. The display and sound libraries such a
/// run loads are unloaded before the sanitizer's leak check, so it can neither name nor suppress
/// what they keep: a sanitized build checks such runs for memory errors, not leaks.
std::string realWindow() { return kSanitized ? "ASAN_OPTIONS=${ASAN_OPTIONS}:detect_leaks=0 " : ""; }

struct ShellRun {
    int status;
    std::string out;
};

ShellRun shell(const std::string& command) {
    ShellRun r{0, {}};
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    r.status = pclose(p);
    return r;
}

Colour pixel(const Bitmap& b, int x, int y) { return unpremultiply(b.at(x, y)); }

TEST(WindowEndToEnd, ClicksThroughTheWindowQueueAndReadsFramesBack) {
    if (!std::filesystem::exists("/usr/bin/xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    const std::string dir = ::testing::TempDir() + "/perch-window-" + std::to_string(getpid());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir + "/images");
    std::ofstream(dir + "/e2e.script") << "screen\n"
                                          "click Normal\n"
                                          "screenshot " + dir + "/images/clicked.png\n"
                                          "frames 30\n"
                                          "key escape\n"
                                          "screenshot " + dir + "/images/back.png\n"
                                          "resize 360 640\n"
                                          "screen\n"
                                          "screenshot " + dir + "/images/small.png\n"
                                          // Full screen and back, with no window manager to help.
                                          "key f11\nframes 3\nscreen\n"
                                          "key f11\nframes 3\nscreen\n"
                                          // Focus lost, then a click on the window: play goes on.
                                          "focus lost\nscreen\nclick Normal\nscreen\n";
    // The tests run with the dummy video driver; the window needs the X server Xvfb provides.
    ShellRun r = shell(realWindow() + "SDL_VIDEODRIVER=x11 xvfb-run -a -s '-screen 0 1280x1024x24' " + std::string(PERCH_BINARY) +
                  " --assets " + PERCH_FIXTURES_DIR + "/render_glue --save-dir " + dir + "/save --script " + dir +
                  "/e2e.script");
    if (r.out.find("xvfb-run: error") != std::string::npos) GTEST_SKIP() << "Xvfb cannot start here: " << r.out;
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("\"drawable\":[450.0,800.0]"), std::string::npos) << r.out;
    // Under Xvfb any OpenGL is a rasteriser on the CPU: the automatic choice is the software path.
    EXPECT_NE(r.out.find("\"renderer\":\"software"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"drawable\":[360.0,640.0]"), std::string::npos) << "a resize is the new screen size\n" << r.out;
    // The window covers the display in full screen, then has its own size back.
    const size_t full = r.out.find("\"drawable\":[1280.0,1024.0]");
    EXPECT_NE(full, std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"drawable\":[360.0,640.0]", full), std::string::npos) << "the size before full screen comes back\n" << r.out;
    // With no window manager a click gives no focus: the press itself ends the hold.
    const size_t held = r.out.find("\"held\":true");
    EXPECT_NE(held, std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"held\":false", held), std::string::npos) << "a click on an unfocused window ends the hold\n" << r.out;

    ImageLibrary frames(dir);
    const Bitmap* clicked = frames.load("clicked.png");
    const Bitmap* back = frames.load("back.png");
    const Bitmap* small = frames.load("small.png");
    ASSERT_TRUE(clicked && back && small) << r.out;
    ASSERT_EQ(clicked->width, 450);
    ASSERT_EQ(clicked->height, 800);
    EXPECT_EQ(small->width, 360);
    EXPECT_EQ(small->height, 640);

    // The buttons' centres: reference (140, 1130) and (580, 1130) at 450 / 720 of the size.
    const int y = 706, normalX = 87, backX = 362;
    EXPECT_LT(pixel(*clicked, normalX, y).g, pixel(*clicked, backX, y).g) << "the clicked button looks pressed";
    EXPECT_LT(pixel(*back, backX, y).g, pixel(*back, normalX, y).g) << "Escape pressed the back control";
}

TEST(WindowEndToEnd, TheAudioLibrariesKeepTheirChatterToThemselves) {
    if (!std::filesystem::exists("/usr/bin/xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    const std::string dir = ::testing::TempDir() + "/perch-quiet-" + std::to_string(getpid());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "/one.script") << "frames 1\n";
    // The ALSA output, as a machine without a sound card (or with one) would try it.
    ShellRun r = shell(realWindow() + "ALSOFT_DRIVERS=alsa SDL_VIDEODRIVER=x11 xvfb-run -a -s '-screen 0 640x480x24' " + std::string(PERCH_BINARY) +
                       " --assets " + PERCH_FIXTURES_DIR + "/render_glue --save-dir " + dir + "/save --script " + dir + "/one.script");
    if (r.out.find("xvfb-run: error") != std::string::npos) GTEST_SKIP() << "Xvfb cannot start here: " << r.out;
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out.find("ALSA lib"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("AL lib:"), std::string::npos) << r.out;
}

}  // namespace
