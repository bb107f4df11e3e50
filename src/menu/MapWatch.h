#pragma once
// Tells a level-map display whether anything it derives from may have changed since it last
// looked: a value in the store, or anything drawn (a page turned, a button shown or hidden, a
// star lit). The map is derived again only then, so it still always matches the store without
// reading 300 stored values every frame.
#include <cstdint>

#include "platform/scene/Marked.h"
#include "platform/store/Preferences.h"

namespace menu {

class MapWatch {
public:
    /// True on the first call and whenever the store or anything drawn changed since seen().
    bool changed(const platform::Preferences& prefs) const {
        return !seen_ || prefs.revision() != store_ || platform::lookRevision() != look_;
    }
    /// Remembers the present state, after the display updated the map (its own changes then do
    /// not count as new ones).
    void seen(const platform::Preferences& prefs) {
        seen_ = true;
        store_ = prefs.revision();
        look_ = platform::lookRevision();
    }

private:
    bool seen_ = false;
    std::uint64_t store_ = 0, look_ = 0;
};

}  // namespace menu
