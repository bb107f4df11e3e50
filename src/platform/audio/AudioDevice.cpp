/*
 * Owns one OpenAL output and hands its sources and buffers to the sound players registered on it.
 * The constructor either opens a device and context and fills backend_, or leaves backend_ null;
 * the source, buffer and pause calls test that pointer and do nothing when it is null. OpenAL acts
 * on whichever context is current, so code here that touches sources or buffers calls bind()
 * first. players_ holds plain pointers, used to pass on group volume changes and to cut players
 * loose when the device goes.
 */
#include "platform/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <type_traits>

#include "platform/audio/QuietAudioLibraries.h"
#include "platform/audio/SoundClip.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/LogSink.h"

namespace platform {

// Addresses of these uint32_t ids go straight to calls such as alDeleteBuffers, which take ALuint
// pointers.
static_assert(std::is_same_v<ALuint, std::uint32_t>, "source and buffer ids are kept as uint32_t");

// Made only after both handles exist and the context is current, so a non-null backend_ means an
// open output.
struct AudioDevice::Backend {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
};

namespace {

// Not owned; the destructor clears it when it points to the device being destroyed.
AudioDevice* g_current = nullptr;

using DevicePauseFn = void (*)(ALCdevice*);

// Any channel count but 1 is taken as stereo and any depth but 8 as 16-bit, so clips must already
// be limited to those shapes.
ALenum formatOf(const PcmSound& pcm) {
    if (pcm.channels == 1) return pcm.bitsPerSample == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16;
    return pcm.bitsPerSample == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16;
}

std::string alErrorText(ALenum code) {
    const ALchar* text = alGetString(code);
    return text != nullptr ? text : "OpenAL error " + std::to_string(code);
}

}  // namespace

AudioDevice::AudioDevice(AudioDeviceOptions options) : options_(std::move(options)) {
    if (options_.silent) return;  // asked for: nothing to report
    quietAudioLibraries();  // their own error chatter would bury the one line said below
    const std::string wanted = options_.deviceName.empty() ? "the default audio output"
                                                           : "audio output '" + options_.deviceName + "'";
    ALCdevice* device = alcOpenDevice(options_.deviceName.empty() ? nullptr : options_.deviceName.c_str());
    if (device == nullptr) {
        say("sound is off: cannot open " + wanted + "; the game runs silent");
        return;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (context == nullptr || alcMakeContextCurrent(context) == ALC_FALSE) {
        // The context goes first: a device that still has a context cannot be closed.
        if (context != nullptr) alcDestroyContext(context);
        alcCloseDevice(device);
        say("sound is off: cannot start mixing on " + wanted + "; the game runs silent");
        return;
    }
    backend_ = std::make_unique<Backend>(Backend{device, context});
    if (const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER)) outputName_ = name;
    // A 2D game: no distance attenuation; every source sits at the listener (see createSource).
    alDistanceModel(AL_NONE);
}

AudioDevice::~AudioDevice() {
    if (g_current == this) g_current = nullptr;
    std::vector<SoundPlayer*> orphans;
    // Emptying players_ first means a detach() made during the loop cannot change the vector being
    // walked. The loop runs while the backend is still open and before the buffers go, because
    // OpenAL refuses to delete a buffer that a source still uses.
    orphans.swap(players_);
    for (SoundPlayer* player : orphans) player->loseDevice();
    if (!backend_) return;
    bind();
    for (const Upload& upload : uploads_) alDeleteBuffers(1, &upload.buffer);
    uploads_.clear();
    // A context must not be current when it is destroyed. Another live device gets its own context
    // back at its next bind().
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(backend_->context);
    alcCloseDevice(backend_->device);
}

AudioDevice& AudioDevice::current() {
    // The fallback is never stored in g_current, so a later makeCurrent() still takes over from
    // it.
    if (g_current != nullptr) return *g_current;
    // Closed at exit, before the audio library's own teardown runs; players that outlive it (in
    // static objects) turn silent instead of dangling.
    static AudioDevice fallback;
    return fallback;
}

void AudioDevice::makeCurrent() { g_current = this; }

bool AudioDevice::audible() const { return backend_ != nullptr; }

void AudioDevice::setGroupVolume(const std::string& name, float volume) {
    if (name.empty()) {
        warn("sound: the empty group name means \"no group\"; its volume is always 1");
        return;
    }
    if (std::isnan(volume)) {
        warn("sound: volume of group '" + name + "' must be a number in [0, 1], not NaN; kept at " +
             std::to_string(groups_.groupVolume(name)));
        return;
    }
    // False means the clamped volume is what the group already had, so no gain needs work: 1.5 on
    // a group at 1 clamps to 1 and stops here.
    if (!groups_.setGroupVolume(name, volume)) return;
    for (SoundPlayer* player : players_)
        if (player->group() == name) player->applyGain();
}

void AudioDevice::warn(const std::string& text) const {
    if (options_.log != nullptr)
        options_.log->warn(text);
    else
        std::fprintf(stderr, "warning: %s\n", text.c_str());
}

void AudioDevice::say(const std::string& line) const {
    if (options_.log != nullptr)
        options_.log->line(line);
    else
        std::fprintf(stderr, "%s\n", line.c_str());
}

void AudioDevice::bind() const {
    // Several devices may be alive (tests, a device change); OpenAL calls go to the current context.
    if (backend_ && alcGetCurrentContext() != backend_->context) alcMakeContextCurrent(backend_->context);
}

std::uint32_t AudioDevice::createSource() {
    if (!backend_) return 0;
    bind();
    // Clears any error left by an earlier call, which would otherwise be blamed on alGenSources
    // below.
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (const ALenum err = alGetError(); err != AL_NO_ERROR) {
        // Warned once per device, since every further player would hit the same limit. The 0
        // returned is the id that destroySource() ignores.
        if (!warnedNoSources_)
            warn("sound: the audio output has no source left (" + alErrorText(err) +
                 "); this and further sound players are silent");
        warnedNoSources_ = true;
        return 0;
    }
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    return source;
}

void AudioDevice::destroySource(std::uint32_t source) {
    if (!backend_ || source == 0) return;
    bind();
    alSourceStop(source);
    // Taking the buffer off the source releases OpenAL's hold on it, so the destructor can delete
    // that buffer later.
    alSourcei(source, AL_BUFFER, 0);
    alDeleteSources(1, &source);
}

std::uint32_t AudioDevice::bufferFor(const std::shared_ptr<const SoundClip>& clip) {
    if (!backend_ || !clip) return 0;
    // Matched by clip object, not by name: two clips loaded separately from one path get a buffer
    // each.
    for (const Upload& upload : uploads_)
        if (upload.clip == clip) return upload.buffer;
    bind();
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    const PcmSound& pcm = clip->pcm();
    if (alGetError() == AL_NO_ERROR)
        alBufferData(buffer, formatOf(pcm), pcm.data.data(), static_cast<ALsizei>(pcm.data.size()), pcm.sampleRate);
    if (const ALenum err = alGetError(); err != AL_NO_ERROR) {
        warn("sound: the audio output refused clip " + clip->name() + " (" + alErrorText(err) +
             "); it plays silent");
        if (alIsBuffer(buffer)) alDeleteBuffers(1, &buffer);
        return 0;
    }
    // The stored shared_ptr keeps the clip alive as long as the device, so its address cannot be
    // reused by a new clip and match the wrong buffer. A refused clip is not stored, so asking for
    // it again retries the upload and warns again.
    uploads_.push_back({clip, buffer});
    return buffer;
}

void AudioDevice::attach(SoundPlayer& player) { players_.push_back(&player); }

void AudioDevice::detach(SoundPlayer& player) {
    players_.erase(std::remove(players_.begin(), players_.end(), &player), players_.end());
}

void AudioDevice::setPaused(bool paused) {
    if (!backend_ || !backend_->device) return;
    ALCdevice* d = backend_->device;
    // The pause functions belong to an optional extension, so they are looked up at run time.
    // Pausing leaves gameTime_ alone; silent players stand still only if the host stops advancing
    // it.
    if (!alcIsExtensionPresent(d, "ALC_SOFT_pause_device")) return;
    auto fn = reinterpret_cast<DevicePauseFn>(
        alcGetProcAddress(d, paused ? "alcDevicePauseSOFT" : "alcDeviceResumeSOFT"));
    if (fn) fn(d);
}

}  // namespace platform
