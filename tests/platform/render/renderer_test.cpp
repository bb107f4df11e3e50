// Tiny frames drawn headless on both drawing paths, checked at probe pixels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/render/Renderer.h"

using namespace platform;

namespace {

constexpr Colour kBackground{20, 30, 40, 255};
constexpr Colour kRed{230, 20, 20, 255};
constexpr Colour kBlue{20, 40, 230, 255};
// World (0, 0) lands on pixel (100, 100) and world y points up, so world (x, y) is pixel (100 +
// 20x, 100 - 20y). The probe pixels in these tests are worked out this way.
const CameraView kView{{0, 0}, 5};  // 200 px high: 20 pixels per world unit

// Pictures at 20 pixels per unit show one picture pixel per screen pixel under kView.
PictureDesc oneToOne(PictureDesc p) {
    // The 20 pixels per unit of the picture cancel the 20 of the view. A 40 x 20 picture is 2 x 1
    // world units and covers 40 x 20 screen pixels.
    p.pixelsPerUnit = 20;
    return p;
}

// Compares red, green and blue separately and leaves alpha out. The tolerance absorbs rounding
// differences between the two drawing paths.
bool near(Colour a, Colour b, int tolerance = 4) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

std::string describe(Colour c) { return toHex(c); }

// Runs its tests once per drawing path, given by GetParam(). A new fixture is built for a test, so
// the draw list and the messages start empty, and SetUp makes the default 200 x 200 renderer.
// Tests that need other options replace it through make().
class RendererPaths : public ::testing::TestWithParam<RasterPath> {
protected:
    // The path and the message callback are set here whatever the caller passed, so a second
    // renderer made in a test reports into the same messages vector. The check is EXPECT and not
    // ASSERT because ASSERT cannot be used in a function that returns a value.
    std::unique_ptr<Renderer> make(int w = 200, int h = 200, RendererOptions options = {}) {
        options.path = GetParam();
        options.messages = [this](const std::string& m) { messages.push_back(m); };
        std::string error;
        auto r = Renderer::createHeadless(w, h, options, &error);
        EXPECT_TRUE(r) << error;
        return r;
    }
    // Draws the list under the usual camera and returns the middle pixel, which is the world
    // origin. The list is not emptied, so items stay for the next frame until a test clears it.
    Colour frame(const DrawList& list) {
        renderer->draw(list, kView, kBackground);
        return renderer->readPixel(100, 100);
    }
    void SetUp() override { renderer = make(); }
    // Counts the pixels in x0 to x1 - 1 and y0 to y1 - 1 that match the background, or with false
    // those that do not. Its tolerance of 10 is wider than the usual 4, so faint traces are not
    // taken for drawing.
    int countInRect(int x0, int y0, int x1, int y1, bool wantBackground) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += near(renderer->readPixel(x, y), kBackground, 10) == wantBackground;
        return n;
    }

    std::unique_ptr<Renderer> renderer;
    std::vector<std::string> messages;
    DrawList list;
};

// World (2, 1) is checked from inside and outside, so a sprite that is shifted, too large or too
// small by a few pixels fails.
TEST_P(RendererPaths, SpriteAppearsWhereTheCameraPutsIt) {
    PictureDesc bar = oneToOne(PictureDesc::roundRect(40, 20, 0, kRed));
    list.addSprite({&bar, {2, 1}});  // centre at screen (140, 80): x 120..160, y 70..90
    renderer->draw(list, kView, kBackground);
    EXPECT_EQ(renderer->outputSize(), (PixelSize{200, 200}));
    // The centre, then points just inside the top-left and bottom-right corners.
    for (auto [x, y] : {std::pair{140, 80}, {121, 71}, {158, 88}})
        EXPECT_TRUE(near(renderer->readPixel(x, y), kRed)) << x << "," << y << " " << describe(renderer->readPixel(x, y));
    // Two pixels beyond the left, right, top and bottom sides, then the world origin, which would
    // be red if the position were ignored.
    for (auto [x, y] : {std::pair{118, 80}, {162, 80}, {140, 68}, {140, 92}, {100, 100}})
        EXPECT_TRUE(near(renderer->readPixel(x, y), kBackground)) << x << "," << y;
    EXPECT_EQ(renderer->stats().sprites, 1);
    // Rows and columns run from 0 to 199. Reading outside them gives transparent instead of
    // failing.
    EXPECT_EQ(renderer->readPixel(-1, 0), Colour::transparent());
    EXPECT_EQ(renderer->readPixel(0, 200), Colour::transparent());
}

