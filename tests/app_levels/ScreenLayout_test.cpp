// Every screen of the real game at every screen shape it is played at: each label, drawn with the
// game's own font at that shape's size, stays inside its rectangle and keeps a margin inside its
// button; no two controls (or a control and a panel that takes the pointer) overlap, and no label
// runs over a control it does not belong to.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>

#include "app_levels/ScreenStates.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextCache.h"
#include "platform/ui/Button.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Pager.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Text.h"
#include "support/GameWorld.h"

namespace {

using platform::SceneObject;
using platform::ScreenBox;
using screen_states::Shape;

/// Labels measured with the game's fonts, each text and size once.
class Measure {
public:
    Measure() : text_(fonts_.regularFont, fonts_.boldFont, [](const std::string&) {}) {}
    bool available() { return text_.available(platform::FontFace::Bold) && text_.available(platform::FontFace::Regular); }
    platform::Vec2 size(const std::string& s, int px, bool bold) {
        auto key = std::make_tuple(s, px, bold);
        auto it = sizes_.find(key);
        if (it != sizes_.end()) return it->second;
        platform::Bitmap b = text_.render({s, px, platform::Colour::white(), bold ? platform::FontFace::Bold : platform::FontFace::Regular,
                                           platform::HAlign::Centre});
        return sizes_[key] = {float(b.width), float(b.height)};
    }

private:
    platform::RendererOptions fonts_;
    platform::TextRasteriser text_;
    std::map<std::tuple<std::string, int, bool>, platform::Vec2> sizes_;
};

/// The nearest object at or above `o` that is a control.
const SceneObject* controlOf(const SceneObject& o) {
    for (const SceneObject* a = &o; a; a = a->parent())
        if (a->getComponent<platform::Button>()) return a;
    return nullptr;
}

/// The control whose own label `o` is: the label is on the control or a child of it (labels
/// deeper down sit in rectangles of their own, a badge or a price tag).
const SceneObject* buttonOfLabel(const SceneObject& o) {
    if (o.getComponent<platform::Button>()) return &o;
    const SceneObject* p = o.parent();
    return p && p->getComponent<platform::Button>() ? p : nullptr;
}

bool contains(const ScreenBox& outer, const ScreenBox& inner) {
    return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f && inner.x + inner.w <= outer.x + outer.w + 0.5f &&
           inner.y + inner.h <= outer.y + outer.h + 0.5f;
}

bool isAncestor(const SceneObject& a, const SceneObject& of) {
    for (const SceneObject* p = of.parent(); p; p = p->parent())
        if (p == &a) return true;
    return false;
}

bool overlap(const ScreenBox& a, const ScreenBox& b) {
    const float slack = 0.5f;  // boxes that only touch do not overlap
    return a.x + slack < b.x + b.w && b.x + slack < a.x + a.w && a.y + slack < b.y + b.h && b.y + slack < a.y + a.h;
}

/// Where a label's text is drawn on the screen: its measured size aligned in its rectangle.
ScreenBox drawnText(const platform::Text& label, const ScreenBox& box, platform::Vec2 size) {
    float x = box.x + (box.w - size.x) / 2;
    if (label.align.get() == "left") x = box.x;
    else if (label.align.get() == "right") x = box.x + box.w - size.x;
    return {x, box.y + (box.h - size.y) / 2, size.x, size.y};
}

std::string describe(const ScreenBox& b) {
    std::ostringstream s;
    s << "(" << int(b.x) << ", " << int(b.y) << ", " << int(b.w) << " x " << int(b.h) << ")";
    return s.str();
}

/// Runs `check` on every state (every page of a paged screen) with the objects on screen.
void onEveryScreen(const std::function<void(const std::string&, platform::Scene&, const std::vector<SceneObject*>&)>& check) {
    for (const screen_states::State& state : screen_states::states()) {
        testing_support::GameWorld w("../../assets");
        w.script(state.script);
        for (int page = 0; page < state.pages; ++page) {
            if (page > 0) w.script(state.turn);
            std::vector<SceneObject*> shown;
            for (const char* root : state.roots) {
                SceneObject* r = w.runner->find(root);
                ASSERT_TRUE(r != nullptr) << state.name << ": no " << root;
                ASSERT_TRUE(r->activeInTree()) << state.name << ": " << root << " is not on screen";
                screen_states::eachActive(w.scene(), *r, [&](SceneObject& o) { shown.push_back(&o); });
            }
            std::string where = state.name;
            if (state.pages > 1) where += ", page " + std::to_string(page + 1);
            check(where, w.scene(), shown);
        }
    }
}

TEST(ScreenLayout, EveryLabelFitsItsRectangleAndKeepsAMarginInsideItsButton) {
    Measure measure;
    if (!measure.available()) GTEST_SKIP() << "the game's fonts are not installed";
    onEveryScreen([&](const std::string& where, platform::Scene&, const std::vector<SceneObject*>& shown) {
        for (const Shape& shape : screen_states::shapes()) {
            const float k = platform::canvasScale(shape.pixels);
            for (SceneObject* o : shown) {
                auto* label = o->getComponent<platform::Text>();
                ScreenBox box;
                if (!label || label->text.empty() || !platform::screenBoxOf(*o, shape.pixels, box)) continue;
                const int px = std::max(1, int(std::lround(label->fontSize * k)));
                const ScreenBox drawn = drawnText(*label, box, measure.size(label->text, px, label->bold));
                const std::string what = where + " at " + shape.name + ": " + o->path() + " \"" + label->text.get() + "\"";
                EXPECT_LE(drawn.w, box.w + 1) << what << " is wider than its rectangle";
                EXPECT_LE(drawn.h, box.h + 1) << what << " is taller than its rectangle";
                const SceneObject* control = buttonOfLabel(*o);
                ScreenBox c;
                if (!control || !platform::screenBoxOf(*control, shape.pixels, c)) continue;
                // A label needs air inside its button: on each side 8% of the button's width, at
                // least 12 and at most 20 pixels of the reference screen.
                // (Text lands on whole pixels: one pixel of slack.)
                const float margin = std::clamp(0.08f * c.w, 12 * k, 20 * k);
                EXPECT_GE(drawn.x, c.x + margin - 1) << what << " crowds the left edge of its button " << describe(c);
                EXPECT_LE(drawn.x + drawn.w, c.x + c.w - margin + 1) << what << " crowds the right edge of its button " << describe(c);
            }
        }
    });
}

TEST(ScreenLayout, NoControlOverlapsAnotherAndNoLabelRunsOverAControl) {
    Measure measure;
    if (!measure.available()) GTEST_SKIP() << "the game's fonts are not installed";
    onEveryScreen([&](const std::string& where, platform::Scene&, const std::vector<SceneObject*>& shown) {
        // Controls, and panels that take the pointer (a card, a box behind an offer).
        std::vector<SceneObject*> solid, labels;
        for (SceneObject* o : shown) {
            auto* panel = o->getComponent<platform::Panel>();
            if (o->getComponent<platform::Button>() || (panel && panel->blocksPointer)) solid.push_back(o);
            if (auto* t = o->getComponent<platform::Text>(); t && !t->text.empty()) labels.push_back(o);
        }
        for (const Shape& shape : screen_states::shapes()) {
            const float k = platform::canvasScale(shape.pixels);
            const std::string at = where + " at " + shape.name + ": ";
            for (size_t i = 0; i < solid.size(); ++i)
                for (size_t j = i + 1; j < solid.size(); ++j) {
                    SceneObject &a = *solid[i], &b = *solid[j];
                    if (isAncestor(a, b) || isAncestor(b, a)) continue;
                    // Panels may lie on panels (a card on its screen's backdrop); a control lies on none
                    // but its own.
                    if (!a.getComponent<platform::Button>() && !b.getComponent<platform::Button>()) continue;
                    ScreenBox ba, bb;
                    if (!platform::screenBoxOf(a, shape.pixels, ba) || !platform::screenBoxOf(b, shape.pixels, bb)) continue;
                    EXPECT_FALSE(overlap(ba, bb)) << at << a.path() << " " << describe(ba) << " overlaps " << b.path() << " "
                                                  << describe(bb);
                }
            // `shown` is in drawing order (parents before children, in scene order).
            auto drawnAfter = [&](SceneObject* a, SceneObject* b) {
                return std::find(shown.begin(), shown.end(), a) > std::find(shown.begin(), shown.end(), b);
            };
            for (SceneObject* o : labels) {
                auto* label = o->getComponent<platform::Text>();
                ScreenBox box;
                if (!platform::screenBoxOf(*o, shape.pixels, box)) continue;
                const int px = std::max(1, int(std::lround(label->fontSize * k)));
                const ScreenBox drawn = drawnText(*label, box, measure.size(label->text, px, label->bold));
                const SceneObject* own = controlOf(*o);
                for (SceneObject* c : solid) {
                    if (!c->getComponent<platform::Button>() || c == own || isAncestor(*c, *o) || isAncestor(*o, *c)) continue;
                    ScreenBox cb;
                    if (!platform::screenBoxOf(*c, shape.pixels, cb)) continue;
                    if (drawnAfter(c, o) && contains(cb, drawn)) continue;  // covered whole: hidden, not crowding
                    EXPECT_FALSE(overlap(drawn, cb)) << at << "\"" << label->text.get() << "\" (" << o->path() << ") " << describe(drawn)
                                                     << " runs over " << c->path() << " " << describe(cb);
                }
            }
        }
    });
}

}  // namespace
