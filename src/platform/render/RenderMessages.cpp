/*
 * Passes messages as data to a fixed format, so percent signs print literally.
 */
#include "platform/render/RenderMessages.h"

#include <SDL.h>

namespace platform {

void printRenderMessage(const std::string& message) { SDL_Log("render: %s", message.c_str()); }

}  // namespace platform
