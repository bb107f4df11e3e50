#pragma once
// Device and application services: one vibration, opening a web address in the system browser,
// quitting. Headless runs (tests, scripts, tools) count calls instead of acting on them.
#include <string>

namespace platform {

class Log;

class Device {
public:
    Device(Log& log, bool headless) : log_(log), headless_(headless) {}
    /// One short vibration: a haptic rumble where a device has one, otherwise a logged no-op.
    void vibrate();
    /// Opens a web address in the system browser (no shell); headless runs only record it.
    void openUrl(const std::string& url);
    /// Asks the application to quit at the end of the frame (nothing where it cannot quit).
    void quit() { ++quitCount_; quitRequested_ = quitAvailable_; }
    /// Whether the application can end itself; a browser tab cannot (the player closes it).
    bool canQuit() const { return quitAvailable_; }
    void setCanQuit(bool available) { quitAvailable_ = available; }

    int vibrationCount() const { return vibrations_; }
    const std::string& lastUrl() const { return lastUrl_; }
    int urlCount() const { return urls_; }
    bool quitRequested() const { return quitRequested_; }
    int quitCount() const { return quitCount_; }

private:
    Log& log_;
    bool headless_;
    int vibrations_ = 0;
    int urls_ = 0;
    int quitCount_ = 0;
    bool quitRequested_ = false;
    bool quitAvailable_ = true;
    [[maybe_unused]] bool rumbleTried_ = false;  // (a browser vibrates without SDL)
    [[maybe_unused]] void* haptic_ = nullptr;
    std::string lastUrl_;
};

}  // namespace platform