// The 40 pixel square covers the circle of diameter 30 completely, so the colour at the centre
// tells which of the two was drawn last. The circle is inserted first both times: order 2 against
// 1 puts it on top, and equal orders leave it underneath.
TEST_P(RendererPaths, DrawOrderWinsOverInsertionAndTiesKeepInsertion) {
    PictureDesc red = oneToOne(PictureDesc::roundRect(40, 40, 0, kRed));
    PictureDesc blue = oneToOne(PictureDesc::circle(15, kBlue));
    SpriteItem front{&blue, {0, 0}};
    front.order = 2;
    SpriteItem back{&red, {0, 0}};
    back.order = 1;
    list.addSprite(front);
    list.addSprite(back);
    EXPECT_TRUE(near(frame(list), kBlue));
    list.clear();
    front.order = back.order = 0;
    list.addSprite(front);
    list.addSprite(back);
    EXPECT_TRUE(near(frame(list), kRed)) << "same order: the later one is on top";
}

// Unturned, the triangle has screen corners (80, 80), (80, 120) and (120, 120), so it fills the
// part where y is greater than x. The probes keep clear of that slanted edge, where coverage is
// soft.
TEST_P(RendererPaths, NegativeXScaleMirrorsAndRotationTurnsCounterClockwise) {
    // A right triangle with its right angle at the bottom-left; 40 x 40 around the centre.
    PictureDesc triangle = oneToOne(PictureDesc::polygon({{0, 0}, {40, 0}, {0, 40}}, kRed));
    auto filledAt = [&](int x, int y) { return near(renderer->readPixel(x, y), kRed); };
    list.addSprite({&triangle, {0, 0}});
    frame(list);
    EXPECT_TRUE(filledAt(84, 110));
    EXPECT_FALSE(filledAt(116, 110));
    EXPECT_TRUE(filledAt(84, 90));  // up the left side

    list.clear();
    SpriteItem mirrored{&triangle, {0, 0}};
    // Mirrored, the filled part is where x + y is above 200: (116, 90) gives 206 and is inside,
    // (84, 110) gives 194 and is outside.
    mirrored.scale = {-1, 1};
    list.addSprite(mirrored);
    frame(list);
    EXPECT_FALSE(filledAt(84, 110));
    EXPECT_TRUE(filledAt(116, 110));
    EXPECT_TRUE(filledAt(116, 90));

    // A quarter turn counter-clockwise takes the right angle from bottom-left to bottom-right.
    list.clear();
    SpriteItem turned{&triangle, {0, 0}};
    turned.rotationDegrees = 90;
    list.addSprite(turned);
    frame(list);
    EXPECT_TRUE(filledAt(116, 110));
    EXPECT_FALSE(filledAt(84, 110));
    // A clockwise turn would bring the right angle to the top-left and fill this pixel, so it
    // tells the two directions apart.
    EXPECT_FALSE(filledAt(90, 84));
}

// With the pivot in the bottom-left corner and x doubled, the 20 pixel square covers x 100 to 140
// and y 80 to 100. Its picture is white, so multiplying by the tint yields the tint itself.
TEST_P(RendererPaths, PivotAndTintAndScale) {
    PictureDesc square = oneToOne(PictureDesc::roundRect(20, 20, 0, Colour::white()));
    square.pivot = {0, 0};  // bottom-left corner sits on the position
    SpriteItem s{&square, {0, 0}};
    s.tint = kBlue;
    s.scale = {2, 1};
    list.addSprite(s);
    frame(list);
    EXPECT_TRUE(near(renderer->readPixel(102, 98), kBlue));
    EXPECT_TRUE(near(renderer->readPixel(138, 82), kBlue));
    // Two pixels past the right, left and bottom sides. A centred pivot would have put the square
    // over the last two of these points.
    EXPECT_TRUE(near(renderer->readPixel(142, 90), kBackground));
    EXPECT_TRUE(near(renderer->readPixel(98, 90), kBackground));
    EXPECT_TRUE(near(renderer->readPixel(110, 102), kBackground));

    list.clear();
    s.tint = Colour{255, 255, 255, 128};  // half alpha: halfway to the background
    list.addSprite(s);
    frame(list);
    Colour half = renderer->readPixel(110, 90);
    // 128 / 255 of white plus the rest of the background: red is 128 + 20 x 127 / 255, about 138,
    // and green and blue follow to 143 and 148.
    EXPECT_TRUE(near(half, {138, 143, 148, 255}, 5)) << describe(half);
}

