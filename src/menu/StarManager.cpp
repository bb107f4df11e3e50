#include "menu/StarManager.h"

#include <algorithm>

#include "platform/services/Runtime.h"
#include "platform/scene/Scene.h"
#include "platform/store/Preferences.h"
#include "progress/Keys.h"
#include "progress/Numbering.h"

namespace menu {

namespace {
constexpr size_t kFirstStarChild = 1;  // child 0 is other button content
constexpr int kMostStars = 3;          // a damaged store may hold more; never show other children
}

void StarManager::onFrame() {
    const platform::Preferences& prefs = runtime().prefs();
    if (!watch_.changed(prefs)) return;
    showStars();
    showLevelProgress();
    watch_.seen(prefs);
}

const std::string& StarManager::starKey(size_t group, size_t button) {
    if (keys_.size() <= group) keys_.resize(group + 1);
    std::vector<std::string>& row = keys_[group];
    while (row.size() <= button)
        row.push_back(progress::keys::levelStarsOnMap(static_cast<int>(group), static_cast<int>(row.size())));
    return row[button];
}

void StarManager::showStars() {
    // The map is walked afresh whenever the store or anything drawn changed (handles only,
    // nothing kept across frames but the keys), and the store is read for every button: the map
    // always matches the store.
    platform::Scene& s = scene();
    const platform::Preferences& prefs = runtime().prefs();
    const auto& groups = object().children();
    for (size_t t = 0; t < groups.size(); ++t) {
        platform::SceneObject* group = s.get(groups[t]);
        if (!group) continue;
        const auto& buttons = group->children();
        for (size_t l = 0; l < buttons.size(); ++l) {
            int stars = std::min(prefs.getInt(starKey(t, l)), kMostStars);
            if (stars <= 0) continue;
            platform::SceneObject* button = s.get(buttons[l]);
            if (!button) continue;
            for (int i = 0; i < stars; ++i)
                if (platform::SceneObject* star = button->child(kFirstStarChild + i)) star->setActive(true);
        }
    }
}

void StarManager::showLevelProgress() {
    platform::Scene& s = scene();
    const auto& groups = object().children();
    // The total is taken from the last group: groups × its buttons.
    for (size_t i = 1; i <= groups.size(); ++i) {
        platform::SceneObject* group = s.get(groups[i - 1]);
        totalLevelNumber = static_cast<int>(i) * static_cast<int>(group ? group->childCount() : 0);
    }
    const platform::Preferences& prefs = runtime().prefs();
    int passed = prefs.getInt(progress::keys::IsGameCompleted) == 1 ? progress::kLevelCount
                                                                    : prefs.getInt(progress::keys::ProgressedLevel);
    if (platform::Text* label = LevelText.get()) {
        std::string text = progress::toText(passed) + "/" + progress::toText(totalLevelNumber);
        if (label->text != text) label->text = std::move(text);
    }
}

}  // namespace menu
