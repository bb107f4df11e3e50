#pragma once
// The level map: each level button shows as many star pictures as the best result stored for its
// level, and the progress text shows levels passed "/" levels on the map (looked at again on each
// frame where the store or anything drawn changed).
// The map is read by position from this component's object: its children are the theme
// groups in theme order, their children the level buttons in level order, and each button's
// children 1, 2 and 3 its star pictures.
#include <string>
#include <vector>

#include "menu/MapWatch.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"
#include "platform/ui/Text.h"

namespace menu {

class StarManager : public platform::Component {
public:
    platform::Ref<platform::Text> LevelText;

    void onFrame() override;

    /// Number of levels on the map as last computed (groups × buttons of the last group).
    int levelTotal() const { return totalLevelNumber; }

private:
    /// Shows star pictures 1 … s on every button, s being its level's stored best stars.
    void showStars();
    /// Computes totalLevelNumber and sets LevelText to progress "/" total.
    void showLevelProgress();
    /// The store key of group t, button l, made once: keys depend on positions only.
    const std::string& starKey(size_t group, size_t button);

    int totalLevelNumber = 0;
    std::vector<std::vector<std::string>> keys_;
    MapWatch watch_;
};

}  // namespace menu
