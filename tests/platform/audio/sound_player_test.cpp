// Sound players on OpenAL's null output (a real mixer without a sound card) and in silent mode.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/SoundClip.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/services/Log.h"

namespace platform {
namespace {

// Run by hand, the tests still get the null output instead of whatever the machine has. OpenAL
// reads this when the first device opens, after static initialisation.
const bool kNullOutput = [] { return ::setenv("ALSOFT_DRIVERS", "null", 0) == 0; }();

// Builds a mono 16-bit sine of 440 Hz. The sample count is seconds times rate, cut to a whole
// number: tone(2.0, 8000) gives 16000 samples and lasts exactly 2 s, while tone(0.05) gives 1102
// of 1102.5. The silent tests compare exact positions, so they need lengths that come out whole.
std::shared_ptr<const SoundClip> tone(double seconds, int rate = 22050) {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(8000 * std::sin(6.2831853 * 440.0 * double(i) / rate));
    std::string error;
    // A refused clip comes back null. ASSERT cannot be used in a function that returns a value, so
    // the failure is recorded here and the null is still returned.
    auto clip = SoundClip::fromSamples(samples, rate, 1, "tone", error);
    EXPECT_TRUE(clip) << error;
    return clip;
}

// Waits (bounded) for something the mixer thread does in real time.
template <class Done>
bool eventually(Done done, std::chrono::milliseconds limit = std::chrono::milliseconds(3000)) {
    // The deadline uses the steady clock, so a change of the system time cannot shorten or stretch
    // the wait.
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        // The condition is tested before the deadline, so one that already holds returns true
        // without sleeping, even with a limit of zero.
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Built field by field: g++ 12 warns about designated initializers that leave a string out.
AudioDeviceOptions options(bool silent, Log* log = nullptr, const std::string& deviceName = {}) {
    AudioDeviceOptions o;
    o.silent = silent;
    o.log = log;
    o.deviceName = deviceName;
    return o;
}

// Counts lines, not occurrences: a line that holds the word twice adds 1, because the comparison
// yields 0 or 1.
int linesMentioning(const Log& log, const std::string& word) {
    int n = 0;
    for (const std::string& line : log.lines()) n += line.find(word) != std::string::npos;
    return n;
}

class NullOutput : public ::testing::Test {
protected:
    // The members are built before SetUp runs, so the device has already tried to open when this
    // checks it. The setenv call does not overwrite, so an ALSOFT_DRIVERS value set outside stays
    // in force.
    void SetUp() override {
        ASSERT_TRUE(kNullOutput);
        ASSERT_TRUE(device.audible()) << "OpenAL's null output did not open";
    }
    // Declared before the device, which receives a pointer to it: members are destroyed in reverse
    // order, so the log outlives the device.
    Log log{"", true};
    AudioDevice device{options(false, &log)};
};

TEST_F(NullOutput, GainIsVolumeTimesGroupVolumeAndZeroWhileMuted) {
    SoundPlayer music(device), effect(device);
    music.setClip(tone(2.0));
    EXPECT_TRUE(music.audible());
    EXPECT_FLOAT_EQ(music.gain(), 1.0f);

    // Gain is 0.6 * 0.5 = 0.3 for the music. The effect sits in another group whose volume was not
    // touched, so it keeps 0.5.
    music.setVolume(0.6f);
    music.setGroup("Music");
    effect.setGroup("Effects");
    effect.setVolume(0.5f);
    device.setGroupVolume("Music", 0.5f);
    EXPECT_FLOAT_EQ(music.gain(), 0.3f);  // existing players follow a group change at once
    EXPECT_FLOAT_EQ(effect.gain(), 0.5f);

    music.setMute(true);
    music.play();
    EXPECT_TRUE(music.isPlaying());
    EXPECT_FLOAT_EQ(music.gain(), 0.0f);  // muted stays muted when played
    // Changes made while muted are stored but not heard: the gain stays 0 here, and unmuting
    // reveals 0.4 * 1.0 = 0.4.
    music.setVolume(0.4f);
    device.setGroupVolume("Music", 1.0f);
    EXPECT_FLOAT_EQ(music.gain(), 0.0f);
    EXPECT_FLOAT_EQ(music.volume(), 0.4f);
    music.setMute(false);
    EXPECT_FLOAT_EQ(music.gain(), 0.4f);

    music.setVolume(1.05f);  // the sound table's random variation can go past 1
    EXPECT_FLOAT_EQ(music.volume(), 1.0f);
    music.setVolume(-0.2f);
    EXPECT_FLOAT_EQ(music.volume(), 0.0f);
    // The volume is first moved to 0.7, away from both clamp ends, so keeping 0.7 shows that NaN
    // was ignored and not clamped to 0 or 1. The refusal logs one line.
    music.setVolume(0.7f);
    music.setVolume(std::nanf(""));
    EXPECT_FLOAT_EQ(music.volume(), 0.7f);
    EXPECT_EQ(linesMentioning(log, "not NaN"), 1);
}

TEST_F(NullOutput, PlayRestartsFromTheStartAndStopRewinds) {
    SoundPlayer player(device);
    player.setClip(tone(3.0));
    player.play();
    ASSERT_TRUE(player.isPlaying());
    // The bounds in this test are loose because the mixer moves the position in real time. A
    // restart is told from a continuation by the gap between about 2 s and less than 1 s.
    player.setTime(2.0);
    EXPECT_GT(player.time(), 1.9);

    player.play();  // already playing: begins again
    EXPECT_TRUE(player.isPlaying());
    EXPECT_LT(player.time(), 1.0);

    player.stop();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(player.time(), 0.0);
    // Had the seek been remembered, the next play would begin at 1.0 and miss the 0.5 bound below.
    player.setTime(1.0);  // stopped: nothing to move
    player.play();
    EXPECT_LT(player.time(), 0.5);
}

TEST_F(NullOutput, PlayingStateComesFromTheSource) {
    // Two players with equally long clips differ only in looping, so the one that ends serves as a
    // rough timer for the other having reached its end too.
    SoundPlayer once(device), looped(device);
    once.setClip(tone(0.05));
    looped.setClip(tone(0.05));
    looped.setLoop(true);
    once.play();
    looped.play();
    EXPECT_TRUE(eventually([&] { return !once.isPlaying(); })) << "a 50 ms clip never ended";
    EXPECT_EQ(once.time(), 0.0);
    EXPECT_TRUE(looped.isPlaying());
    EXPECT_TRUE(looped.loop());

    looped.setLoop(false);  // takes effect on the playing source
    EXPECT_TRUE(eventually([&] { return !looped.isPlaying(); })) << "looping did not switch off";
}

TEST_F(NullOutput, ChangingTheClipStopsAndNoClipPlaysNothing) {
    SoundPlayer player(device);
    // No clip has been set yet, so play must leave the player stopped.
    player.play();
    EXPECT_FALSE(player.isPlaying());

    player.setClip(tone(2.0));
    player.setPitch(1.5f);
    player.play();
    player.setClip(tone(1.0));
    EXPECT_FALSE(player.isPlaying());
    EXPECT_FLOAT_EQ(player.pitch(), 1.5f);  // settings survive a clip change
    // The device is still audible here. A player needs both an audible device and a clip to be
    // audible itself.
    player.setClip(nullptr);
    EXPECT_FALSE(player.audible());
    player.play();
    EXPECT_FALSE(player.isPlaying());
}

TEST(SoundPlayer, PitchIsClampedIntoThePlayableRange) {
    // A silent device is enough, since the clamp is checked on the stored pitch and nothing has to
    // be mixed. The last value, 0.95, lies inside the range and must pass unchanged.
    AudioDevice device(options(true));
    SoundPlayer player(device);
    player.setPitch(0.0f);
    EXPECT_FLOAT_EQ(player.pitch(), SoundPlayer::kMinPitch);
    player.setPitch(100.0f);
    EXPECT_FLOAT_EQ(player.pitch(), SoundPlayer::kMaxPitch);
    player.setPitch(0.95f);
    EXPECT_FLOAT_EQ(player.pitch(), 0.95f);
}

TEST(AudioDevice, AnOutputThatCannotOpenRunsSilentWithOneLine) {
    Log log("", true);
    AudioDevice device(options(false, &log, "Perch test: no such output"));
    EXPECT_FALSE(device.audible());
    EXPECT_TRUE(device.outputName().empty());
    ASSERT_EQ(linesMentioning(log, "sound is off"), 1);
    EXPECT_EQ(linesMentioning(log, "Perch test: no such output"), 1);

    // A player on the failed device keeps its full state: it reports playing and a gain of 0.5
    // although nothing is heard.
    SoundPlayer player(device);
    player.setClip(tone(1.0));
    player.setVolume(0.5f);
    player.play();
    EXPECT_TRUE(player.isPlaying());
    EXPECT_FLOAT_EQ(player.gain(), 0.5f);
    EXPECT_EQ(linesMentioning(log, "sound"), 1);  // playing silently is not worth more lines
}

TEST(AudioDevice, ForcedSilentModeSaysNothing) {
    Log log("", true);
    // Emptied first so that the check below covers only what the device writes.
    log.clear();
    AudioDevice device(options(true, &log));
    EXPECT_FALSE(device.audible());
    EXPECT_TRUE(log.lines().empty());
}

TEST(AudioDevice, CurrentIsTheDeviceMadeCurrentElseAFallback) {
    // Taken before another device is made current, so its address can be compared after the inner
    // scope ends.
    AudioDevice& fallback = AudioDevice::current();
    {
        AudioDevice mine(options(true));
        mine.makeCurrent();
        EXPECT_EQ(&AudioDevice::current(), &mine);
        // Built without a device, so it takes the current one. It is declared after that device
        // and therefore destroyed before it.
        SoundPlayer player;
        mine.setGameTime(0.25);
        player.setClip(tone(1.0));
        player.play();
        mine.setGameTime(0.75);
        EXPECT_DOUBLE_EQ(player.time(), 0.5);  // runs on mine's clock
    }
    EXPECT_EQ(&AudioDevice::current(), &fallback);
}

// --- silent players: the game clock decides -------------------------------------------------

class Silent : public ::testing::Test {
protected:
    // The order matters: the player is built on the device, and is destroyed first.
    AudioDevice device{options(true)};
    SoundPlayer player{device};
    void SetUp() override {
        player.setClip(tone(2.0, 8000));
        // Starting at 10 instead of 0 exposes a position computed from the clock alone and not
        // from the time since play.
        device.setGameTime(10.0);
    }
};

// One row of the table: settings, elapsed game time and the state expected. The position is
// counted in clip seconds, that is elapsed time times pitch, and is 0 once the clip has ended.
struct SilentCase {
    float pitch;
    bool loop;
    double after;  // game seconds since play
    bool playing;
    double time;
};

TEST_F(Silent, PlaysForTheClipsDurationOverPitchOrForeverWhileLooping) {
    // The clip lasts 2 s. At pitch 2 it ends after exactly 1 s, the end itself counting as
    // stopped; at pitch 0.5, 3.5 s give 1.75. Looping wraps: 1000.25 s are 500 full passes plus
    // 0.25.
    const std::vector<SilentCase> cases = {
        {1.0f, false, 0.0, true, 0.0},    {1.0f, false, 1.5, true, 1.5},  {1.0f, false, 2.0, false, 0.0},
        {2.0f, false, 0.75, true, 1.5},   {2.0f, false, 1.0, false, 0.0}, {0.5f, false, 3.5, true, 1.75},
        {1.0f, true, 2.5, true, 0.5},     {1.0f, true, 1000.25, true, 0.25},
    };
    for (const SilentCase& c : cases) {
        // One player serves all rows, so the clock goes back to 10 and play has to restart
        // whatever the previous row left, ended or looping.
        device.setGameTime(10.0);
        player.setPitch(c.pitch);
        player.setLoop(c.loop);
        player.play();
        device.setGameTime(10.0 + c.after);
        EXPECT_EQ(player.isPlaying(), c.playing) << "pitch " << c.pitch << " loop " << c.loop << " after " << c.after;
        EXPECT_NEAR(player.time(), c.time, 1e-9) << "pitch " << c.pitch << " loop " << c.loop << " after " << c.after;
    }
}

TEST_F(Silent, KeepsEveryStateAndRestartsStopsLikeASource) {
    EXPECT_FALSE(player.audible());
    player.setVolume(0.8f);
    player.setGroup("Effects");
    device.setGroupVolume("Effects", 0.5f);
    EXPECT_FLOAT_EQ(player.gain(), 0.4f);
    player.setMute(true);
    EXPECT_FLOAT_EQ(player.gain(), 0.0f);
    EXPECT_FLOAT_EQ(player.volume(), 0.8f);

    player.play();
    device.setGameTime(11.5);
    EXPECT_DOUBLE_EQ(player.time(), 1.5);
    player.play();  // restart
    EXPECT_TRUE(player.isPlaying());
    EXPECT_DOUBLE_EQ(player.time(), 0.0);
    device.setGameTime(12.0);
    // Seeking to 1.9 at clock 12.0 moves the start point, so 0.05 s later the position is 1.95.
    // The tolerance covers decimal fractions that a double cannot hold exactly.
    player.setTime(1.9);
    device.setGameTime(12.05);
    EXPECT_NEAR(player.time(), 1.95, 1e-9);
    player.stop();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_TRUE(player.mute());
    device.setGameTime(5.0);  // a clock set back never gives a negative position
    // Started at clock 5 and read at clock 4, the plain difference would be -1.
    player.play();
    device.setGameTime(4.0);
    EXPECT_DOUBLE_EQ(player.time(), 0.0);
    EXPECT_TRUE(player.isPlaying());
}

TEST_F(Silent, ChangesWhilePlayingKeepThePositionReached) {
    player.play();
    device.setGameTime(11.0);
    player.setPitch(2.0f);  // the first second ran at pitch 1
    // 1 s at pitch 1 plus 0.25 s at pitch 2 makes 1.5. Applying the new pitch to the whole time
    // would give 2.5 and end the clip. At 11.5 the sum is 2.0, the end.
    device.setGameTime(11.25);
    EXPECT_DOUBLE_EQ(player.time(), 1.5);
    device.setGameTime(11.5);
    EXPECT_FALSE(player.isPlaying());
    player.setLoop(true);  // an ended clip is not revived by a later loop switch
    EXPECT_FALSE(player.isPlaying());

    player.setPitch(1.0f);
    // Looping is still on and the clock stands at 11.5. At 14.5, 3 s have passed, which is 1 s
    // into a 2 s clip, so with looping off the remaining second ends at 15.5.
    player.play();
    device.setGameTime(14.5);  // third pass, 1 s in
    player.setLoop(false);     // finishes the pass it is in
    EXPECT_DOUBLE_EQ(player.time(), 1.0);
    device.setGameTime(15.4);
    EXPECT_TRUE(player.isPlaying());
    device.setGameTime(15.5);
    EXPECT_FALSE(player.isPlaying());
}

TEST(SoundPlayer, OutlivingItsDeviceLeavesASilentPlayerWithItsState) {
    auto device = std::make_unique<AudioDevice>();
    auto player = std::make_unique<SoundPlayer>(*device);
    player->setClip(tone(0.5));
    // Looping keeps the half-second clip from ending by itself, so the playing state checked after
    // the device is gone does not depend on timing.
    player->setLoop(true);
    player->setVolume(0.25f);
    player->play();
    // Destroys the device while the player is still playing on it. The calls that follow must work
    // from the player's own state alone.
    device.reset();
    EXPECT_FALSE(player->audible());
    EXPECT_TRUE(player->isPlaying());
    EXPECT_FLOAT_EQ(player->gain(), 0.25f);
    player->setMute(true);
    player->play();
    player->stop();
    EXPECT_FALSE(player->isPlaying());
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

TEST_F(NullOutput, PausingTheDeviceHoldsSoundsWhereTheyAre) {
    SoundPlayer player(device);
    player.setClip(tone(3.0));
    player.play();
    device.setPaused(true);
    // Held, not stopped: the source still plays from where it was once the device resumes.
    EXPECT_TRUE(player.isPlaying());
    // Read while paused. After resuming, the position may only have stayed or moved on, and the 3
    // s clip is long enough not to end in between.
    double held = player.time();
    device.setPaused(false);
    EXPECT_TRUE(player.isPlaying());
    EXPECT_GE(player.time(), held);
}

}  // namespace
}  // namespace platform
