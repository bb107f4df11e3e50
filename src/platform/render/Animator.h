#pragma once
// The animation controller's model: bool and float parameters, and the state of layer 0 with
// its normalized time, which counts repetitions (1.5 = halfway through the second run).
#include <string>
#include <unordered_map>

#include "platform/scene/Component.h"
#include "platform/scene/JsonField.h"

namespace platform {

class Animator : public Component {
public:
    Json clips;             // clip descriptions, read by the drawing service
    float stateLength = 1;  // seconds of the current state of layer 0
    float speed = 1;

    void setBool(const std::string& name, bool v) { bools_[name] = v; }
    bool getBool(const std::string& name) const {
        auto it = bools_.find(name);
        return it != bools_.end() && it->second;
    }
    void setFloat(const std::string& name, float v) { floats_[name] = v; }
    float getFloat(const std::string& name) const {
        auto it = floats_.find(name);
        return it == floats_.end() ? 0.0f : it->second;
    }
    /// Normalized time of layer 0's current state.
    float normalizedTime() const { return stateLength > 0 ? float(elapsed_ / stateLength) : 0.0f; }
    /// Restarts the current state from its beginning.
    void restartState() { elapsed_ = 0; }
    double elapsed() const { return elapsed_; }
    const std::unordered_map<std::string, bool>& bools() const { return bools_; }
    const std::unordered_map<std::string, float>& floats() const { return floats_; }

    void onEnabled() override { elapsed_ = 0; }
    void onFrame() override;

private:
    std::unordered_map<std::string, bool> bools_;
    std::unordered_map<std::string, float> floats_;
    double elapsed_ = 0;
};

}  // namespace platform
