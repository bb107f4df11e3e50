#pragma once
// Writes 32-bit pixels as a PNG file, quickly: a screenshot of a 720 x 1280 frame is the larger
// part of a cold start otherwise. With zlib at hand the rows are deflated at its fastest level
// (flat colours and soft edges still pack well); without it SDL_image writes the file.
#include <cstdint>
#include <string>

namespace platform {

/// What the top byte of each pixel holds.
enum class PixelAlpha { Premultiplied, Unused };

/// `pixels` are `width` x `height` 0xAARRGGBB values (0xXXRRGGBB for PixelAlpha::Unused),
/// `pitchPixels` from one row to the next; an image that is opaque throughout is written without
/// its alpha. False with `error` naming the file on failure.
bool writePng(const std::string& path, const uint32_t* pixels, int width, int height, int pitchPixels, PixelAlpha alpha,
              std::string& error);

}  // namespace platform
