/*
 * Derives a button's drawn colours and downward shift from its state, putting panel and label
 * through the same colour change.
 */
#include "platform/render/ButtonLook.h"

#include <cmath>

namespace platform {

namespace {
Colour darker(Colour c) {
    auto d = [](uint8_t v) { return static_cast<uint8_t>(std::lround(v * 0.75f)); };
    return {d(c.r), d(c.g), d(c.b), c.a};
}
Colour greyed(Colour c) {
    float grey = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    // Pure red has grey 76.2, so red becomes 76.5 + 53.4 = 130 and the other channels 53.
    auto g = [grey](uint8_t v) { return static_cast<uint8_t>(std::lround(v * 0.3f + grey * 0.7f)); };
    return Colour{g(c.r), g(c.g), g(c.b), c.a}.withAlphaScaled(0.5f);
}
}  // namespace

ButtonLook buttonLook(const ButtonItem& b) {
    switch (b.state) {
        case ButtonState::Normal: return {b.colour, b.labelColour, 0};
        case ButtonState::Pressed: return {darker(b.colour), darker(b.labelColour), 2};
        case ButtonState::Disabled: return {greyed(b.colour), greyed(b.labelColour), 0};
    }
    // Reached only when the state holds no listed value; the button then looks normal.
    return {b.colour, b.labelColour, 0};
}

}  // namespace platform
