#pragma once
// Where the drawing backend reports problems it recovers from (a missing font or image file).
#include <functional>
#include <string>

namespace platform {

/// Receives one line of text per problem; each problem is reported once, not every frame.
using MessageSink = std::function<void(const std::string&)>;

/// Logs "render: <message>" through SDL's log (standard error on a desktop).
void printRenderMessage(const std::string& message);

}  // namespace platform
