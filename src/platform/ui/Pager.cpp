/*
 * Turns control presses and swipes into page changes, which all end in show(), where the index is
 * clamped, the children are switched and the title is set. The swipe is judged on release, against
 * the press point kept in from_.
 */
#include "platform/ui/Pager.h"

#include <cmath>

#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneContext.h"

namespace platform {

void Pager::next() { show(page + 1); }
void Pager::previous() { show(page - 1); }

void Pager::onFrame() {
    SceneContext* context = scene().context();
    Input* in = context ? Input::of(*context) : nullptr;
    if (!in) return;
    const bool held = in->pointerHeld();
    if (held && !held_) from_ = in->pressPosition();
    if (!held && held_) {
        const Vec2 to = in->pointerPosition();
        const float dx = to.x - from_.x, dy = to.y - from_.y;
        const float width = context->screenSize().x;
        // On a screen 720 pixels wide, a drag of 100 by 40 pixels turns the page; 100 by 60 does
        // not.
        if (width > 0 && std::fabs(dx) >= width / 8 && std::fabs(dx) > 2 * std::fabs(dy)) show(dx < 0 ? page + 1 : page - 1);
    }
    held_ = held;
}

void Pager::show(int index) {
    SceneObject* c = content.get();
    if (!c || c->childCount() == 0) return;
    int n = int(c->childCount());
    // No wrap: with three pages, next() on page 2 asks for 3 and stays on 2.
    page = index < 0 ? 0 : (index >= n ? n - 1 : index);
    for (int i = 0; i < n; ++i)
        if (SceneObject* p = c->child(size_t(i))) p->setActive(i == page);
    if (Text* t = titleText.get()) {
        SceneObject* shown = c->child(size_t(page));
        t->text = size_t(page) < titles.size() ? titles[size_t(page)] : (shown ? shown->name() : std::string());
    }
}

}  // namespace platform
