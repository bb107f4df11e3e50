#pragma once
// Turns the active objects of a scene into one frame's DrawList: every enabled Sprite at its
// object's world transform (moved by its drawn offset) through the main camera, then the user
// interface (Panel, Image, Text and Button on objects with a RectPosition) in scene order. Parsed
// pictures and colours are kept per object and read again only when their field's stamp says
// they changed; a bad description is reported once, with the object's path, and that item is left
// out (or drawn white, for a colour). Every item carries its object as its source and a look that
// changes with its picture or text, so the renderer can tell what changed since the last frame.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/render/CameraView.h"
#include "platform/render/DrawList.h"
#include "platform/render/Picture.h"
#include "platform/render/RenderMessages.h"
#include "platform/scene/Fields.h"

namespace platform {

class Scene;
class SceneObject;
class ImageLibrary;
struct ScreenBox;

/// Everything the renderer needs for one frame.
struct SceneFrame {
    DrawList list;
    CameraView camera;
    Colour clear = Colour::black();
};

class SceneDrawing {
public:
    /// `images` measures image files when a picture is read; `warn` receives each problem once.
    SceneDrawing(const ImageLibrary& images, MessageSink warn);
    ~SceneDrawing();
    SceneDrawing(const SceneDrawing&) = delete;
    SceneDrawing& operator=(const SceneDrawing&) = delete;

    /// Fills `frame` with `scene` as seen on a `screen`-sized target in pixels, at game time `now`
    /// in seconds (a button pressed until later looks pressed). The pictures in the list live
    /// here: draw the frame before the next build or forget().
    void build(Scene& scene, PixelSize screen, double now, SceneFrame& frame);
    /// Drops every cached picture and colour (a scene is being unloaded).
    void forget();
    /// The source that the items of `o`'s Sprite carry in the list (to find them in tests).
    static uint64_t spriteSource(const SceneObject& o);
    /// Cached descriptions (for tests of the cache).
    size_t cachedEntries() const;
    /// How many picture descriptions have been parsed since construction.
    uint64_t pictureParses() const { return parses_; }
    /// Game time at which the last frame built would start to look different without any
    /// change being marked (a pressed button's look running out); infinity when never.
    double nextTimedChange() const { return nextTimedChange_; }

private:
    struct ColourSlot {
        uint64_t stamp = 0;  // the field's stamp when it was read; 0: never read
        Colour value = Colour::white();
    };
    struct PictureSlot {
        uint64_t stamp = 0;
        PictureDesc desc;
        uint64_t look = 0;  // a new number each time the picture is read again
        bool ok = false;
    };
    struct ObjectSlot {
        PictureSlot sprite, image;
        ColourSlot spriteTint, panelColour, panelOutline, imageTint, textColour, cameraBackground;
        PictureDesc outlinedPanel;  // a panel with an outline is drawn as this picture
        uint64_t outlinedLook = 0;
        uint64_t textStamp = 0, textLook = 0, alignStamp = 0;
        HAlign align = HAlign::Centre;
        long long seen = 0;
    };
    struct World {
        Vec3 position;
        Quat rotation;
        Vec3 scale{1, 1, 1};
        Colour tint = Colour::white();
    };

    ObjectSlot& slotOf(const SceneObject& o);
    const PictureDesc* picture(const SceneObject& o, PictureSlot& slot, const Marked<Json>& json, const char* what);
    Colour colour(const SceneObject& o, ColourSlot& slot, const Marked<std::string>& text, const char* what);
    void visit(const SceneObject& o, const World& parent, SceneFrame& frame);
    void addSprite(const SceneObject& o, ObjectSlot& slot, const World& world, SceneFrame& frame);
    void addInterface(const SceneObject& o, ObjectSlot& slot, const World& world, SceneFrame& frame);

    const ImageLibrary& images_;
    MessageSink warn_;
    std::unordered_map<uint64_t, ObjectSlot> slots_;  // by packed object handle
    long long builds_ = 0;
    uint64_t parses_ = 0;
    uint64_t looks_ = 0;  // numbers handed out as looks
    double nextTimedChange_ = 0;
    // Per build.
    Scene* scene_ = nullptr;
    PixelSize screen_;
    Vec2 screenF_;
    double now_ = 0;
    float uiScale_ = 1;
    float stretchX_ = 1;  // a camera aspect other than the screen's widens or narrows the world
};

}  // namespace platform
