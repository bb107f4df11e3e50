/*
 * Derives every mark from two sources: the next level comes from the store, and whether a level is
 * passed comes from the first star drawn on its button. The frame check redraws the marks only
 * when the watch reports a change, and a press uses the same level numbering to choose its
 * message. Group and button order in the scene is therefore the level order.
 */
#include "menu/LevelMapMarks.h"

#include "menu/Notice.h"
#include "platform/scene/Scene.h"
#include "platform/services/Runtime.h"
#include "platform/store/Preferences.h"
#include "platform/ui/Ui.h"
#include "progress/Keys.h"
#include "progress/Numbering.h"

namespace menu {

namespace {

constexpr size_t kFirstStarChild = 1;

bool hasStar(const platform::SceneObject& button) {
    const platform::SceneObject* star = button.child(kFirstStarChild);
    return star && star->activeSelf();
}

void show(platform::SceneObject* o, bool visible) {
    if (o && o->activeSelf() != visible) o->setActive(visible);
}

}  // namespace

// The -1 of a completed game equals no button's level, so no next mark is shown then.
int LevelMapMarks::nextLevelIndex() const {
    const platform::Preferences& prefs = runtime().prefs();
    if (prefs.getInt(progress::keys::IsGameCompleted) == 1) return -1;
    return prefs.getInt(progress::keys::ProgressedLevel);
}

void LevelMapMarks::onFrame() {
    const platform::Preferences& prefs = runtime().prefs();
    if (!watch_.changed(prefs)) return;
    showMarks();
    // Recorded after showMarks so that the marks it just switched are part of the remembered
    // state; recorded earlier, they would trigger another pass on the next frame.
    watch_.seen(prefs);
}

void LevelMapMarks::showMarks() {
    const int next = nextLevelIndex();
    // Past the last level (a completed game) nothing is out of reach.
    const int reached = next < 0 ? progress::kLevelCount : next;
    platform::Scene& s = scene();
    const auto& groups = object().children();
    for (size_t t = 0; t < groups.size(); ++t) {
        platform::SceneObject* group = s.get(groups[t]);
        if (!group) continue;
        const auto& buttons = group->children();
        for (size_t l = 0; l < buttons.size(); ++l) {
            platform::SceneObject* button = s.get(buttons[l]);
            if (!button) continue;
            // With 15 levels to a theme, group 2 and button 3 make level 33. If 33 is next, it
            // gets the next mark, 34 gets a lock, and 32 gets neither.
            const int level = int(t) * progress::kLevelsPerTheme + int(l);
            const bool starred = hasStar(*button);
            show(button->child(kLockChild), !starred && level > reached);
            show(button->child(kNextChild), !starred && level == next);
        }
    }
}

bool LevelMapMarks::placeOf(const platform::SceneObject& button, size_t& group, size_t& index) const {
    const platform::SceneObject* g = button.parent();
    // Only a grandchild of this object counts, which also keeps explain from numbering controls
    // elsewhere in the menu.
    if (!g || g->parent() != &object()) return false;
    const auto& groups = object().children();
    const auto& buttons = g->children();
    // size_t(-1) stands for not found, since 0 is a valid position.
    group = index = size_t(-1);
    for (size_t i = 0; i < groups.size(); ++i)
        if (groups[i] == g->id()) group = i;
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i] == button.id()) index = i;
    return group != size_t(-1) && index != size_t(-1);
}

void LevelMapMarks::explain() {
    platform::SceneObject* pressed = platform::ui().pressedControl();
    size_t group = 0, index = 0;
    if (!pressed || !placeOf(*pressed, group, index) || hasStar(*pressed)) return;  // it has started
    const int level = int(group) * progress::kLevelsPerTheme + int(index);
    if (Notice* n = notice.get()) n->say(level == nextLevelIndex() ? nextText : lockedText, pressed);
}

}  // namespace menu
