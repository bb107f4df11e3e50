#pragma once
// Whether this machine can draw on a graphics processor at all, told without making a renderer:
// making an accelerated renderer only to find it runs on the CPU costs a window start tens of
// milliseconds (a context, the rasteriser's start, the window made again).
#include <string>

namespace platform {

/// Why no graphics processor can draw here (no device node of one, or the system's graphics
/// library told to draw on the CPU), or empty when one may: then only a renderer made on it tells.
std::string whyNoGraphicsDevice();

}  // namespace platform
