#include "menu/TitleBird.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "bird/BirdManager.h"
#include "bird/Selection.h"
#include "content/Contract.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/Runtime.h"
#include "platform/store/Preferences.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectPosition.h"
#include "progress/Keys.h"

namespace menu {

using platform::Json;
using platform::SceneObject;
using platform::Vec2;

namespace {

constexpr float kPi = 3.14159265f;

// One picture of a template: where its centre lies from the figure's origin and its size, in
// picture pixels (y up), and its draw order.
struct Part {
    std::string name;
    Json picture;
    float cx, cy, w, h;
    int order;
};

Vec2 pictureSize(const Json& pic) {
    if (pic.value("shape", "") == "circle") {
        const float d = pic.value("radius", 30.0f) * 2;
        return {d, d};
    }
    if (pic.contains("size") && pic["size"].is_array() && pic["size"].size() == 2)
        return {pic["size"][0].get<float>(), pic["size"][1].get<float>()};
    if (pic.contains("rect") && pic["rect"].is_array() && pic["rect"].size() == 4)
        return {pic["rect"][2].get<float>(), pic["rect"][3].get<float>()};
    if (pic.contains("points") && pic["points"].is_array() && !pic["points"].empty()) {
        float lo[2] = {1e9f, 1e9f}, hi[2] = {-1e9f, -1e9f};
        for (const Json& p : pic["points"])
            for (int i = 0; i < 2; ++i) lo[i] = std::min(lo[i], p[i].get<float>()), hi[i] = std::max(hi[i], p[i].get<float>());
        return {hi[0] - lo[0], hi[1] - lo[1]};
    }
    return {60, 60};
}

/// The sprites of a template object and of its parts, placed from (x, y) in picture pixels.
void collect(const Json& o, Vec2 at, std::vector<Part>& out, int depth) {
    if (o.contains("position") && o["position"].is_array() && o["position"].size() >= 2)
        at = at + Vec2{o["position"][0].get<float>(), o["position"][1].get<float>()} * 100;
    if (o.contains("components") && o["components"].is_array())
        for (const Json& c : o["components"]) {
            if (c.value("type", "") != "Sprite" || !c.contains("picture") || !c["picture"].is_object()) continue;
            const Json& pic = c["picture"];
            const Vec2 size = pictureSize(pic);
            // The pivot is the point of the picture at the object's origin (its centre unless given).
            Vec2 centre = at;
            if (pic.contains("pivot") && pic["pivot"].is_array() && pic["pivot"].size() == 2)
                centre = centre + Vec2{(0.5f - pic["pivot"][0].get<float>()) * size.x, (0.5f - pic["pivot"][1].get<float>()) * size.y};
            out.push_back({o.value("name", ""), pic, centre.x, centre.y, size.x, size.y, c.value("drawOrder", 0)});
        }
    if (depth < 4 && o.contains("children") && o["children"].is_array())
        for (const Json& k : o["children"]) collect(k, at, out, depth + 1);
}

/// The parts of the template at `path` with its origin at `at`; none when it cannot be read.
void collectTemplate(platform::Runtime& rt, const std::string& path, Vec2 at, std::vector<Part>& out) {
    std::string error;
    const Json* doc = rt.templateDocument(path, error);
    if (doc == nullptr || !doc->contains("object")) return;
    Json root = (*doc)["object"];
    root.erase("position");
    collect(root, at, out, 0);
}

SceneObject& uiObject(platform::Scene& scene, const std::string& name, SceneObject* parent, Vec2 at, Vec2 size) {
    SceneObject& o = scene.createObject(name, parent);
    auto& rect = o.addComponent<platform::RectPosition>();
    rect.anchoredPosition = at;
    rect.size = size;
    return o;
}

bool begins(const std::string& s, std::string_view prefix) { return s.rfind(prefix, 0) == 0; }

}  // namespace

void TitleBird::onFrame() {
    platform::Preferences& prefs = runtime().prefs();
    const std::string& storedBird = prefs.getString(progress::keys::SelectedBird);
    const std::string& storedHat = prefs.getString(progress::keys::SelectedItem);
    // The stored names are compared first: the templates are looked up only when they change.
    if (!figure_ || storedBird != bird_ || storedHat != hat_) {
        bird_ = storedBird;
        hat_ = storedHat;
        build();
    }
    SceneObject* figure = figure_.get();
    if (figure == nullptr) return;
    for (const platform::ObjectRef& cover : restWhile)
        if (const SceneObject* o = cover.get(); o != nullptr && o->activeInTree()) return;
    time_ += runtime().clock().delta();
    const int bob = int(std::lround(kBobHeight * std::sin(2 * kPi * time_ / kBobSeconds)));
    if (bob != bob_) {
        bob_ = bob;
        if (auto* rect = figure->getComponent<platform::RectPosition>()) rect->anchoredPosition = Vec2{0, float(bob)};
    }
    setEyesClosed(std::fmod(time_, kBlinkEvery) > kBlinkEvery - kBlinkSeconds);
}

void TitleBird::build() {
    if (SceneObject* old = figure_.get()) old->destroy();
    platform::Runtime& rt = runtime();
    const std::string bird = bird::birdInUse(rt, false);
    const std::string hat = bird::hatInUse(rt, false);
    std::vector<Part> parts;
    collectTemplate(rt, content::resources::bird(bird), {}, parts);
    const size_t birdParts = parts.size();
    collectTemplate(rt, content::resources::item(hat), bird::BirdManager::hatOffset(bird, hat) * 100, parts);
    // Drawn as in play: lower draw orders first, the hat over the bird.
    std::stable_sort(parts.begin(), parts.begin() + long(birdParts), [](const Part& a, const Part& b) { return a.order < b.order; });

    const auto* box = object().getComponent<platform::RectPosition>();
    const Vec2 room = box != nullptr ? box->size.get() : Vec2{200, 200};
    SceneObject& figure = uiObject(scene(), "Figure", &object(), {0, float(bob_)}, room);
    figure_ = &figure;
    closed_ = false;
    if (parts.empty()) return;
    float lo[2] = {1e9f, 1e9f}, hi[2] = {-1e9f, -1e9f};
    for (const Part& p : parts) {
        lo[0] = std::min(lo[0], p.cx - p.w / 2), hi[0] = std::max(hi[0], p.cx + p.w / 2);
        lo[1] = std::min(lo[1], p.cy - p.h / 2), hi[1] = std::max(hi[1], p.cy + p.h / 2);
    }
    // The whole figure centred in the rectangle, shrunk (never grown past kScale) to fit.
    const float k = std::min({kScale, room.x / std::max(1.0f, hi[0] - lo[0]), room.y / std::max(1.0f, hi[1] - lo[1])});
    const Vec2 mid{(lo[0] + hi[0]) / 2, (lo[1] + hi[1]) / 2};
    for (const Part& p : parts) {
        SceneObject& o = uiObject(scene(), p.name, &figure, Vec2{p.cx - mid.x, p.cy - mid.y} * k, Vec2{p.w, p.h} * k);
        o.addComponent<platform::Image>().picture = p.picture;
    }
}

void TitleBird::setEyesClosed(bool closed) {
    SceneObject* figure = figure_.get();
    if (closed == closed_ || figure == nullptr) return;
    closed_ = closed;
    // A closed eye: the white squashed to a lid's line, the pupil and its shine hidden.
    for (size_t i = 0; i < figure->childCount(); ++i) {
        SceneObject* part = figure->child(i);
        if (part == nullptr) continue;
        if (begins(part->name(), "EyeWhite")) part->setLocalScale({1, closed ? 0.2f : 1.0f, 1});
        else if (begins(part->name(), "Pupil") || begins(part->name(), "Shine")) part->setActive(!closed);
    }
}

}  // namespace menu
