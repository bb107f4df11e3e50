/*
 * Registers component types under their text names, each with a table that ties field names to
 * members. The names are strings of their own, so a member can be renamed without changing its
 * key, and a member without an entry is not part of the table.
 */
#include "platform/scene/PlatformTypes.h"

#include "platform/render/Animator.h"
#include "platform/render/Sprite.h"
#include "platform/scene/ComponentType.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectPosition.h"
#include "platform/ui/Text.h"

namespace platform {

void registerPlatformTypes(ComponentRegistry& r) {
    r.add<Sprite>("Sprite")
        .field("enabled", &Sprite::enabled)
        .field("drawOrder", &Sprite::drawOrder)
        .field("picture", &Sprite::picture)
        .field("colour", &Sprite::colour);
    // Scene's hook lists run lower orders first, so -100 puts this type ahead of types with a
    // higher order, even when its component was added later.
    r.add<Animator>("Animator")
        .order(-100)
        .field("clips", &Animator::clips)
        .field("stateLength", &Animator::stateLength)
        .field("speed", &Animator::speed);
    r.add<Text>("Text")
        .field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("colour", &Text::colour)
        .field("align", &Text::align)
        .field("bold", &Text::bold);
    r.add<RectPosition>("RectPosition")
        .field("anchor", &RectPosition::anchor)
        .field("anchoredPosition", &RectPosition::anchoredPosition)
        .field("size", &RectPosition::size);
    r.add<Button>("Button")
        .field("interactable", &Button::interactable)
        .field("onPress", &Button::onPress)
        .validate(&Button::validate);
}

}  // namespace platform