// Glyph shapes depend on the font, so pixels are counted and not compared. Enough of them must
// differ from the background inside the rectangle, and none above or below it.
TEST_P(RendererPaths, TextShowsInsideItsRectangle) {
    list.addText({"Hello", 28, Colour::white(), {20, 20, 160, 40}});
    frame(list);
    // The rectangle is x, y, width, height, so 20, 20, 160, 40 ends at x 180 and y 60. The checks
    // for stray pixels leave two rows of slack on either side.
    EXPECT_GT(countInRect(20, 20, 180, 60, false), 40);
    EXPECT_EQ(countInRect(0, 62, 200, 200, false), 0);
    EXPECT_EQ(countInRect(0, 0, 200, 18, false), 0);

    // Right and bottom alignment put the text in the rectangle's bottom-right corner.
    list.clear();
    TextItem corner{"Hi", 20, Colour::white(), {0, 0, 200, 200}, HAlign::Right, VAlign::Bottom};
    list.addText(corner);
    frame(list);
    EXPECT_GT(countInRect(160, 170, 200, 200, false), 10);
    EXPECT_EQ(countInRect(0, 0, 150, 200, false), 0);
}

// textRenders starts afresh with a frame: three labels cost three renders in the first and none in
// the second, when they come from the cache.
TEST_P(RendererPaths, SameLabelEveryFrameCostsNoTextRendering) {
    for (int i = 0; i < 3; ++i) list.addText({"Level " + std::to_string(i + 1), 24, Colour::white(), {0, i * 40.0f, 200, 40}});
    frame(list);
    EXPECT_EQ(renderer->stats().textRenders, 3);
    frame(list);
    EXPECT_EQ(renderer->stats().textRenders, 0);
    EXPECT_EQ(renderer->stats().uiItems, 3);

    DrawList moved;  // new places, same texts
    for (int i = 0; i < 3; ++i) moved.addText({"Level " + std::to_string(i + 1), 24, Colour::white(), {10, i * 30.0f, 150, 40}});
    moved.addText({"Level 1", 24, Colour{255, 0, 0, 255}, {0, 150, 200, 40}});  // new colour: rendered
    frame(moved);
    // New rectangles, even of another width, find the cached texts again. Colour is part of what
    // identifies an entry, so the red "Level 1" is rendered once and becomes the fourth entry
    // beside the white one.
    EXPECT_EQ(renderer->stats().textRenders, 1);
    EXPECT_EQ(renderer->stats().textCacheEntries, 4u);
}

TEST_P(RendererPaths, ButtonStatesLookDifferent) {
    // Draws one button alone in the given state and returns its middle pixel. The frame stays in
    // the renderer, so later probes read the state drawn last.
    auto centreOf = [&](ButtonState state) {
        list.clear();
        ButtonItem button;
        button.rect = {50, 50, 100, 100};
        button.colour = kRed;
        button.cornerRadius = 0;
        button.state = state;
        list.addButton(button);
        frame(list);
        return renderer->readPixel(100, 100);
    };
    Colour normal = centreOf(ButtonState::Normal), pressed = centreOf(ButtonState::Pressed),
           disabled = centreOf(ButtonState::Disabled);
    EXPECT_TRUE(near(normal, kRed));
    EXPECT_LT(pressed.r, normal.r - 30) << "pressed is darker";
    EXPECT_FALSE(near(disabled, normal, 40));
    // Grey has equal channels, so the gap between red and blue measures how colourful the button
    // is. For kRed that gap is 230 - 20 = 210, and the disabled button must stay below about 105.
    EXPECT_LT(std::abs(disabled.r - disabled.b), std::abs(normal.r - normal.b) / 2) << "disabled is greyed";

    // Pressed moves 2 px down: its top row shows the background, the row below its bottom shows it.
    centreOf(ButtonState::Pressed);
    // Pressed, the button covers y 52 to 152 where it covered 50 to 150 before. Row 50 is
    // therefore free and row 151 is filled.
    EXPECT_TRUE(near(renderer->readPixel(100, 50), kBackground));
    EXPECT_FALSE(near(renderer->readPixel(100, 151), kBackground));
}

