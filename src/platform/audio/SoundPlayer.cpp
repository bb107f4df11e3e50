/*
 * Plays a clip through one OpenAL source and keeps a second, computed clock on the device's game
 * time for when no sound can be made. Setters store their value first and then push it to the
 * source; queries pick the source or the clock through audible(). Each group of AL calls follows
 * device_->bind(). A non-zero source_ implies a non-null device_, because loseDevice() clears
 * both, so checking source_ is enough before using the device.
 */
#include "platform/audio/SoundPlayer.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/SoundClip.h"

namespace platform {

SoundPlayer::SoundPlayer(AudioDevice& device) : device_(&device) {
    device.attach(*this);
    // A source of 0 leaves the player silent; the two apply calls below then return at once and
    // the settings stay in the fields.
    source_ = device.createSource();
    applyGain();
    applyPitch();
}

SoundPlayer::SoundPlayer() : SoundPlayer(AudioDevice::current()) {}

SoundPlayer::~SoundPlayer() {
    // loseDevice() has already destroyed the source when the device went first.
    if (device_ == nullptr) return;
    device_->destroySource(source_);
    device_->detach(*this);
}

void SoundPlayer::setClip(std::shared_ptr<const SoundClip> clip) {
    // OpenAL refuses a buffer change on a playing source, so the rewind in stop() must come first.
    stop();
    clip_ = std::move(clip);
    bufferAttached_ = false;
    if (source_ == 0) return;
    device_->bind();
    const std::uint32_t buffer = device_->bufferFor(clip_);
    alSourcei(source_, AL_BUFFER, static_cast<ALint>(buffer));  // 0 detaches the old clip
    bufferAttached_ = buffer != 0;
}

void SoundPlayer::setVolume(float volume) {
    // std::clamp would pass a NaN through, since comparisons with it are false.
    if (std::isnan(volume)) {
        warn("sound: a volume must be a number in [0, 1], not NaN; kept at " + std::to_string(volume_));
        return;
    }
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    applyGain();
}

void SoundPlayer::setPitch(float pitch) {
    if (std::isnan(pitch)) {
        warn("sound: a pitch must be a number in [0.01, 16], not NaN; kept at " + std::to_string(pitch_));
        return;
    }
    rebaseSilentClock();  // the part already played ran at the old pitch
    pitch_ = std::clamp(pitch, kMinPitch, kMaxPitch);
    applyPitch();
}

void SoundPlayer::setLoop(bool loop) {
    // Folds the loops already run into one position while loop_ still has its old value. A 2 s
    // clip that has looped for 5 s stands at 1 s and plays 1 s more after looping is turned off;
    // unfolded, 5 s would count as past the end.
    rebaseSilentClock();
    loop_ = loop;
    if (source_ == 0) return;
    device_->bind();
    alSourcei(source_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void SoundPlayer::setMute(bool mute) {
    mute_ = mute;
    applyGain();
}

void SoundPlayer::setGroup(const std::string& name) {
    group_ = name;
    applyGain();
}

float SoundPlayer::gain() const {
    if (source_ != 0) {
        device_->bind();
        ALfloat applied = 0;
        alGetSourcef(source_, AL_GAIN, &applied);
        return applied;
    }
    // Without a source this repeats the formula of applyGain(), with a group volume of 1 once the
    // device is gone.
    if (mute_) return 0.0f;
    return volume_ * (device_ != nullptr ? device_->groupVolume(group_) : 1.0f);
}

void SoundPlayer::play() {
    if (!clip_) return;
    playing_ = true;
    // The silent clock is started for an audible player too, so a position is known if the device
    // goes away during play.
    silentSince_ = now();
    silentOffset_ = 0;
    if (!audible()) return;
    device_->bind();
    alSourceRewind(source_);  // a playing source starts over, a stopped one from 0
    alSourcePlay(source_);
}

void SoundPlayer::stop() {
    playing_ = false;
    silentOffset_ = 0;
    if (source_ == 0) return;
    device_->bind();
    alSourceRewind(source_);
}

bool SoundPlayer::isPlaying() const {
    if (audible()) {
        device_->bind();
        ALint state = AL_INITIAL;
        alGetSourcei(source_, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING;
    }
    return silentPlaying();
}

double SoundPlayer::time() const {
    if (!isPlaying()) return 0.0;
    if (audible()) {
        device_->bind();
        ALfloat seconds = 0;
        alGetSourcef(source_, AL_SEC_OFFSET, &seconds);
        return seconds;
    }
    return silentPosition();
}

void SoundPlayer::setTime(double seconds) {
    if (!isPlaying() || std::isnan(seconds)) return;
    // The latest position is one frame before the end: 0.999 s for a 1 s clip at 1000 Hz. At the
    // full duration the silent clock would count the clip as finished.
    const double lastFrame = clip_->duration() - 1.0 / clip_->sampleRate();
    seconds = std::clamp(seconds, 0.0, std::max(0.0, lastFrame));
    silentOffset_ = seconds;
    silentSince_ = now();
    if (!audible()) return;
    device_->bind();
    alSourcef(source_, AL_SEC_OFFSET, static_cast<ALfloat>(seconds));
}

void SoundPlayer::applyGain() {
    if (source_ == 0) return;
    const float target = mute_ ? 0.0f : volume_ * device_->groupVolume(group_);
    device_->bind();
    alSourcef(source_, AL_GAIN, target);
}

void SoundPlayer::applyPitch() {
    if (source_ == 0) return;
    device_->bind();
    alSourcef(source_, AL_PITCH, pitch_);
}

// With an offset of 2 s, 3 s of game time since then and pitch 2, the result is 2 + 3 * 2 = 8 s.
double SoundPlayer::silentRun() const {
    // A game clock set backwards (a restarted run) must not make the position negative.
    return silentOffset_ + std::max(0.0, now() - silentSince_) * pitch_;
}

bool SoundPlayer::silentPlaying() const {
    return playing_ && clip_ && (loop_ || silentRun() < clip_->duration());
}

double SoundPlayer::silentPosition() const {
    if (!silentPlaying()) return 0.0;
    return loop_ ? std::fmod(silentRun(), clip_->duration()) : silentRun();
}

void SoundPlayer::rebaseSilentClock() {
    // A silent clip that has run out stops here, so a later loop or pitch change cannot revive it.
    if (!silentPlaying()) playing_ = false;
    // Uses the old pitch_ and loop_, so callers change those fields only after this call. Once
    // playing_ is false the position is 0.
    silentOffset_ = silentPosition();
    silentSince_ = now();
}

void SoundPlayer::warn(const std::string& text) const {
    if (device_ != nullptr)
        device_->warn(text);
    else
        std::fprintf(stderr, "warning: %s\n", text.c_str());
}

double SoundPlayer::now() const { return device_ != nullptr ? device_->gameTime() : frozenTime_; }

// Reads the game time while device_ is still set; from then on now() returns that value, so a
// playing clip keeps its position without advancing.
void SoundPlayer::loseDevice() {
    frozenTime_ = device_->gameTime();
    device_->destroySource(source_);
    source_ = 0;
    bufferAttached_ = false;
    device_ = nullptr;
}

}  // namespace platform
