// One frame of 300 sprites (sticks, circles, triangles; some turned, some mirrored) and 300 text
// labels set to the same text every frame, drawn headless at 720 x 1280. Mark for the software
// path: at most 2 ms per frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/render/Renderer.h"

using namespace platform;

namespace {

constexpr int kWidth = 720, kHeight = 1280;
// The 5 is half the visible height: 1280 / (2 * 5) = 128. The view spans y from -5 to 5 and x from
// about -2.8 to 2.8.
const CameraView kView{{0, 0}, 5};  // 128 pixels per world unit

// The sprites hold pointers into pictures, so a copied Scene would still point into the original's
// vector.
struct Scene {
    std::vector<PictureDesc> pictures;
    std::vector<SpriteItem> sprites;
    std::vector<std::string> labels;

    Scene() {
        PictureDesc stick = PictureDesc::roundRect(120, 20, 10, Colour{200, 150, 80, 255});
        stick.outline = Colour{90, 60, 20, 255};
        stick.outlineWidth = 3;
        PictureDesc ball = PictureDesc::circle(30, Colour{220, 50, 60, 255});
        ball.outline = Colour::black();
        ball.outlineWidth = 2;
        PictureDesc wedge = PictureDesc::polygon({{0, 0}, {60, 0}, {0, 50}}, Colour{60, 170, 90, 255});
        PictureDesc block = PictureDesc::roundRect(50, 50, 6, Colour{120, 120, 140, 255});
        // All the pictures go in before the loop takes their addresses; adding one later could
        // reallocate the vector and leave the sprites' pointers dangling.
        pictures = {stick, ball, wedge, block};
        for (int i = 0; i < 300; ++i) {
            SpriteItem s;
            s.picture = &pictures[i % pictures.size()];
            // Scatters the centres repeatably within the view: x runs from -2.5 to 2.49 and y from
            // -4.8 to 4.79. Sprite 20 lands at x = -2.5 + 2.4 = -0.1 and y = -4.8 + 1.0 = -3.8.
            s.position = {-2.5f + (i * 37 % 500) / 100.0f, -4.8f + (i * 53 % 960) / 100.0f};
            s.rotationDegrees = (i % 3 == 0) ? float(i % 8) * 45.0f : 0.0f;  // grid-snapped angles
            if (i % 7 == 0) s.scale = {-1, 1};                                // birds facing left
            s.order = i % 5;
            sprites.push_back(s);
        }
        // The numbers all differ, so no two labels share a text: label 3 is "Level 21".
        for (int i = 0; i < 300; ++i) labels.push_back((i % 2 ? "Level " : "Score ") + std::to_string(i * 7));
    }

    // The scene layer rebuilds the list every frame, setting every label to the text it holds.
    void fill(DrawList& list, float moveBy = 0) const {
        list.clear();
        // Works on a copy of each sprite, so moveBy is always an offset from the original place
        // and doesn't add up from frame to frame.
        for (SpriteItem s : sprites) {
            s.position.x += moveBy;
            list.addSprite(s);
        }
        for (int i = 0; i < 300; ++i) {
            TextItem t;
            t.text = labels[i];
            t.sizePx = 24 + (i % 3) * 4;
            t.colour = i % 2 ? Colour::white() : Colour{30, 30, 30, 255};
            t.face = i % 4 == 0 ? FontFace::Bold : FontFace::Regular;
            // The remainders keep every label on the screen: at most 559 + 160 = 719 across and
            // 1239 + 40 = 1279 down.
            t.rect = {float(i * 61 % 560), float(i * 97 % 1240), 160, 40};
            list.addText(std::move(t));
        }
    }
};

void frame(benchmark::State& state, RasterPath path, bool moving, bool cold) {
    RendererOptions options;
    options.path = path;
    auto renderer = Renderer::createHeadless(kWidth, kHeight, options);
    Scene scene;
    DrawList list;
    scene.fill(list);
    renderer->draw(list, kView, Colour{142, 202, 230, 255});  // warm the caches
    int bakes = 0, textRenders = 0, frames = 0;
    for (auto _ : state) {
        // Inside the timed loop, so the cost of dropping the caches counts along with that of
        // filling them again.
        if (cold) renderer->releaseCaches();
        // Moves all sprites 0.01 units, or 1.28 pixels, further each frame and jumps back to the
        // start after 100 frames.
        scene.fill(list, moving ? 0.01f * (frames % 100) : 0.0f);
        renderer->draw(list, kView, Colour{142, 202, 230, 255});
        // Summed after every draw, so the averages below hold only while stats() describes the
        // latest draw alone.
        bakes += renderer->stats().pictureBakes;
        textRenders += renderer->stats().textRenders;
        ++frames;
    }
    state.counters["bakes/frame"] = double(bakes) / frames;
    state.counters["textRenders/frame"] = double(textRenders) / frames;
    // The size after the last frame, not an average; 1048576 bytes are one MiB.
    state.counters["cacheMiB"] = renderer->stats().cacheBytes / 1048576.0;
    state.SetLabel(renderer->pathName());
}

void BM_Frame_Software(benchmark::State& s) { frame(s, RasterPath::Software, false, false); }
void BM_Frame_Software_SpritesMoving(benchmark::State& s) { frame(s, RasterPath::Software, true, false); }
void BM_Frame_Software_ColdCaches(benchmark::State& s) { frame(s, RasterPath::Software, false, true); }
void BM_Frame_SdlSoftwareRenderer(benchmark::State& s) { frame(s, RasterPath::SdlRenderer, false, false); }

// A sprite turning every frame (a swinging rope segment) misses the bake cache each frame.
void BM_TurningSprite_Software(benchmark::State& state) {
    auto renderer = Renderer::createHeadless(kWidth, kHeight);
    PictureDesc stick = PictureDesc::roundRect(120, 20, 10, Colour{200, 150, 80, 255});
    DrawList list;
    float angle = 0;
    for (auto _ : state) {
        list.clear();
        for (int i = 0; i < 10; ++i) {
            SpriteItem s{&stick, {-2.0f + i * 0.45f, 0}};
            // The ten sticks stand one degree apart, so no two share an angle within a frame. The
            // 0.7 added afterwards is no whole degree, so the next frame repeats none of these
            // angles.
            s.rotationDegrees = angle + i;
            list.addSprite(s);
        }
        angle += 0.7f;
        renderer->draw(list, kView, Colour::black());
    }
    state.SetLabel("10 turning sticks, every one re-baked each frame");
}

}  // namespace

BENCHMARK(BM_Frame_Software)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame_Software_SpritesMoving)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame_Software_ColdCaches)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame_SdlSoftwareRenderer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TurningSprite_Software)->Unit(benchmark::kMillisecond);
