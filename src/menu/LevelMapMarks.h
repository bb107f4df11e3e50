#pragma once
// The level map's marks of progress (looked at again on each frame where the store or anything
// drawn changed): the button of the next level to play shows its "next" mark and the buttons
// of levels not reached yet show their lock (levels with a star are never locked: they can be
// played again). A press on a button without a star, which starts
// nothing, says why on the map's notice. Reads the store, writes nothing.
//
// The map is read by position, as the star display reads it: this component's object holds the
// theme groups, their children the level buttons, and each button's children 4 and 5 are its
// lock and its next mark (children 1 to 3 are its stars).
#include <string>

#include "menu/MapWatch.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"

namespace menu {

class Notice;

class LevelMapMarks : public platform::Component {
public:
    /// Where a press that starts nothing is explained.
    platform::Ref<Notice> notice;
    /// What such a press says on a level not reached yet (or passed without a star), and on the
    /// next level to play.
    std::string lockedText = "Play on to reach this level";
    std::string nextText = "Your next level: start it with Play";

    static constexpr size_t kLockChild = 4;
    static constexpr size_t kNextChild = 5;

    void onFrame() override;
    /// Bound to every level button after the level pick: explains a press that started nothing.
    void explain();

    /// The global level index (0 … 299) of the next level to play, or -1 once the game is done.
    int nextLevelIndex() const;

private:
    /// Group and button position of a level button of this map; false for any other object.
    bool placeOf(const platform::SceneObject& button, size_t& group, size_t& index) const;
    /// Shows each button's lock and next mark as the store and its stars say.
    void showMarks();

    MapWatch watch_;
};

}  // namespace menu
