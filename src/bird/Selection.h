#pragma once
// The bird and the hat a level shows. The stored choice is used when a template of that name
// exists; a damaged or hand-edited store that names none gets the default bird or hat, so every
// level has a bird. The store itself is left as it is.
#include <string>

namespace platform {
class Runtime;
}

namespace bird {

/// "SelectedBird" when "Birds/" + it is a template, else "Default". With `report`, a stored name
/// that names no bird gets a log line naming the key.
std::string birdInUse(platform::Runtime& rt, bool report);
/// "SelectedItem" when "Items/" + it is a template, else "DefaultItem"; `report` as above.
std::string hatInUse(platform::Runtime& rt, bool report);

}  // namespace bird