// Panels use screen pixels and sprites use world units, and the two are drawn in separate layers.
// The sprite fills the whole frame, so if its order of 1000 counted against panels, both would
// vanish.
TEST_P(RendererPaths, InterfaceIsDrawnOverTheWorldInInsertionOrder) {
    PictureDesc big = oneToOne(PictureDesc::roundRect(200, 200, 0, kRed));
    SpriteItem s{&big, {0, 0}};
    s.order = 1000;
    list.addPanel({{90, 90, 20, 20}, kBlue, 0});
    list.addSprite(s);  // added after the panel, with a high order: still under it
    list.addPanel({{95, 95, 10, 10}, Colour{0, 255, 0, 255}, 0});
    frame(list);
    // Inside the blue panel but outside the green one, which starts at 95.
    EXPECT_TRUE(near(renderer->readPixel(92, 92), kBlue));
    EXPECT_TRUE(near(renderer->readPixel(100, 100), Colour{0, 255, 0, 255}));
    EXPECT_TRUE(near(renderer->readPixel(10, 10), kRed));
}

TEST_P(RendererPaths, ImagePicturesLoadFromTheAssetsFolderAndShowTheirRect) {
    // Make a 40 x 20 PNG, red on the left half and blue on the right, with this very renderer.
    auto root = std::filesystem::temp_directory_path() / ("perch_render_images_" + std::to_string(::getpid()));
    // Image names are looked up in the images folder below assetsRoot. The process id in the
    // folder name keeps test runs side by side from sharing files.
    std::filesystem::create_directories(root / "images");
    {
        // The painter is exactly the size of the PNG, 40 x 20, and draws just panels, so the
        // camera has no influence on the file.
        auto painter = make(40, 20);
        DrawList halves;
        halves.addPanel({{0, 0, 20, 20}, kRed, 0});
        halves.addPanel({{20, 0, 20, 20}, kBlue, 0});
        painter->draw(halves, kView, kBackground);
        std::string error;
        ASSERT_TRUE(painter->savePng((root / "images" / "halves.png").string(), &error)) << error;
    }
    RendererOptions options;
    options.assetsRoot = root;
    renderer = make(200, 200, options);

    PictureDesc picture = oneToOne(PictureDesc::image("halves.png"));
    std::string error;
    // The description starts without a rectangle, and measure fills in the size read from the
    // file. The copies made below begin with this rectangle.
    ASSERT_TRUE(renderer->images().measure(picture, error)) << error;
    EXPECT_EQ(picture.pixelRect(), (Rect{0, 0, 40, 20}));
    list.addSprite({&picture, {0, 0}});  // x 80..120, y 90..110
    frame(list);
    EXPECT_TRUE(near(renderer->readPixel(85, 100), kRed));
    EXPECT_TRUE(near(renderer->readPixel(115, 100), kBlue));

    PictureDesc rightHalf = picture;
    // Picks the blue half. It is stretched from 20 to 50 pixels, and probes near two opposite
    // corners would show red if the left half were mixed in.
    rightHalf.imageRect = Rect{20, 0, 20, 20};
    list.clear();
    list.addImage({&rightHalf, {0, 0, 50, 50}});  // stretched into a screen rectangle
    frame(list);
    EXPECT_TRUE(near(renderer->readPixel(5, 5), kBlue));
    EXPECT_TRUE(near(renderer->readPixel(45, 45), kBlue));
    EXPECT_TRUE(near(renderer->readPixel(55, 25), kBackground));

    PictureDesc tooWide = picture;
    // Columns 30 to 49 are asked for, but the image ends at 39, so measuring refuses it and names
    // the file.
    tooWide.imageRect = Rect{30, 0, 20, 20};
    EXPECT_FALSE(renderer->images().measure(tooWide, error));
    EXPECT_NE(error.find("halves.png"), std::string::npos) << error;
    PictureDesc missing = PictureDesc::image("nothing/here.png");
    EXPECT_FALSE(renderer->images().measure(missing, error));
    EXPECT_NE(error.find("no such image file"), std::string::npos) << error;

    // Drawing a missing file draws nothing and says so once.
    messages.clear();
    // Drops earlier messages so that the count below comes from drawing alone. The same missing
    // picture is then drawn in two frames and must be reported once, with no sprite counted.
    list.clear();
    list.addSprite({&missing, {0, 0}});
    frame(list);
    frame(list);
    EXPECT_EQ(renderer->stats().sprites, 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("nothing/here.png"), std::string::npos) << messages[0];
    std::filesystem::remove_all(root);
}

