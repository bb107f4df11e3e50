/*
 * Converts pointer events to drawable pixels counted from the bottom left, and keeps the table of
 * small finger ids. A finger's id is looked up first and travels in touchId, which the conversion
 * copies unchanged.
 */
#include "platform/host/WindowEvents.h"

namespace platform {

std::optional<InputEvent> toInputEvent(const WindowPointerEvent& e, const WindowMetrics& m) {
    using K = WindowPointerEvent::Kind;
    using I = InputEvent::Kind;
    InputEvent out{I::PointerMove, {}, 0};
    const bool isMouse = e.kind == K::MouseDown || e.kind == K::MouseMove || e.kind == K::MouseUp;
    if (isMouse) {
        if (e.fromTouch) return std::nullopt;  // the finger event itself is the one that counts
        if (e.kind != K::MouseMove && e.button != 1) return std::nullopt;
        // Guards the divisions below: without a window size there is no scale, so the event is
        // dropped.
        if (!(m.window.x > 0 && m.window.y > 0)) return std::nullopt;
        // The centre of the pointed window pixel, in drawable pixels, measured from the bottom.
        const float sx = m.drawable.x / m.window.x, sy = m.drawable.y / m.window.y;
        // With a 450 x 800 window on a 900 x 1600 drawable, a click at 0, 0 lands at 1, 1599.
        out.position = {(e.x + 0.5f) * sx, m.drawable.y - (e.y + 0.5f) * sy};
        out.kind = e.kind == K::MouseDown ? I::PointerDown : e.kind == K::MouseUp ? I::PointerUp : I::PointerMove;
        return out;
    }
    out.position = {e.x * m.drawable.x, (1 - e.y) * m.drawable.y};
    out.touchId = e.touchId;
    switch (e.kind) {
        case K::FingerDown: out.kind = I::TouchDown; break;
        case K::FingerMove: out.kind = I::TouchMove; break;
        case K::FingerUp: out.kind = I::TouchUp; break;
        default: out.kind = I::TouchCancel; break;
    }
    return out;
}

int FingerIds::idFor(int64_t finger, bool release) {
    int id = -1;
    for (size_t i = 0; i < slots_.size(); ++i)
        if (used_[i] && slots_[i] == finger) id = int(i);
    if (id < 0) {
        // An unknown finger takes the lowest free id, whatever its event: with 0 and 1 down,
        // lifting 0 gives the next finger 0.
        for (size_t i = 0; i < slots_.size() && id < 0; ++i)
            if (!used_[i]) id = int(i);
        if (id < 0) {
            id = int(slots_.size());
            slots_.push_back(finger);
            used_.push_back(true);
        }
        slots_[size_t(id)] = finger;
        used_[size_t(id)] = true;
    }
    if (release) used_[size_t(id)] = false;
    return id;
}

}  // namespace platform
