// The level map pages by a swipe as well as by its buttons: a sideways swipe of an eighth of the
// screen or more moves one page (right to left: the next), a short or mostly upright one does
// not, and the first and last pages stay where they are. On the game's own menu.
#include <gtest/gtest.h>

#include "platform/scene/Scene.h"
#include "platform/services/Runtime.h"
#include "platform/ui/Pager.h"
#include "support/GameWorld.h"

namespace {

struct Map : testing_support::GameWorld {
    Map() : GameWorld("../../assets") { script("prefs clear\nscene MainMenu\nframes 1\npress LevelsBtn\nframes 2"); }
    int page() { return scene().findComponent<platform::Pager>()->page; }
};

TEST(MapSwipe, SidewaysSwipesPageTheMapShortAndUprightOnesDoNot) {
    Map m;
    ASSERT_NE(m.scene().findComponent<platform::Pager>(), nullptr);
    ASSERT_EQ(m.page(), 0);
    struct Swipe {
        const char* drag;  // world points, from and to
        int page;          // the page after it
    };
    for (Swipe s : {Swipe{"drag 3 -1 -3 -1", 1}, Swipe{"drag 3 -1 -3 -1", 2}, Swipe{"drag -3 -1 3 -1", 1},
                    Swipe{"drag 0.2 -1 -0.2 -1", 1},  // too short
                    Swipe{"drag 1 3 -1 -3", 1},       // mostly upright
                    Swipe{"drag -3 -1 3 -1", 0}, Swipe{"drag -3 -1 3 -1", 0}}) {
        m.script(s.drag);
        m.frames(1);
        EXPECT_EQ(m.page(), s.page) << s.drag;
        EXPECT_EQ(m.rt->activeSceneName(), "MainMenu") << s.drag << ": a swipe opens no level";
    }
}

}  // namespace
