/*
 * Makes one picture of many levels in two passes. The first plays each level's stored solution for
 * its flight, opens the level, adds the ghost sticks and saves a shot into a temporary folder; the
 * second lays the shots out in a grid and draws flight and number over each. The passes share the
 * item order: item i owns flights[i] and the shot numbered i. The temporary folder is deleted
 * whether or not they succeed.
 */
#include "levels/Sheet.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <iostream>

#include "levels/LevelRunner.h"
#include "levels/Parallel.h"
#include "levels/SheetMarks.h"
#include "platform/input/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneRenderer.h"
#include "platform/services/Runtime.h"
#include "progress/Numbering.h"

namespace levels {

namespace {

namespace fs = std::filesystem;
// Thumbnail size in sheet pixels and the widest row. Shots are taken at twice this size, 360 by
// 640, and halved when placed.
constexpr int kW = 180, kH = 320, kCols = 15;

/// Each level as a player first sees it, with its solution: ghost sticks at their places, saved
/// as `dir`/levelN.png, and the winning flight (in the shot's pixels, bottom-left origin).
bool shootLevels(const std::string& assetsDir, const std::vector<SheetItem>& items, const fs::path& dir,
                 std::vector<std::vector<platform::Vec2>>& flights, std::string& err) {
    LevelRunner runner(assetsDir);
    runner.runtime().setScreenSize({float(kW * 2), float(kH * 2)});
    auto shooter = platform::SceneRenderer::headless(runner.runtime(), {kW * 2, kH * 2}, err);
    if (!shooter) return false;
    flights.assign(items.size(), {});
    for (size_t i = 0; i < items.size(); ++i) {
        const SheetItem& it = items[i];
        // The flight is played before the level is opened, because both use the one runner:
        // opening afterwards gives the shot the starting board, not the one just played on.
        std::vector<platform::Vec2> flight = solutionFlight(runner, it.theme, it.root, *it.level);
        if (!runner.open(progress::themeSceneName(it.theme), it.root, err)) return false;
        addSolutionGhosts(runner.runtime().scene(), *it.level);
        if (platform::Camera* cam = platform::Camera::main())
            for (platform::Vec2 p : flight) flights[i].push_back(cam->worldToScreenPoint(p).xy());
        if (!shooter->saveFrame((dir / ("level" + std::to_string(i) + ".png")).string(), err)) return false;
        progressBar(int(i + 1), int(items.size()));
    }
    return true;
}

/// One thumbnail on the sheet at (x, y): the shot, its flight dotted over it, its number above.
void placeThumbnail(platform::DrawList& list, const platform::PictureDesc& picture, const std::vector<platform::Vec2>& flight,
                    float x, float y, int number) {
    list.addImage({&picture, {x, y + 32, float(kW), float(kH)}, platform::Colour::white()});
    // The flight as a dotted line over the thumbnail (the shot is twice its size).
    for (size_t k = 0; k < flight.size(); k += 2) {
        platform::Vec2 sp = flight[k];
        // The shot counts y upwards from its bottom edge and the sheet downwards, hence the flip.
        // With the cell at (8, 8), the shot point (180, 480) lands at x = 8 + 90 = 98 and y = 40 +
        // 160 / 2 = 120.
        float px = x + sp.x / 2, py = y + 32 + (float(kH * 2) - sp.y) / 2;
        // Flight points that leave the picture would otherwise be dotted over the label or a
        // neighbouring thumbnail.
        if (px < x || px > x + kW || py < y + 32 || py > y + 32 + kH) continue;
        list.addPanel({{px - 1.5f, py - 1.5f, 3, 3}, platform::Colour{255, 60, 150, 235}, 1.5f});
    }
    platform::TextItem label;
    label.text = "Level " + std::to_string(number);
    label.sizePx = 22;
    label.colour = platform::Colour::white();
    label.rect = {x, y, float(kW), 30};
    label.face = platform::FontFace::Bold;
    list.addText(label);
}

bool composeSheet(const std::vector<SheetItem>& items, const fs::path& dir, const std::vector<std::vector<platform::Vec2>>& flights,
                  const std::string& output, std::string& err) {
    int cols = std::min(kCols, int(items.size()));
    // Rounds up, so a part-filled last row gets its place: 20 levels give 15 columns and (20 + 14)
    // / 15 = 2 rows.
    int rows = (int(items.size()) + cols - 1) / cols;
    platform::RendererOptions ro;
    ro.assetsRoot = dir.parent_path();
    auto canvas = platform::Renderer::createHeadless(cols * (kW + 8) + 8, rows * (kH + 40) + 8, ro, &err);
    if (!canvas) return false;
    platform::DrawList list;
    // Sized once before the loop, since the draw list is handed the address of each entry and
    // growth would move them before the draw.
    std::vector<platform::PictureDesc> pictures(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        float x = 8 + float(i % size_t(cols)) * (kW + 8), y = 8 + float(i / size_t(cols)) * (kH + 40);
        pictures[i] = platform::PictureDesc::image("level" + std::to_string(i) + ".png");
        canvas->images().measure(pictures[i], err);
        placeThumbnail(list, pictures[i], flights[i], x, y, progress::globalIndex(items[i].root, items[i].theme) + 1);
    }
    canvas->draw(list, platform::CameraView{}, platform::Colour{30, 34, 48, 255});
    return canvas->savePng(output, &err);
}

}  // namespace

int drawSheet(const std::string& assetsDir, const std::vector<SheetItem>& items, const std::string& output) {
    fs::path tmp = fs::temp_directory_path() / ("perch-sheet-" + std::to_string(getpid()));
    fs::create_directories(tmp / "images");
    std::vector<std::vector<platform::Vec2>> flights;
    std::string err;
    // A failed shot skips the composing, so `err` still holds the reason for it.
    bool ok = shootLevels(assetsDir, items, tmp / "images", flights, err) && composeSheet(items, tmp / "images", flights, output, err);
    fs::remove_all(tmp);
    if (!ok) {
        std::cerr << "perch levels sheet: " << err << "\n";
        return 1;
    }
    std::cerr << "wrote " << output << " (" << items.size() << " levels)\n";
    return 0;
}

}  // namespace levels
