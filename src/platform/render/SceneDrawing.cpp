/*
 * Walks a scene's object tree and fills a SceneFrame with the camera view, the clear colour and
 * the items to draw. build() sets the values shared by the whole frame, such as time, interface
 * scale and stretch, before visit() carries position, rotation, scale and tint from parent to
 * child. Parsed pictures and colours stay in a slot per object and are read again when their stamp
 * differs. The look numbers kept there tell the renderer whether contents changed. Picture items
 * point into the slots, so these must live until the list has been drawn.
 */
#include "platform/render/SceneDrawing.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/input/Camera.h"
#include "platform/render/Animator.h"
#include "platform/render/ButtonLook.h"
#include "platform/render/ImageLibrary.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpritePicture.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Panel.h"
#include "platform/ui/RectPosition.h"
#include "platform/ui/Text.h"

namespace platform {

namespace {

// Entries of objects not drawn for this many builds are dropped.
constexpr long long kIdleBuilds = 600;

// Matches the exact type key, which makes the cast valid; a component of a derived type with its
// own key is not found. Returns the first match, or null.
template <class T> T* componentOf(const SceneObject& o) {
    const uint32_t key = componentKey<T>();
    for (const auto& c : o.components())
        if (c->type().key == key) return static_cast<T*>(c.get());
    return nullptr;
}

// The button whose state a user-interface element follows: its own, or its parent's (a label).
const Button* buttonFor(const SceneObject& o) {
    if (const Button* b = componentOf<Button>(o)) return b;
    // Only the direct parent is asked, so a label two levels below a button does not follow it.
    const SceneObject* p = o.parent();
    return p ? componentOf<Button>(*p) : nullptr;
}

ButtonState stateOf(const Button& b, double now) {
    if (!b.interactable) return ButtonState::Disabled;
    return b.pressedUntil > now ? ButtonState::Pressed : ButtonState::Normal;
}

// An item's source: its object and which of the object's items it is.
enum Part : uint64_t { kSprite, kPanel, kImage, kText };
// The low three bits hold the part, so the image of packed id 5 gets 5 * 8 + 2 = 42. The parts
// stay below 4 because the renderer flips that bit to name a button's label.
uint64_t sourceOf(const SceneObject& o, Part part) {
    return (o.id().packed() << 3) | part;
}

// A colour as a button in `state` shows it.
Colour lookOf(Colour c, ButtonState state) {
    // Borrows the panel shading of a throwaway button, so images, outlines and labels change with
    // the state by the same rule as real buttons.
    ButtonItem item;
    item.colour = c;
    item.state = state;
    return buttonLook(item).panel;
}

float pressedOffset(ButtonState state) {
    ButtonItem item;
    item.state = state;
    return buttonLook(item).offsetY;
}

ScreenRect rectOf(const ScreenBox& b) { return {b.x, b.y, b.w, b.h}; }

// Accepts these exact lower-case words and leaves `out` alone otherwise; the caller then chooses
// the fallback.
bool parseAlign(const std::string& a, HAlign& out) {
    if (a == "left") out = HAlign::Left;
    else if (a == "center" || a == "centre") out = HAlign::Centre;
    else if (a == "right") out = HAlign::Right;
    else return false;
    return true;
}

}  // namespace

SceneDrawing::SceneDrawing(const ImageLibrary& images, MessageSink warn) : images_(images), warn_(std::move(warn)) {
    if (!warn_) warn_ = printRenderMessage;
}

SceneDrawing::~SceneDrawing() = default;

// Frees the pictures that a built list points to, so build again before drawing after this call.
void SceneDrawing::forget() { slots_.clear(); }

uint64_t SceneDrawing::spriteSource(const SceneObject& o) { return sourceOf(o, kSprite); }

size_t SceneDrawing::cachedEntries() const { return slots_.size(); }

SceneDrawing::ObjectSlot& SceneDrawing::slotOf(const SceneObject& o) {
    // Creates the slot on first use. Marking it as seen is what protects it from the clean-up at
    // the end of build().
    ObjectSlot& s = slots_[o.id().packed()];
    s.seen = builds_;
    return s;
}

// Parses again only when the stamp differs. The stamp is stored before reading, so a failure is
// remembered too and warned about once per value, not in every build. The result points into the
// slot.
const PictureDesc* SceneDrawing::picture(const SceneObject& o, PictureSlot& slot, const Marked<Json>& json,
                                         const char* what) {
    if (slot.stamp == json.stamp()) return slot.ok ? &slot.desc : nullptr;
    slot.stamp = json.stamp();
    // A new number for each parse, even if the picture turns out equal: at worst that costs a
    // redraw, while reusing one could hide a change.
    slot.look = ++looks_;
    ++parses_;
    std::string error;
    slot.ok = readPicture(json.get(), images_, slot.desc, error);
    if (!slot.ok) warn_(std::string(what) + " on \"" + o.path() + "\": picture: " + error + "; not drawn");
    return slot.ok ? &slot.desc : nullptr;
}

// Works like picture(), but bad text gives white, which is kept until the text changes so that the
// warning is not repeated. Each slot must serve one field only, as it holds a single stamp.
Colour SceneDrawing::colour(const SceneObject& o, ColourSlot& slot, const Marked<std::string>& text, const char* what) {
    if (slot.stamp == text.stamp()) return slot.value;
    slot.stamp = text.stamp();
    if (auto c = parseColour(text.get())) {
        slot.value = *c;
    } else {
        slot.value = Colour::white();
        warn_(std::string(what) + " on \"" + o.path() + "\": \"" + text.get() +
              "\" is not a colour \"#rrggbb\" or \"#rrggbbaa\"; drawn white");
    }
    return slot.value;
}

void SceneDrawing::build(Scene& scene, PixelSize screen, double now, SceneFrame& frame) {
    ++builds_;
    frame.list.clear();
    scene_ = &scene;
    screen_ = screen;
    screenF_ = {float(screen.width), float(screen.height)};
    now_ = now;
    // Infinity means that nothing will change by time alone. addInterface() lowers it to the
    // earliest end of a press.
    nextTimedChange_ = std::numeric_limits<double>::infinity();
    uiScale_ = canvasScale(screenF_);

    // Must come before Camera::main(), which is not told which scene to look in.
    scene.makeCurrent();
    frame.camera = CameraView{};
    frame.clear = Colour::black();
    stretchX_ = 1;
    if (Camera* cam = Camera::main()) {
        frame.camera.centre = cam->object().position().xy();
        frame.camera.orthographicSize = cam->orthographicSize;
        ObjectSlot& slot = slotOf(cam->object());
        frame.clear = colour(cam->object(), slot.cameraBackground, cam->background, "Camera background");
        // The camera may be told an aspect other than the screen's: the world is then drawn
        // stretched across the screen, as the screen-to-world conversion of input assumes.
        if (cam->aspectOverride > 0 && screen.height > 0) {
            float screenAspect = screenF_.x / screenF_.y;
            // On a 1600 x 800 screen with an override of 1, the stretch is 2 / 1 = 2, and sprites
            // lie twice as far from the camera's centre sideways.
            stretchX_ = screenAspect / cam->aspectOverride;
        }
    }

    World root;
    for (ObjectId id : scene.roots())
        if (const SceneObject* o = scene.get(id)) visit(*o, root, frame);

    // The sweep runs every 600 builds, so a slot goes 601 to 1200 builds after its last use. Slots
    // used in this build have an age of 0, so the list's pointers stay valid.
    if (builds_ % kIdleBuilds == 0)
        std::erase_if(slots_, [this](const auto& kv) { return builds_ - kv.second.seen > kIdleBuilds; });
}

// Draws an object before its children, so in the interface children lie over their parents. An
// inactive object ends its whole branch.
void SceneDrawing::visit(const SceneObject& o, const World& parent, SceneFrame& frame) {
    if (!o.activeInTree()) return;
    World w;
    // The parent's scale is applied first, then its rotation, then its position. With a parent at
    // (10, 0), scale 2 and a quarter turn counter-clockwise, a child at (3, 0) lands at (10, 6).
    w.position = parent.position + parent.rotation.rotate(o.localPosition().scaled(parent.scale));
    w.rotation = parent.rotation * o.localRotation();
    w.scale = parent.scale.scaled(o.localScale());
    w.tint = parent.tint;
    if (o.hasDrawnOffset()) {
        // Shown where the drawing is told (a body between its last two physics steps); the
        // subtree follows.
        w.position += Vec3(o.drawnShift());
        w.rotation = w.rotation * Quat::fromZ(o.drawnTurn());
    }
    if (const Animator* a = componentOf<Animator>(o)) {
        if (!a->visible()) return;  // hides the subtree
        w.tint = w.tint.modulated(a->tint());
    }

    // A disabled sprite normally hides just itself; with hidesParts set it takes the children with
    // it.
    if (const Sprite* s = componentOf<Sprite>(o); s && s->hidesParts && !s->enabled) return;
    // Objects that only group others get no slot, which keeps the map to those that may draw.
    bool drawsSomething = false;
    for (const auto& c : o.components()) {
        uint32_t k = c->type().key;
        if (k == componentKey<Sprite>() || k == componentKey<RectPosition>()) {
            drawsSomething = true;
            break;
        }
    }
    if (drawsSomething) {
        ObjectSlot& slot = slotOf(o);
        addSprite(o, slot, w, frame);
        addInterface(o, slot, w, frame);
    }
    for (ObjectId id : o.children())
        if (const SceneObject* c = scene_->get(id)) visit(*c, w, frame);
}

void SceneDrawing::addSprite(const SceneObject& o, ObjectSlot& slot, const World& w, SceneFrame& frame) {
    const Sprite* sprite = componentOf<Sprite>(o);
    if (!sprite || !sprite->enabled || sprite->picture->is_null()) return;
    const PictureDesc* pic = picture(o, slot.sprite, sprite->picture, "Sprite");
    if (!pic) return;

    // The picture's axes in the world, seen from the front (a half turn about y mirrors them).
    Vec2 ax = w.rotation.rotate({w.scale.x, 0, 0}).xy();
    // Dropping z narrows a picture turned away from the viewer: a turn of 60 degrees about y
    // halves its width.
    Vec2 ay = w.rotation.rotate({0, w.scale.y, 0}).xy();
    Vec2 pos = w.position.xy();
    if (stretchX_ != 1) {
        ax.x *= stretchX_;
        ay.x *= stretchX_;
        // Stretches about the camera's centre: with the centre at 10 and a stretch of 1.5, x = 14
        // moves to 16.
        pos.x = frame.camera.centre.x + (pos.x - frame.camera.centre.x) * stretchX_;
    }
    const float lx = ax.length(), ly = ay.length();
    if (lx == 0 && ly == 0) return;
    SpriteItem item;
    item.picture = pic;
    item.position = pos;
    const float det = ax.x * ay.y - ax.y * ay.x;
    // A negative determinant means that the axes are mirrored. With axes (-1, 0) and (0, 1) it is
    // -1, giving angle 0 and scale (-1, 1), where the x axis alone would give a half turn. A
    // zero-width x axis has no direction, so the y axis gives the angle then too.
    if (det < 0 || lx == 0) {
        // Mirrored: turn by the picture's up axis and flip left-right.
        item.rotationDegrees = std::atan2(-ay.x, ay.y) * kRadToDeg;
        item.scale = {det < 0 ? -lx : lx, ly};
    } else {
        item.rotationDegrees = std::atan2(ax.y, ax.x) * kRadToDeg;
        item.scale = {lx, ly};
    }
    item.tint = colour(o, slot.spriteTint, sprite->colour, "Sprite colour").modulated(w.tint);
    item.order = sprite->drawOrder;
    // Read after picture() has run, because that call may have given the slot a new look.
    item.look = slot.sprite.look;
    item.source = sourceOf(o, kSprite);
    frame.list.addSprite(item);
}

// Adds the panel, then the image, then the text, so the text lies on top. Panels and images react
// only to a button on their own object, while text also follows the parent's.
void SceneDrawing::addInterface(const SceneObject& o, ObjectSlot& slot, const World& w, SceneFrame& frame) {
    ScreenBox box;
    if (!screenBoxOf(o, screenF_, box)) return;
    const Button* button = buttonFor(o);
    const bool ownButton = button && componentOf<Button>(o) == button;
    const ButtonState state = button ? stateOf(*button, now_) : ButtonState::Normal;
    if (state == ButtonState::Pressed) nextTimedChange_ = std::min(nextTimedChange_, button->pressedUntil.get());
    const float drop = pressedOffset(state);

    if (const Panel* panel = componentOf<Panel>(o)) {
        Colour fill = colour(o, slot.panelColour, panel->colour, "Panel colour").modulated(w.tint);
        const float corner = std::max(0.0f, panel->corner.get()) * uiScale_;
        const float outlineWidth = std::max(0.0f, panel->outlineWidth.get()) * uiScale_;
        ScreenRect r = rectOf(box);
        if (!panel->outline->empty() && outlineWidth > 0) {
            Colour edge = colour(o, slot.panelOutline, panel->outline, "Panel outline").modulated(w.tint);
            // An outlined panel goes out as an image, which the renderer does not shade or shift
            // for a button, so both happen here. The plain button below passes its unshaded colour
            // and its state, and the renderer applies them.
            if (ownButton) {
                fill = lookOf(fill, state);
                edge = lookOf(edge, state);
                r.y += drop;
            }
            PictureDesc pd = PictureDesc::roundRect(std::max(1.0f, r.width), std::max(1.0f, r.height), corner, fill);
            pd.outline = edge;
            pd.outlineWidth = outlineWidth;
            // The description is rebuilt each time, so comparing it with the stored one is what
            // keeps the look steady while nothing changes. Look 0 marks a slot not yet filled.
            if (!(pd == slot.outlinedPanel) || slot.outlinedLook == 0) {
                slot.outlinedPanel = pd;
                slot.outlinedLook = ++looks_;
            }
            frame.list.addImage({&slot.outlinedPanel, r, Colour::white(), slot.outlinedLook, sourceOf(o, kPanel)});
        } else if (ownButton) {
            ButtonItem b;
            b.rect = r;
            b.colour = fill;
            b.cornerRadius = corner;
            b.state = state;
            b.source = sourceOf(o, kPanel);
            frame.list.addButton(b);
        } else {
            frame.list.addPanel({r, fill, corner, sourceOf(o, kPanel)});
        }
    }

    if (const Image* image = componentOf<Image>(o); image && image->enabled) {
        Colour tint = colour(o, slot.imageTint, image->colour, "Image colour").modulated(w.tint);
        if (ownButton) tint = lookOf(tint, state);
        ScreenRect r = rectOf(box);
        if (ownButton) r.y += drop;
        if (image->picture->is_null()) {
            frame.list.addPanel({r, tint, 0, sourceOf(o, kImage)});  // no picture: a plain rectangle of its colour
        } else if (const PictureDesc* pic = picture(o, slot.image, image->picture, "Image")) {
            // Fitted inside the rectangle, keeping the picture's proportions, centred.
            Vec2 size = pic->pixelSize();
            if (size.x > 0 && size.y > 0) {
                // The smaller ratio makes both sides fit: a 50 x 50 picture in a 200 x 100
                // rectangle gets k = 2, so it is 100 x 100 and starts 50 pixels in.
                float k = std::min(r.width / size.x, r.height / size.y);
                ScreenRect fitted{r.x + (r.width - size.x * k) / 2, r.y + (r.height - size.y * k) / 2, size.x * k,
                                  size.y * k};
                frame.list.addImage({pic, fitted, tint, slot.image.look, sourceOf(o, kImage)});
            }
        }
    }

    if (const Text* text = componentOf<Text>(o); text && !text->text->empty()) {
        TextItem t;
        t.text = text->text;
        // Only the wording decides the look; the renderer compares size, colour, face, alignment
        // and rectangle itself.
        if (slot.textStamp != text->text.stamp()) {
            slot.textStamp = text->text.stamp();
            slot.textLook = ++looks_;
        }
        t.look = slot.textLook;
        t.source = sourceOf(o, kText);
        // Rounded to whole pixels and at least 1: size 14 at scale 1.25 is 17.5 and becomes 18.
        t.sizePx = std::max(1, int(std::lround(text->fontSize * uiScale_)));
        t.colour = colour(o, slot.textColour, text->colour, "Text colour").modulated(w.tint);
        if (button) t.colour = lookOf(t.colour, state);
        t.rect = rectOf(box);
        t.rect.y += drop;
        // The parsed alignment is kept with its stamp, so an unknown word is reported once and
        // stays centred until it changes.
        if (slot.alignStamp != text->align.stamp()) {
            slot.alignStamp = text->align.stamp();
            if (!parseAlign(text->align, slot.align)) {
                slot.align = HAlign::Centre;
                warn_("Text on \"" + o.path() + "\": align \"" + text->align.get() +
                      "\" is not left, center or right; drawn centred");
            }
        }
        t.hAlign = slot.align;
        t.face = text->bold ? FontFace::Bold : FontFace::Regular;
        frame.list.addText(std::move(t));
    }
}

}  // namespace platform