// The failing font is met in two frames but reported once. Such a text is left out with no
// substitute font, which is why no pixel may differ from the background.
TEST_P(RendererPaths, MissingFontIsReportedOnceAndTextIsSkipped) {
    RendererOptions options;
    options.regularFont = "/nonexistent/NoSuchFont.ttf";
    renderer = make(200, 200, options);
    list.addText({"Hello", 28, Colour::white(), {0, 0, 200, 200}});
    frame(list);
    frame(list);
    EXPECT_EQ(countInRect(0, 0, 200, 200, false), 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("/nonexistent/NoSuchFont.ttf"), std::string::npos) << messages[0];

    // The regular text is still in the list and still skipped, so the pixels counted next come
    // from the bold one. A broken regular face must not disable the others.
    list.addText({"Bold still works", 28, Colour::white(), {0, 0, 200, 200}, HAlign::Centre, VAlign::Middle,
                  FontFace::Bold});
    frame(list);
    EXPECT_GT(countInRect(0, 0, 200, 200, false), 20);
}

// A position that is not a number, a zero scale, a null picture, a negative width and an empty
// text go through one frame together. They must be skipped without counting as sprites or leaving
// a pixel behind.
TEST_P(RendererPaths, BadInputDrawsNothingAndNeverCrashes) {
    PictureDesc square = oneToOne(PictureDesc::roundRect(20, 20, 0, kRed));
    SpriteItem nanPosition{&square, {std::nanf(""), 0}};
    SpriteItem zeroScale{&square, {0, 0}};
    zeroScale.scale = {0, 1};
    SpriteItem huge{&square, {0, 0}};
    huge.scale = {1e6f, 1e6f};  // zoomed far in: covers the screen
    list.addSprite(nanPosition);
    list.addSprite(zeroScale);
    list.addSprite({nullptr, {0, 0}});
    list.addPanel({{10, 10, -5, 10}, kRed, 0});
    list.addText({"", 20, Colour::white(), {0, 0, 10, 10}});
    renderer->draw(list, kView, kBackground);
    EXPECT_EQ(renderer->stats().sprites, 0);
    EXPECT_EQ(countInRect(0, 0, 200, 200, false), 0);
    // With a view of zero size there is no usable scale from world to screen. No pixels are
    // checked, since the call just has to return.
    renderer->draw(list, CameraView{{0, 0}, 0}, kBackground);  // degenerate camera
    // Zoomed far in, a picture covers the screen. (SDL's own software renderer cannot draw
    // such a rectangle; accelerated renderers can, and the software path bakes the visible part.)
    if (GetParam() == RasterPath::Software) {
        // 20 pixels times a million is 20 million pixels, centred on the origin. The probe sits
        // near the bottom-left corner, and the bad items still in the list must not disturb the
        // drawing.
        list.addSprite(huge);
        renderer->draw(list, kView, kBackground);
        EXPECT_TRUE(near(renderer->readPixel(3, 197), kRed));
    }
}

// The lambda supplies the readable end of the test names, so a failure shows which drawing path it
// happened on.
INSTANTIATE_TEST_SUITE_P(Paths, RendererPaths, ::testing::Values(RasterPath::Software, RasterPath::SdlRenderer),
                         [](const auto& info) { return info.param == RasterPath::Software ? "Software" : "SdlRenderer"; });

// Creation reports failure by returning null and filling the error string, so callers have to test
// the pointer. The message repeats the size that was asked for.
TEST(RendererCreation, RefusesBadSizesAndMissingWindowsWithAMessage) {
    std::string error;
    EXPECT_EQ(Renderer::createHeadless(0, 10, {}, &error), nullptr);
    EXPECT_NE(error.find("0 x 10"), std::string::npos) << error;
    EXPECT_EQ(Renderer::createForWindow(nullptr, {}, &error), nullptr);
    EXPECT_NE(error, "");
}

}  // namespace
