/*
 * Picks the bird and hat from the stored preferences, reading the store and checking for a
 * template at each call. Both public functions run through one helper and differ only in key, path
 * builder and default.
 */
#include "bird/Selection.h"

#include "content/Contract.h"
#include "platform/services/Log.h"
#include "platform/services/Runtime.h"
#include "platform/store/Preferences.h"
#include "progress/Keys.h"

namespace bird {

namespace {

// The lookup result alone decides; `report` affects only the log line. If "SelectedBird" holds
// "Owl" and no such bird template exists, the result is "Default".
std::string chosenOrDefault(platform::Runtime& rt, std::string_view key, std::string (*path)(std::string_view),
                            std::string_view fallback, const char* what, bool report) {
    const std::string stored = rt.prefs().getString(key);
    std::string problem;
    if (rt.templateDocument(path(stored), problem) != nullptr) return stored;
    if (report)
        rt.log().line(std::string(key) + " \"" + stored + "\" names no " + what + " (" + problem + "); the level shows " +
                      std::string(fallback) + " and the stored value is kept");
    return std::string(fallback);
}

}  // namespace

std::string birdInUse(platform::Runtime& rt, bool report) {
    return chosenOrDefault(rt, progress::keys::SelectedBird, &content::resources::bird, content::names::DefaultBird,
                           "bird", report);
}

std::string hatInUse(platform::Runtime& rt, bool report) {
    return chosenOrDefault(rt, progress::keys::SelectedItem, &content::resources::item, content::names::DefaultItem,
                           "hat", report);
}

}  // namespace bird
