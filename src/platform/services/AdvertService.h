#pragma once
// Rewarded adverts. The game asks for one and is told, once, when the player has watched it to
// its end; an advert closed early tells it nothing. No advert network is built in: the stand-in
// shows a clearly labelled full-screen placeholder over everything (world and interface) for a
// set number of seconds, with a close control in its top corner; nothing beneath it takes input
// while it shows. A real service can take its place behind the same interface
// (Runtime::setAdverts).
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"

namespace platform {

class Runtime;
class ScriptCommands;

class AdvertService {
public:
    virtual ~AdvertService() = default;
    /// Starts a rewarded advert. `onCompleted` runs once, on the main thread, only if the advert
    /// plays to its end. Returns false (and shows nothing) while another advert is showing.
    virtual bool showRewardedAdvert(std::function<void()> onCompleted) = 0;
    /// Whether an advert is on screen now.
    virtual bool isShowing() const = 0;
    /// Closes the advert on screen, if any, without completing it (nothing is granted).
    virtual void close() = 0;
};

/// The placeholder's objects, by name (scripts press the close control by its name).
inline constexpr const char* kAdvertPanelName = "AdvertStandIn";
inline constexpr const char* kAdvertTextName = "AdvertStandInText";
inline constexpr const char* kAdvertCloseName = "AdvertStandInClose";

/// The stand-in: a root object (an interface panel covering the screen that blocks the pointer,
/// a text "Advert (stand-in) — N s" counting down whole seconds, a close control in the top
/// corner) made when an advert is asked for and destroyed when it ends. It counts game time, so
/// headless runs are exact and repeatable.
class StandInAdvertService : public AdvertService {
public:
    static constexpr double kDefaultSeconds = 5;
    /// The length starts at kDefaultSeconds, or at PERCH_ADVERT_SECONDS when that variable holds
    /// a number of seconds (a bad value is reported to the log and ignored).
    explicit StandInAdvertService(Runtime& runtime);

    bool showRewardedAdvert(std::function<void()> onCompleted) override;
    bool isShowing() const override;
    void close() override;

    /// Length of each placeholder advert in game seconds; negative values count as 0.
    void setSeconds(double seconds) { seconds_ = seconds < 0 ? 0 : seconds; }
    double seconds() const { return seconds_; }

private:
    Runtime& rt_;
    double seconds_ = kDefaultSeconds;
    ObjectId panel_{};
};

/// The component on the placeholder's panel: counts down and completes or closes the advert.
class AdvertStandInPanel : public Component {
public:
    /// Game time (seconds) at which the advert has played to its end.
    double endsAt = 0;
    ObjectRef label;
    std::function<void()> onCompleted;

    void onFrame() override;
    /// Bound to the close control: ends the advert early; nothing is granted.
    void closeEarly();
    /// The label's text for `secondsLeft`: "Advert (stand-in) — N s", N rounded up.
    static std::string labelText(double secondsLeft);

private:
    int shownSeconds_ = -1;
};

/// Script commands for the stand-in: `advert seconds S` (its length), `advert close`.
void addAdvertScriptCommands(ScriptCommands& runner, Runtime& runtime);

}  // namespace platform
