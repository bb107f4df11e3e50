#include "app/Setup.h"

#include "platform/host/Runtime.h"
#include "platform/host/ScriptRunner.h"

namespace app {

void installHeadlessServices(platform::Runtime&, platform::ScriptRunner&) {}

}  // namespace app
