#pragma once
// Cache keys for a picture drawn at a quantised scale, angle and tint. Lookups use a view that
// points at the caller's picture, so a cache hit copies nothing.
#include <cstdint>

#include "platform/render/Colour.h"
#include "platform/render/Picture.h"

namespace platform {

struct PictureKeyView {
    const PictureDesc* picture;
    size_t pictureHash;
    int32_t scaleX, scaleY, angle;  // quantised; their meaning is the cache owner's
    Colour tint;
};

struct PictureKey {
    PictureDesc picture;
    size_t pictureHash;
    int32_t scaleX, scaleY, angle;
    Colour tint;

    explicit PictureKey(const PictureKeyView& v)
        : picture(*v.picture), pictureHash(v.pictureHash), scaleX(v.scaleX), scaleY(v.scaleY), angle(v.angle),
          tint(v.tint) {}
    PictureKeyView view() const { return {&picture, pictureHash, scaleX, scaleY, angle, tint}; }
};

struct PictureKeyHash {
    using is_transparent = void;
    size_t operator()(const PictureKeyView& k) const {
        uint64_t h = k.pictureHash;
        for (uint64_t v : {uint64_t(uint32_t(k.scaleX)), uint64_t(uint32_t(k.scaleY)), uint64_t(uint32_t(k.angle)),
                           uint64_t((uint32_t(k.tint.r) << 24) | (k.tint.g << 16) | (k.tint.b << 8) | k.tint.a)})
            h = (h ^ v) * 0x100000001b3ull + (h >> 29);
        return static_cast<size_t>(h);
    }
    size_t operator()(const PictureKey& k) const { return (*this)(k.view()); }
};

struct PictureKeyEqual {
    using is_transparent = void;
    static PictureKeyView v(const PictureKeyView& k) { return k; }
    static PictureKeyView v(const PictureKey& k) { return k.view(); }
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
        PictureKeyView x = v(a), y = v(b);
        return x.pictureHash == y.pictureHash && x.scaleX == y.scaleX && x.scaleY == y.scaleY &&
               x.angle == y.angle && x.tint == y.tint && *x.picture == *y.picture;
    }
};

}  // namespace platform
