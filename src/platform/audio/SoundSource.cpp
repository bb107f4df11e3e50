/*
 * Keeps a scene object's sound settings in plain fields and mirrors them into a player that is
 * made on first need. Scene loading fills the fields directly, then onSetup passes them through
 * the setters, which load the clip and store back the volume and pitch the player accepted.
 * Playing, stopping and the state queries first bring the shared silent device to the scene's
 * clock, because silent players measure their progress on it.
 */
#include "platform/audio/SoundSource.h"

#include "platform/audio/AudioDevice.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/scene/AssetsDir.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneContext.h"

namespace platform {

namespace {
// Not owned. A player stays on the device it was made on, so a later change does not move existing
// players.
AudioDevice* g_output = nullptr;

// Headless runs (tests, scripts) and hosts without sound: players keep state, make no sound.
AudioDevice& silentOutput() {
    static AudioDevice silent([] {
        AudioDeviceOptions options;
        options.silent = true;
        return options;
    }());
    return silent;
}

AudioDevice& outputDevice() { return g_output ? *g_output : silentOutput(); }

// "Music/Theme.wav" passes; an empty path, a leading slash or two dots in a row anywhere are
// refused, so even "a..b.wav" fails.
bool isPlainSoundPath(const std::string& path) {
    return !path.empty() && path.front() != '/' && path.find("..") == std::string::npos;
}
}  // namespace

SoundSource::SoundSource() = default;
SoundSource::~SoundSource() = default;

void SoundSource::setOutput(AudioDevice* device) { g_output = device; }

SoundPlayer& SoundSource::player() const {
    if (!player_) player_ = std::make_unique<SoundPlayer>(outputDevice());
    return *player_;
}

void SoundSource::syncClock() const {
    // A host's output follows the game clock itself; the silent one is kept on it here.
    if (!g_output) silentOutput().setGameTime(scene().clock().time);
}

void SoundSource::setClip(const std::string& path) {
    // The path is kept even when loading fails, so the field still shows what was asked for.
    clip_ = path;
    if (path.empty()) {
        player().setClip(nullptr);
        return;
    }
    std::string error;
    std::shared_ptr<const SoundClip> loaded;
    if (!isPlainSoundPath(path)) {
        error = "sound clip \"" + path + "\" is not a plain path inside the assets folder's sounds/";
    } else {
        SceneContext* context = scene().context();
        std::string base = context ? context->assetsDir() : platform::defaultAssetsDir();
        loaded = outputDevice().clips().load(base + "/sounds/" + path, error);
    }
    if (SceneContext* context = scene().context(); !loaded && context)
        context->warn(error + " (" + object().path() + " plays nothing)");
    // After a failure this passes null, which stops the player and drops the previous clip.
    player().setClip(loaded);
}

void SoundSource::setVolume(float volume) {
    player().setVolume(volume);
    // Read back so the field holds the clamped value: setting 3 stores 1, and a refused NaN leaves
    // the former volume.
    volume_ = player().volume();
}
float SoundSource::volume() const { return volume_; }

void SoundSource::setPitch(float pitch) {
    player().setPitch(pitch);
    pitch_ = player().pitch();
}
float SoundSource::pitch() const { return pitch_; }

void SoundSource::setLoop(bool loop) {
    loop_ = loop;
    player().setLoop(loop);
}

void SoundSource::setMute(bool mute) {
    mute_ = mute;
    player().setMute(mute);
}

void SoundSource::setGroup(const std::string& group) {
    group_ = group;
    player().setGroup(group);
}

void SoundSource::play() {
    syncClock();
    // A source without a clip returns before the count, while restarting a playing one counts
    // again.
    if (!player().clip()) return;
    player().play();
    ++plays_;
}

void SoundSource::stop() {
    syncClock();
    player().stop();
}

bool SoundSource::isPlaying() const {
    syncClock();
    // Asking does not create a player; without one, nothing can be playing.
    return player_ && player_->isPlaying();
}

double SoundSource::time() const {
    syncClock();
    return player_ ? player_->time() : 0.0;
}

void SoundSource::onSetup() {
    // A file (or a copy) has set the fields directly: hand them to the player.
    const std::string clip = clip_;
    setClip(clip);
    setVolume(volume_);
    setPitch(pitch_);
    setLoop(loop_);
    setMute(mute_);
    setGroup(group_);
}

void SoundSource::describe(TypeBuilder<SoundSource> type) {
    // These entries bind to the fields, not the setters, so values read from a scene reach the
    // player only in onSetup.
    type.field("clip", &SoundSource::clip_)
        .field("volume", &SoundSource::volume_, Limits::range(0, 10))
        .field("pitch", &SoundSource::pitch_, Limits::positive(10))
        .field("loop", &SoundSource::loop_)
        .field("mute", &SoundSource::mute_)
        .field("group", &SoundSource::group_);
}

}  // namespace platform
