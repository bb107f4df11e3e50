#pragma once
// What a sprite shows: an image file, or a vector shape described in data (rounded rectangle,
// circle, polygon). A picture has a pixel rectangle, a pivot and a pixels-per-unit
// density, which together give its size and anchor in the world.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/math/Vec.h"
#include "platform/render/Colour.h"
#include "platform/render/PixelTypes.h"

namespace platform {

enum class PictureKind { Image, RoundRect, Circle, Polygon };

struct PictureDesc {
    PictureKind kind = PictureKind::RoundRect;

    // Image pictures.
    std::string imagePath;          // file below the assets root's images/ folder, "birds/red.png"
    std::optional<Rect> imageRect;  // the part of the file shown; empty: the whole file

    // Shape pictures; every length is in picture pixels.
    Vec2 size{100, 100};       // rounded rectangle: width, height
    float cornerRadius = 0;    // rounded rectangle: corner radius (clamped to half the short side)
    float radius = 50;         // circle
    std::vector<Vec2> points;  // polygon whose edges do not cross, y up, any winding, any origin
    Colour fill = Colour::white();
    Colour outline = Colour::black();
    float outlineWidth = 0;    // drawn inside the shape's edge; 0 = no outline

    float pixelsPerUnit = 100;  // picture pixels per world unit at scale 1
    Vec2 pivot{0.5f, 0.5f};     // anchor as a fraction of the pixel rect from its left and bottom

    bool operator==(const PictureDesc&) const = default;

    /// An image picture showing the whole file `path` (below images/).
    static PictureDesc image(std::string path);
    /// A `width` x `height` pixel rectangle with corners of `corner` pixels, filled with `fill`.
    static PictureDesc roundRect(float width, float height, float corner, Colour fill);
    /// A circle of `radius` pixels filled with `fill`.
    static PictureDesc circle(float radius, Colour fill);
    /// A polygon of pixel `points` (y up, edges not crossing) filled with `fill`.
    static PictureDesc polygon(std::vector<Vec2> points, Colour fill);

    /// Reads the scene form ({"image": "a.png"} or {"shape": "roundrect"|"circle"|"polygon",
    /// ...}). On a bad key or value returns a default picture and sets `error` to a message
    /// naming the key and what was expected; on success clears `error`.
    static PictureDesc fromJson(const nlohmann::json& json, std::string& error);

    /// The picture's pixel rectangle. Shapes: (0, 0, width, height) of their extent, rounded up.
    /// Images: `imageRect`, or all zeros until the file was measured (ImageLibrary::measure).
    Rect pixelRect() const;
    /// Extent in picture pixels (unrounded for shapes; `imageRect` for images).
    Vec2 pixelSize() const;
    /// Size in world units at scale 1: pixelSize() / pixelsPerUnit.
    Vec2 worldSize() const;
    /// True for the vector shapes, false for image files.
    bool isShape() const { return kind != PictureKind::Image; }
};

/// True when every turn of the closed outline goes the same way (and some turn at all).
bool isConvexPolygon(const std::vector<Vec2>& points);
/// At least 3 corners, some area, and no two edges touching but neighbours at their corner.
bool isSimplePolygon(const std::vector<Vec2>& points);

/// A hash of every field that changes how the picture looks; equal pictures hash equal.
size_t hashPicture(const PictureDesc& picture);

}  // namespace platform
