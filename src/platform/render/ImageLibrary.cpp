/*
 * Decodes image files on first use and remembers the outcome by path, failures included.
 * Separately from that cache, it reads sizes straight from PNG headers, so that picture rectangles
 * can be filled in or checked without decoding any pixels.
 */
#include "platform/render/ImageLibrary.h"
#include "platform/render/SurfaceBitmap.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>

namespace platform {

namespace {
void startImageLoader() {
    // IMG_Init does not count its callers; one call for the process, never undone.
    static const bool started = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
    (void)started;
}
}  // namespace

ImageLibrary::ImageLibrary(std::filesystem::path assetsRoot, MessageSink messages)
    : root_(std::move(assetsRoot)), messages_(messages ? std::move(messages) : MessageSink(printRenderMessage)) {}

std::filesystem::path ImageLibrary::fileFor(const std::string& path) const { return root_ / "images" / path; }

const Bitmap* ImageLibrary::load(const std::string& path) {
    // An entry without a bitmap records an earlier failure, so it returns nullptr without reading
    // the file or reporting again.
    if (auto it = images_.find(path); it != images_.end()) return it->second ? &*it->second : nullptr;
    startImageLoader();
    // The empty entry is made before decoding, so both failure returns below leave it behind as
    // the record of the failure.
    auto& slot = images_[path];
    const std::string file = fileFor(path).string();
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) {
        messages_("cannot load the image " + file + " (" + IMG_GetError() + "); it is not drawn");
        return nullptr;
    }
    Bitmap bitmap = bitmapFromSurface(loaded);
    SDL_FreeSurface(loaded);
    if (bitmap.empty()) {
        messages_("cannot convert the image " + file + " (" + SDL_GetError() + "); it is not drawn");
        return nullptr;
    }
    slot = std::move(bitmap);
    // Map elements stay in place when others are added, so this pointer holds until clear() or the
    // library's end.
    return &*slot;
}

// Writes `error` only on failure; a caller that reuses the string has to clear it first, as
// measure() does.
std::optional<PixelSize> readPngSize(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": no such image file";
        return std::nullopt;
    }
    // These 24 bytes cover the 8-byte signature, the first chunk's length and type, then width at
    // 16 and height at 20.
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (in.gcount() < 24 || std::memcmp(header, signature, 8) != 0 || std::memcmp(header + 12, "IHDR", 4) != 0) {
        error = file.string() + ": not a PNG file (its header is not a PNG header)";
        return std::nullopt;
    }
    // PNG stores numbers with the high byte first: bytes 0, 0, 1, 0 give 256.
    auto be32 = [&](int at) {
        return (uint32_t(header[at]) << 24) | (uint32_t(header[at + 1]) << 16) | (uint32_t(header[at + 2]) << 8) |
               header[at + 3];
    };
    uint32_t w = be32(16), h = be32(20);
    // Checked while still unsigned, so a huge value cannot turn negative in the casts to int
    // below.
    if (w == 0 || h == 0 || w > 16384 || h > 16384) {
        error = file.string() + ": image size " + std::to_string(w) + " x " + std::to_string(h) +
                " is outside 1 .. 16384 pixels";
        return std::nullopt;
    }
    return PixelSize{static_cast<int>(w), static_cast<int>(h)};
}

bool ImageLibrary::measure(PictureDesc& picture, std::string& error) const {
    error.clear();
    if (picture.isShape()) return true;
    auto size = readPngSize(fileFor(picture.imagePath), error);
    if (!size) return false;
    // Without a rectangle the whole file is used; this is the only place the picture is changed,
    // so a failure leaves it as it was.
    if (!picture.imageRect) {
        picture.imageRect = Rect{0, 0, size->width, size->height};
        return true;
    }
    const Rect& r = *picture.imageRect;
    // Touching the far edge is allowed: x 96 with width 32 fits a 128-pixel-wide image, while
    // width 33 does not.
    if (r.x + r.width > size->width || r.y + r.height > size->height) {
        error = fileFor(picture.imagePath).string() + ": rect [" + std::to_string(r.x) + ", " + std::to_string(r.y) +
                ", " + std::to_string(r.width) + ", " + std::to_string(r.height) + "] reaches outside the " +
                std::to_string(size->width) + " x " + std::to_string(size->height) + " image";
        return false;
    }
    return true;
}

}  // namespace platform
