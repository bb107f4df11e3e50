#pragma once
// Image files of the game, below the assets root's images/ folder: decoded once, kept by path.
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/render/Bitmap.h"
#include "platform/render/Picture.h"
#include "platform/render/RenderMessages.h"

namespace platform {

class ImageLibrary {
public:
    /// `assetsRoot` holds images/; problems go to `messages` (SDL's log when empty).
    explicit ImageLibrary(std::filesystem::path assetsRoot, MessageSink messages = {});

    /// The file images/<path> decoded to premultiplied pixels; loaded on first use and kept.
    /// nullptr when it is missing or unreadable (reported once, not retried).
    const Bitmap* load(const std::string& path);

    /// Sets `picture.imageRect` to the whole file when it is empty, reading only the PNG header,
    /// and checks that a given rectangle lies inside the file. False with a message naming the
    /// file otherwise. Shapes are left alone and pass.
    bool measure(PictureDesc& picture, std::string& error) const;

    /// The file an image path names.
    std::filesystem::path fileFor(const std::string& path) const;

    /// Forgets every decoded image (they load again on next use).
    void clear() { images_.clear(); }

private:
    std::filesystem::path root_;
    MessageSink messages_;
    std::unordered_map<std::string, std::optional<Bitmap>> images_;
};

/// Width and height from a PNG file's header; nothing (and `error` set) when it is not a PNG.
std::optional<PixelSize> readPngSize(const std::filesystem::path& file, std::string& error);

}  // namespace platform
