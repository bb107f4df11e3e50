// The sound table: one source per entry, kept across scene loads, the music volume by scene,
// playing and stopping by name with the random variation, muting all.
#include <gtest/gtest.h>

#include <set>

#include "platform/audio/SoundSource.h"
#include "platform/services/Runtime.h"
#include "platform/services/Log.h"
#include "presentation/AudioManager.h"
#include "support/GameWorld.h"

namespace {

using presentation::AudioManager;

// Each test builds its own world, so play counts start from zero and one test's sounds can't leak
// into another. start() must come first: it loads the scene, runs the frame and hands back the
// table, whose entries the tests then address by position. In this scene entry 0 is ThemeSong, 1
// CandyWhistle, 2 RewardVoice, and 3 and 4 both StickVoice.
struct SoundWorld : testing_support::GameWorld {
    SoundWorld() : GameWorld("level") {}
    /// Loads the main menu (which holds the table) and runs its first frame.
    AudioManager& start() {
        load("MainMenu");
        frames(1);
        EXPECT_NE(AudioManager::instance, nullptr);
        return *AudioManager::instance;
    }
    // The index is the entry's place in the table; at() throws if it is past the end.
    platform::SoundSource& source(AudioManager& table, size_t i) { return *table.sounds.at(i).source; }
};

TEST(SoundTable, GivesEachEntryItsOwnSourceAndStartsTheMusicOnce) {
    SoundWorld w;
    AudioManager& table = w.start();
    ASSERT_EQ(table.sounds.size(), 5u);
    // A set drops repeated pointers, so five left at the end means no two entries share a source.
    std::set<platform::SoundSource*> distinct;
    for (auto& s : table.sounds) {
        ASSERT_NE(s.source, nullptr) << s.name;
        EXPECT_EQ(&s.source->object(), &table.object()) << "a source on the table's own object";
        EXPECT_EQ(s.source->clip(), s.clip);
        EXPECT_EQ(s.source->group(), "Master");
        EXPECT_EQ(s.source->loop(), s.loop);
        distinct.insert(s.source);
    }
    EXPECT_EQ(distinct.size(), 5u);
    // Authored volumes and pitches until an entry is played (entry 0 follows the scene).
    EXPECT_FLOAT_EQ(w.source(table, 1).volume(), 0.75f);
    EXPECT_FLOAT_EQ(w.source(table, 2).volume(), 0.5f);
    EXPECT_FLOAT_EQ(w.source(table, 2).pitch(), 2.0f);
    EXPECT_FLOAT_EQ(w.source(table, 3).volume(), 0.4f);
    EXPECT_TRUE(w.source(table, 0).loop());
    EXPECT_TRUE(w.source(table, 0).isPlaying());
    EXPECT_EQ(w.source(table, 0).playCount(), 1);
    // Only the music starts by itself; the other four wait for a Play call.
    for (size_t i = 1; i < 5; ++i) EXPECT_EQ(w.source(table, i).playCount(), 0);
    EXPECT_TRUE(table.object().keptAcrossLoads());
}

TEST(SoundTable, IsKeptAcrossLoadsAndAReturnToTheMenuNeitherDuplicatesNorRestartsTheMusic) {
    SoundWorld w;
    // This reference is used after two more scene loads, which works only because the table's
    // object is kept across them.
    AudioManager& table = w.start();
    w.script("scene Theme01\nframes 3");
    EXPECT_EQ(AudioManager::instance, &table);
    EXPECT_TRUE(w.source(table, 0).isPlaying());
    w.script("scene MainMenu\nframes 2");
    EXPECT_EQ(AudioManager::instance, &table);
    EXPECT_EQ(w.scene().findAllComponents<AudioManager>().size(), 1u) << "the second table removed itself";
    // The menu scene brings its own table again, so a leftover duplicate would show here as more
    // than five sources.
    EXPECT_EQ(w.scene().findAllComponents<platform::SoundSource>().size(), 5u);
    // isPlaying alone could not tell a restart from music that ran on; a restart would raise the
    // count to 2.
    EXPECT_EQ(w.source(table, 0).playCount(), 1);
    EXPECT_TRUE(w.source(table, 0).isPlaying());
}

TEST(SoundTable, PlaysTheMusicAtFullVolumeInTheMenuAndQuietlyElsewhere) {
    SoundWorld w;
    AudioManager& table = w.start();
    EXPECT_FLOAT_EQ(w.source(table, 0).volume(), 1.0f);
    w.script("scene Theme01\nframes 1");
    EXPECT_FLOAT_EQ(w.source(table, 0).volume(), 0.05f);
    table.Play("ThemeSong");
    EXPECT_GT(w.source(table, 0).volume(), 0.9f) << "as played, until the next frame";
    // The scene's volume is applied again as frames run, not just at a load, so it overrides what
    // Play set.
    w.frames(1);
    EXPECT_FLOAT_EQ(w.source(table, 0).volume(), 0.05f);
    w.script("scene MainMenu\nframes 1");
    EXPECT_FLOAT_EQ(w.source(table, 0).volume(), 1.0f);
}

TEST(SoundTable, PlaysWithTheVariationDrawnAfreshEachTime) {
    SoundWorld w;
    AudioManager& table = w.start();
    table.Play("RewardVoice");  // no variance: exactly as authored
    // Exact comparison is deliberate: with no variance the authored values must come through
    // untouched, not merely close.
    EXPECT_EQ(w.source(table, 2).volume(), 0.5f);
    EXPECT_EQ(w.source(table, 2).pitch(), 2.0f);

    std::set<float> volumes;
    for (int i = 0; i < 200; ++i) {
        table.Play("CandyWhistle");
        const float v = w.source(table, 1).volume(), p = w.source(table, 1).pitch();
        // The range is 5% either way of the authored 0.75: 0.75 * 0.95 = 0.7125 and 0.75 * 1.05 =
        // 0.7875, with a little slack for float rounding. Varying the previous result instead of
        // the authored value could drift out of it over 200 plays.
        EXPECT_GE(v, 0.7125f - 1e-6f);
        EXPECT_LE(v, 0.7875f + 1e-6f);
        EXPECT_GE(p, 0.95f - 1e-6f);
        EXPECT_LE(p, 1.05f + 1e-6f);
        volumes.insert(v);
    }
    // A variation drawn once and reused would leave a single value here; the loose bound allows
    // for chance repeats.
    EXPECT_GT(volumes.size(), 100u);
    EXPECT_EQ(w.source(table, 1).playCount(), 200);
}

TEST(SoundTable, PlayingAPlayingEntryRestartsIt) {
    SoundWorld w;
    AudioManager& table = w.start();
    table.Play("RewardVoice");
    w.frames(6);  // 0.1 s at pitch 2: 0.2 s into a 0.5 s clip
    EXPECT_NEAR(w.source(table, 2).time(), 0.2, 0.01);
    table.Play("RewardVoice");
    EXPECT_TRUE(w.source(table, 2).isPlaying());
    // No frame has run since the second Play, so the position is exactly zero rather than near it.
    EXPECT_EQ(w.source(table, 2).time(), 0.0);
    // 20 frames are about 0.33 s, or 0.67 s of clip at pitch 2, well past its 0.5 s length.
    w.frames(20);
    EXPECT_FALSE(w.source(table, 2).isPlaying()) << "ran out: 0.25 s at pitch 2";
}

TEST(SoundTable, TheFirstOfTwoEntriesWithOneNameIsTheOnlyOneUsed) {
    SoundWorld w;
    AudioManager& table = w.start();
    table.Play("StickVoice");
    EXPECT_TRUE(w.source(table, 3).isPlaying());
    EXPECT_FALSE(w.source(table, 4).isPlaying());
    table.Stop("StickVoice");
    EXPECT_FALSE(w.source(table, 3).isPlaying());
    // The play count also rules out a start that was stopped again before the check.
    EXPECT_EQ(w.source(table, 4).playCount(), 0);
}

TEST(SoundTable, ANameNoEntryHasDoesNothing) {
    SoundWorld w;
    AudioManager& table = w.start();
    // Taken before the calls so the last check can show that an unknown name logs nothing either.
    const size_t lines = w.rt->log().lines().size();
    table.Play("NoSuchSound");
    table.Stop("NoSuchSound");
    table.Stop("themesong");  // names match exactly
    EXPECT_TRUE(w.source(table, 0).isPlaying());
    for (size_t i = 1; i < table.sounds.size(); ++i) EXPECT_EQ(w.source(table, i).playCount(), 0);
    EXPECT_EQ(w.rt->log().lines().size(), lines);
}

TEST(SoundTable, MutesAndUnmutesEverySourceKeepingTheVolumes) {
    SoundWorld w;
    AudioManager& table = w.start();
    // The operation is looked up by name and called on the table, rather than calling the method
    // directly, so its registration is tested too.
    const auto* type = w.registry.find("AudioManager");
    ASSERT_NE(type, nullptr);
    ASSERT_NE(type->operation("MuteSound"), nullptr) << "controls can bind it";
    (*type->operation("MuteSound"))(table);
    for (auto& s : table.sounds) EXPECT_TRUE(s.source->mute()) << s.name;
    // Mute is separate from volume, so unmuting has no volume to restore.
    EXPECT_FLOAT_EQ(w.source(table, 3).volume(), 0.4f);
    table.Play("RewardVoice");
    EXPECT_TRUE(w.source(table, 2).mute()) << "a muted source stays muted when played";
    (*type->operation("MuteSoundFalse"))(table);
    for (auto& s : table.sounds) EXPECT_FALSE(s.source->mute()) << s.name;
}

TEST(SoundTable, PlaysThemeSongWhereverItIsWhileTheSceneVolumeActsOnEntryZero) {
    SoundWorld w;
    std::string err;
    // Here ThemeSong is entry 1, which separates two rules that coincide in the menu's table: the
    // music to start is found by name, the scene's volume goes to entry 0 by position.
    ASSERT_TRUE(w.rt->loadSceneFile(std::string(PERCH_FIXTURES_DIR) + "/level/scenes/OddSoundTable.json", err))
        << err;
    w.frames(1);
    AudioManager* table = AudioManager::instance;
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->sounds[1].source->isPlaying()) << "ThemeSong, entry 1";
    EXPECT_FALSE(table->sounds[0].source->isPlaying());
    EXPECT_FLOAT_EQ(table->sounds[0].source->volume(), 0.05f) << "not the main menu";
    // ThemeSong is playing outside the menu yet is not lowered to 0.05, since it is not entry 0.
    EXPECT_FLOAT_EQ(table->sounds[1].source->volume(), 0.75f);
    // A clip that cannot be read: said once in the log, and playing it does nothing.
    bool said = false;
    for (auto& line : w.rt->log().lines()) said |= line.find("NoSuchClip.wav") != std::string::npos;
    EXPECT_TRUE(said);
    table->Play("Missing");
    // The entry still has a source even though its clip could not be read, so it can be asked
    // whether it plays.
    EXPECT_FALSE(table->sounds[2].source->isPlaying());
}

}  // namespace
