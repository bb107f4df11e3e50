// The stand-in advert service: a labelled placeholder over the interface that completes once
// after its length of game time, or closes early and completes nothing.
#include <cstdlib>

#include "menu/MenuWorld.h"
#include "platform/services/Runtime.h"
#include "platform/input/Input.h"
#include "platform/services/AdvertService.h"

namespace menu_tests {
namespace {

using platform::StandInAdvertService;

// Starts the menu world, adds the "advert" script lines to its runner and counts finished adverts.
// The callback handed over by request() holds a pointer to this world, so the world must outlive
// the advert it asked for.
struct AdvertWorld : MenuWorld {
    int completions = 0;
    AdvertWorld() {
        start();
        platform::addAdvertScriptCommands(*runner, *rt);
    }
    platform::AdvertService& adverts() { return rt->adverts(); }
    // The cast is to a reference and throws std::bad_cast once another service is installed; use
    // adverts() there.
    StandInAdvertService& standIn() { return dynamic_cast<StandInAdvertService&>(rt->adverts()); }
    bool request() {
        return adverts().showRewardedAdvert([this] { ++completions; });
    }
    // Null while no advert shows, which the tests use as proof that the placeholder was removed.
    platform::SceneObject* panel() { return scene().findByName(platform::kAdvertPanelName); }
};

// At 60 frames a second the default 5 s is 300 frames. The label rounds the time left upwards:
// after 60 + 239 = 299 frames about 0.02 s remain and it still reads 1 s.
TEST(StandInAdvert, CountsDownInWholeSecondsAndCompletesOnceAtItsEnd) {
    AdvertWorld w;
    EXPECT_EQ(w.standIn().seconds(), StandInAdvertService::kDefaultSeconds);
    ASSERT_TRUE(w.request());
    ASSERT_NE(w.panel(), nullptr);
    EXPECT_EQ(w.text(platform::kAdvertTextName), "Advert (stand-in) \xe2\x80\x94 5 s");
    w.frames(60);
    EXPECT_EQ(w.text(platform::kAdvertTextName), "Advert (stand-in) \xe2\x80\x94 4 s");
    w.frames(239);  // 4.98 s
    EXPECT_EQ(w.text(platform::kAdvertTextName), "Advert (stand-in) \xe2\x80\x94 1 s");
    EXPECT_EQ(w.completions, 0);
    EXPECT_TRUE(w.adverts().isShowing());
    w.frames(1);  // 5 s
    EXPECT_EQ(w.completions, 1);
    EXPECT_FALSE(w.adverts().isShowing());
    EXPECT_EQ(w.panel(), nullptr);
    // Twice the advert's length again, to show that the completion does not repeat.
    w.frames(600);
    EXPECT_EQ(w.completions, 1);
}

TEST(StandInAdvert, ClosedEarlyItCompletesNothingEver) {
    AdvertWorld w;
    ASSERT_TRUE(w.request());
    w.frames(120);
    ASSERT_TRUE(w.press(platform::kAdvertCloseName));
    EXPECT_FALSE(w.adverts().isShowing());
    w.frames(600);
    EXPECT_EQ(w.completions, 0);
    EXPECT_EQ(w.panel(), nullptr);
}

// The request refused at frame 100 must leave the running countdown alone: 100 + 200 frames
// complete the first advert on time, which a restarted countdown would miss.
TEST(StandInAdvert, OneAtATime) {
    AdvertWorld w;
    ASSERT_TRUE(w.request());
    w.frames(100);
    EXPECT_FALSE(w.request());
    w.frames(200);
    EXPECT_EQ(w.completions, 1) << "the refused request completes nothing";
    EXPECT_TRUE(w.request()) << "after the end a new advert may start";
    w.frames(300);
    EXPECT_EQ(w.completions, 2);
}

// The first advert must already count as ended when its callback runs, or the request inside it
// would be refused. That callback does not touch the counter, so the single completion belongs to
// the second advert, which lasts 1 s as well.
TEST(StandInAdvert, ACompletionMayAskForTheNextAdvert) {
    AdvertWorld w;
    w.standIn().setSeconds(1);
    bool second = false;
    ASSERT_TRUE(w.adverts().showRewardedAdvert([&] { second = w.request(); }));
    w.frames(60);
    EXPECT_TRUE(second);
    w.frames(60);
    EXPECT_EQ(w.completions, 1);
}

TEST(StandInAdvert, ItsPanelCoversTheScreenOverEveryControl) {
    AdvertWorld w;
    ASSERT_TRUE(w.request());
    platform::Vec2 screen = w.rt->screenSize();
    // One pixel inside two opposite corners, and the centre. The topmost control must be the panel
    // or a direct child of it, such as its close control.
    for (platform::Vec2 p : {platform::Vec2{1, 1}, platform::Vec2{screen.x / 2, screen.y / 2},
                             platform::Vec2{screen.x - 1, screen.y - 1}}) {
        platform::SceneObject* hit = platform::topmostControlAt(*w.rt, p);
        ASSERT_NE(hit, nullptr);
        EXPECT_TRUE(hit == w.panel() || hit->parent() == w.panel()) << hit->path();
    }
}

// Half a second is 30 frames, and the label rounds it up to 1 s. After "advert close" the 60
// frames are twice that length, so a countdown left running would show as a second completion.
TEST(StandInAdvert, ItsLengthIsASettingScriptsCanShorten) {
    AdvertWorld w;
    w.script("advert seconds 0.5");
    EXPECT_DOUBLE_EQ(w.standIn().seconds(), 0.5);
    ASSERT_TRUE(w.request());
    EXPECT_EQ(w.text(platform::kAdvertTextName), "Advert (stand-in) \xe2\x80\x94 1 s");
    w.script("frames 30");
    EXPECT_EQ(w.completions, 1);

    ASSERT_TRUE(w.request());
    w.script("advert close");
    w.script("frames 60");
    EXPECT_EQ(w.completions, 1);

    std::string err;
    // A refused line returns false and puts its reason in err; -1 reads as a number but lies below
    // the range.
    EXPECT_FALSE(w.runner->runLine("advert seconds soon", err));
    EXPECT_EQ(err, "advert seconds: \"soon\" is not a number of seconds (0 to 3600)");
    EXPECT_FALSE(w.runner->runLine("advert seconds -1", err));
}

// Zero is a valid length, but the completion still waits for a frame, so the code that asked has
// finished before its callback runs.
TEST(StandInAdvert, ALengthOfZeroCompletesOnTheNextFrame) {
    AdvertWorld w;
    w.standIn().setSeconds(0);
    ASSERT_TRUE(w.request());
    EXPECT_EQ(w.completions, 0) << "never inside the request";
    w.frames(1);
    EXPECT_EQ(w.completions, 1);
}

TEST(StandInAdvert, TheEnvironmentSetsTheLengthAndABadValueIsReported) {
    struct Case {
        const char* value;
        double seconds;
        bool warned;
    };
    for (Case c : {Case{"1.5", 1.5, false}, Case{"0", 0, false}, Case{"soon", 5, true}, Case{"-2", 5, true}}) {
        // Must be set before the world is built, since the service takes its length during
        // construction; it is unset straight after so that later tests get the default.
        setenv("PERCH_ADVERT_SECONDS", c.value, 1);
        MenuWorld w;
        auto& standIn = dynamic_cast<StandInAdvertService&>(w.rt->adverts());
        unsetenv("PERCH_ADVERT_SECONDS");
        EXPECT_DOUBLE_EQ(standIn.seconds(), c.seconds) << c.value;
        // Compared with the flag rather than just expected, so good values also prove that no
        // warning is logged. A bad value keeps the default 5 s.
        EXPECT_EQ(w.logged("warning: PERCH_ADVERT_SECONDS=\"" + std::string(c.value) +
                           "\" is not a number of seconds (0 to 3600); the stand-in advert lasts 5 s"),
                  c.warned)
            << c.value;
    }
}

TEST(StandInAdvert, ARealServiceCanTakeItsPlace) {
    struct Instant : platform::AdvertService {
        bool showRewardedAdvert(std::function<void()> done) override {
            done();
            return true;
        }
        bool isShowing() const override { return false; }
        void close() override {}
    };
    AdvertWorld w;
    w.rt->setAdverts(std::make_unique<Instant>());
    EXPECT_TRUE(w.request());
    EXPECT_EQ(w.completions, 1);
    EXPECT_EQ(w.panel(), nullptr);
}

}  // namespace
}  // namespace menu_tests
