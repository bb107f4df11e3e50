#include "platform/render/Animator.h"

#include "platform/scene/Scene.h"

namespace platform {

void Animator::onFrame() { elapsed_ += double(scene().clock().delta()) * speed; }

}  // namespace platform
