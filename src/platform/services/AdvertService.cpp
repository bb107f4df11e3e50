#include "platform/services/AdvertService.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <sstream>

#include "platform/services/Runtime.h"
#include "platform/scene/ScriptCommands.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Panel.h"
#include "platform/ui/RectPosition.h"
#include "platform/ui/Text.h"

namespace platform {

namespace {

constexpr const char* kPanelType = "AdvertStandInPanel";
constexpr const char* kCloseOperation = "closeEarly";
constexpr const char* kSecondsVariable = "PERCH_ADVERT_SECONDS";

// Game time passes in float frame steps; this absorbs their rounding at the advert's end.
constexpr double kTimeSlack = 1e-6;

std::string secondsText(double seconds) {
    std::ostringstream out;
    out << seconds;
    return out.str();
}

// An advert longer than this is no advert (and would overflow the countdown's whole seconds).
constexpr double kLongestAdvertSeconds = 3600;

std::optional<double> parseSeconds(const std::string& text) {
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    if (text.empty() || !end || *end != '\0' || !std::isfinite(v) || v < 0 || v > kLongestAdvertSeconds)
        return std::nullopt;
    return v;
}

// The panel's type is the stand-in's own business: it is registered the first time a stand-in
// is made, so scene files and the game's component table need not know of it.
void registerPanelType(ComponentRegistry& registry) {
    if (registry.typeOf<AdvertStandInPanel>()) return;
    registry.add<AdvertStandInPanel>(kPanelType).operation(kCloseOperation, &AdvertStandInPanel::closeEarly);
}

SceneObject& addRect(SceneObject& o, Vec2 anchor, Vec2 offset, Vec2 size) {
    auto& r = o.addComponent<RectPosition>();
    r.anchor = anchor;
    r.anchoredPosition = offset;
    r.size = size;
    return o;
}

}  // namespace

// --- the service ---------------------------------------------------------------------------------


StandInAdvertService::StandInAdvertService(Runtime& runtime) : rt_(runtime) {
    registerPanelType(rt_.registry());
    if (const char* v = std::getenv(kSecondsVariable)) {
        if (auto s = parseSeconds(v))
            seconds_ = *s;
        else
            rt_.log().warn(std::string(kSecondsVariable) + "=\"" + v +
                           "\" is not a number of seconds (0 to 3600); the stand-in advert lasts " +
                           secondsText(kDefaultSeconds) + " s");
    }
}

bool StandInAdvertService::isShowing() const {
    SceneObject* p = rt_.scene().get(panel_);
    return p && !p->isDestroyPending();
}

void StandInAdvertService::close() {
    if (!isShowing()) return;
    if (auto* panel = rt_.scene().get(panel_)->getComponent<AdvertStandInPanel>()) panel->closeEarly();
}

bool StandInAdvertService::showRewardedAdvert(std::function<void()> onCompleted) {
    if (isShowing()) return false;
    Scene& scene = rt_.scene();

    // A new root is last in scene order, so it is drawn over every other part of the interface
    // (which is itself drawn over the world) and hit before anything beneath: its panel blocks
    // the pointer, so every press that would reach the controls or the board under it ends on
    // it. It stretches over the whole screen, whatever its shape, also when the window changes.
    SceneObject& root = addRect(scene.createObject(kAdvertPanelName), {0.5f, 0.5f}, {0, 0}, kReferenceCanvas);
    root.getComponent<RectPosition>()->stretch = true;
    auto& backdrop = root.addComponent<Panel>();
    backdrop.colour = "#101018f8";
    backdrop.corner = 0;
    backdrop.blocksPointer = true;

    SceneObject& label = addRect(scene.createObject(kAdvertTextName, &root), {0.5f, 0.5f}, {0, 40}, {640, 120});
    auto& text = label.addComponent<Text>();
    text.fontSize = 44;
    text.bold = true;
    SceneObject& note = addRect(scene.createObject("AdvertStandInNote", &root), {0.5f, 0.5f}, {0, -50}, {640, 60});
    auto& noteText = note.addComponent<Text>();
    noteText.text = "The reward comes when it has played to its end";
    noteText.fontSize = 26;
    noteText.colour = "#c0c0d0";

    // The close control sits in the top corner, as a real advert's does, far from where the
    // offer's button was: a second tap on the offer lands on the backdrop and closes nothing.
    SceneObject& closer = addRect(scene.createObject(kAdvertCloseName, &root), {1, 1}, {-95, -60}, {150, 70});
    auto& closeLook = closer.addComponent<Panel>();
    closeLook.colour = "#e0e0e0";
    closeLook.corner = 16;
    auto& closeButton = closer.addComponent<Button>();
    closeButton.onPress.push_back({ObjectRef(&root), kCloseOperation});
    SceneObject& closeText = addRect(scene.createObject("Label", &closer), {0.5f, 0.5f}, {0, 0}, {150, 70});
    auto& closeLabel = closeText.addComponent<Text>();
    closeLabel.text = "Close";
    closeLabel.fontSize = 30;
    closeLabel.bold = true;
    closeLabel.colour = "#101018";

    auto& panel = root.addComponent<AdvertStandInPanel>();
    panel.endsAt = scene.clock().time + seconds_;
    panel.label = ObjectRef(&label);
    panel.onCompleted = std::move(onCompleted);
    text.text = AdvertStandInPanel::labelText(seconds_);
    panel_ = root.id();
    return true;
}

// --- the panel -----------------------------------------------------------------------------------

std::string AdvertStandInPanel::labelText(double secondsLeft) {
    long long whole = secondsLeft <= 0 ? 0 : static_cast<long long>(std::ceil(secondsLeft - kTimeSlack));
    return "Advert (stand-in) \xe2\x80\x94 " + std::to_string(whole) + " s";  // an em dash
}

void AdvertStandInPanel::onFrame() {
    if (object().isDestroyPending()) return;
    double left = endsAt - scene().clock().time;
    if (left > kTimeSlack) {
        int whole = static_cast<int>(std::ceil(left - kTimeSlack));
        if (whole != shownSeconds_) {
            shownSeconds_ = whole;
            if (SceneObject* l = label.get())
                if (auto* t = l->getComponent<Text>()) t->text = labelText(left);
        }
        return;
    }
    // Played to its end: the reward runs once, after the placeholder is on its way out, so a
    // reward that asks for another advert may have one.
    std::function<void()> done = std::move(onCompleted);
    onCompleted = nullptr;
    object().destroy();
    if (done) done();
}

void AdvertStandInPanel::closeEarly() {
    onCompleted = nullptr;
    object().destroy();
}

// --- script commands -----------------------------------------------------------------------------

void addAdvertScriptCommands(ScriptCommands& runner, Runtime& runtime) {
    runner.addCommand("advert", [&runtime](const std::vector<std::string>& a, std::string& err) {
        auto* standIn = dynamic_cast<StandInAdvertService*>(&runtime.adverts());
        if (a.size() == 2 && a[0] == "seconds") {
            auto s = parseSeconds(a[1]);
            if (!s) return err = "advert seconds: \"" + a[1] + "\" is not a number of seconds (0 to 3600)", false;
            if (!standIn) return err = "advert seconds: the advert service in use is not the stand-in", false;
            standIn->setSeconds(*s);
            return true;
        }
        if (a.size() == 1 && a[0] == "close") {
            runtime.adverts().close();
            return true;
        }
        err = "expected: advert seconds S | advert close";
        return false;
    });
}

}  // namespace platform
