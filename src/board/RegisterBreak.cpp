/*
 * Registers the two break-related component types by name alone, with no fields, operations or
 * order.
 */
#include "board/RegisterBreak.h"

#include "board/BreakAnims.h"
#include "board/TNTCollision.h"
#include "platform/scene/ComponentType.h"

namespace board {

void registerBreakComponents(platform::ComponentRegistry& r) {
    r.add<TNTCollision>("TNTCollision");
    r.add<BreakAnims>("BreakAnims");
}

}  // namespace board
