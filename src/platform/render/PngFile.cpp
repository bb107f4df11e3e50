/*
 * Writes a block of 32-bit pixels to disk as a PNG. When zlib is compiled in, the rows are
 * filtered, deflated and framed as PNG chunks in memory, and the finished bytes go out in one
 * writeWholeFile call; otherwise a converted copy goes through SDL_image. Both ways pass each
 * pixel through the same conversion to straight alpha, which is what PNG stores.
 */
#include "platform/render/PngFile.h"
#include "platform/WholeFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "platform/render/Bitmap.h"

#if defined(PERCH_HAVE_ZLIB)
#include <zlib.h>
#endif

namespace platform {

namespace {

// The Unused case must come first, because there the top byte means nothing: 0x00123456 becomes
// 0xFF123456. Opaque pixels are the same premultiplied or straight, so they skip the division.
uint32_t straight(uint32_t p, PixelAlpha alpha) {
    if (alpha == PixelAlpha::Unused) return p | 0xFF000000u;
    if ((p >> 24) == 0xFF) return p;
    Colour c = unpremultiply(p);
    return (uint32_t(c.a) << 24) | (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
}

[[maybe_unused]] bool writeWithSdl(const std::string& path, const uint32_t* pixels, int width, int height, int pitch,
                                   PixelAlpha alpha, std::string& error) {
    std::vector<uint32_t> rows(size_t(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) rows[size_t(y) * width + x] = straight(pixels[size_t(y) * pitch + x], alpha);
    // SDL does not copy the pixels: the surface points into rows, so rows must outlive it. Its
    // pitch is in bytes, hence width * 4, while the pitch parameter counts pixels.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(rows.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_ARGB8888);
    bool ok = s && IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) error = "cannot write " + path + " (" + IMG_GetError() + ")";
    if (s) SDL_FreeSurface(s);
    return ok;
}

#if defined(PERCH_HAVE_ZLIB)
void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

// The length counts only the data, but the CRC covers the four type letters and the data, so start
// is taken after the length is written.
void chunk(std::vector<uint8_t>& out, const char* type, const uint8_t* data, size_t size) {
    put32(out, uint32_t(size));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data, data + size);
    put32(out, uint32_t(crc32(0, out.data() + start, uInt(out.size() - start))));
}
#endif

}  // namespace

bool writePng(const std::string& path, const uint32_t* pixels, int width, int height, int pitch, PixelAlpha alpha,
              std::string& error) {
#if defined(PERCH_HAVE_ZLIB)
    // With PixelAlpha::Unused the scan is skipped and opaque stays true; otherwise one pixel below
    // full alpha is enough to keep the alpha channel.
    bool opaque = true;
    for (int y = 0; y < height && opaque && alpha != PixelAlpha::Unused; ++y)
        for (int x = 0; x < width; ++x)
            if ((pixels[size_t(y) * pitch + x] >> 24) != 0xFF) {
                opaque = false;
                break;
            }
    const int channels = opaque ? 3 : 4;
    // One extra byte per row holds the filter type: 3 opaque pixels take 3 * 3 + 1 = 10 bytes.
    const size_t rowBytes = size_t(width) * channels + 1;
    // Every row filtered by its upper neighbour: flat areas become runs of zeros.
    std::vector<uint8_t> raw(rowBytes * height);
    // The first row has no upper neighbour, and PNG takes it as zeros.
    std::vector<uint8_t> above(rowBytes, 0), row(rowBytes);
    for (int y = 0; y < height; ++y) {
        uint8_t* at = row.data() + 1;
        for (int x = 0; x < width; ++x) {
            const uint32_t p = straight(pixels[size_t(y) * pitch + x], alpha);
            *at++ = uint8_t(p >> 16);
            *at++ = uint8_t(p >> 8);
            *at++ = uint8_t(p);
            if (!opaque) *at++ = uint8_t(p >> 24);
        }
        uint8_t* filtered = raw.data() + rowBytes * y;
        filtered[0] = 2;  // "Up"
        // The difference wraps modulo 256, as PNG expects: 5 below 10 is stored as 251.
        for (size_t i = 1; i < rowBytes; ++i) filtered[i] = uint8_t(row[i] - above[i]);
        above.swap(row);
    }
    // packedSize goes in as the room available and comes back as the bytes used, so the IDAT chunk
    // takes its length from it and not from packed.size().
    uLongf packedSize = compressBound(uLong(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), uLong(raw.size()), Z_BEST_SPEED) != Z_OK) {
        error = "cannot write " + path + " (the frame could not be compressed)";
        return false;
    }
    std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    put32(header, uint32_t(width));
    put32(header, uint32_t(height));
    header.insert(header.end(), {8, uint8_t(opaque ? 2 : 6), 0, 0, 0});  // 8 bits, RGB or RGBA
    chunk(file, "IHDR", header.data(), header.size());
    chunk(file, "IDAT", packed.data(), packedSize);
    chunk(file, "IEND", nullptr, 0);
    return writeWholeFile(path, std::string_view(reinterpret_cast<const char*>(file.data()), file.size()), error);
#else
    return writeWithSdl(path, pixels, width, height, pitch, alpha, error);
#endif
}

}  // namespace platform
