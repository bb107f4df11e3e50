#pragma once
// A sprite's picture as game code sees it: its pixel rectangle (a background fitted to the
// screen reads it). No drawing library is needed to include this.
#include <string>

#include "platform/render/PixelTypes.h"
#include "platform/scene/Fields.h"

namespace platform {

class Sprite;
class ImageLibrary;
struct PictureDesc;

/// The pixel rectangle of the sprite's picture: (0, 0, width, height) of a shape's extent rounded
/// up, or the part of an image file shown (the whole file, measured from its header, unless the
/// picture names a part). All zeros when the sprite has no picture or a bad one (logged).
Rect spritePixelRect(const Sprite& sprite);

/// Reads a picture description and measures an image file's size; false with `error` saying what
/// is wrong (the description, or the file).
bool readPicture(const Json& json, const ImageLibrary& images, PictureDesc& out, std::string& error);

}  // namespace platform
