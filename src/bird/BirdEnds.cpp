// How the bird's flight ends: caught by the nest, where it settles with a hop for joy, or dead on
// a deadly piece, in a burst of feathers.
#include <cmath>

#include "bird/BirdMovement.h"
#include "bird/Selection.h"

#include "content/Contract.h"
#include "platform/math/Vec.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/Scene.h"
#include "platform/services/Runtime.h"

namespace bird {

namespace {

constexpr double kPi = 3.14159265358979;
constexpr double kBurstSeconds = 0.75;

double easeOut(double u) {
    u = u < 0 ? 0 : u > 1 ? 1 : u;
    return 1 - (1 - u) * (1 - u);
}

platform::Vec3 lerp(platform::Vec3 a, platform::Vec3 b, float u) { return a + (b - a) * u; }

}  // namespace

void BirdMovement::catchInNest(platform::SceneObject& nest) {
    if (isCaught) return;
    isCaught = true;
    // Its flight ends here: nothing moves it on, and no later contact reaches the level. What
    // falls afterwards (a cut axe, a block) passes it by, as it would an empty nest.
    freezeBirdMovement();
    if (auto* collider = object().getComponent<platform::CircleCollider2D>()) collider->setTrigger(true);
    const platform::Vec3 n = nest.position();
    startSequence(SettleInNest({n.x, n.y + kNestSeatHeight, n.z}));
}

platform::Sequence BirdMovement::SettleInNest(platform::Vec3 seat) {
    const platform::Vec3 from = object().position();
    const platform::Vec3 size = object().localScale();
    const double start = scene().clock().time;
    // By time, not by frame, so the pose is the same at any frame rate.
    for (double t = 0; t < kNestGlideSeconds + kNestHopSeconds; t = scene().clock().time - start) {
        platform::Vec3 at = seat, scale = size;
        if (t < kNestGlideSeconds) {
            at = lerp(from, seat, float(easeOut(t / kNestGlideSeconds)));
        } else {
            // The hop: up and down again, stretched in the air and flapping all the while.
            const double u = (t - kNestGlideSeconds) / kNestHopSeconds;
            at.y += float(kNestHopHeight * 4 * u * (1 - u));
            const float stretch = float(0.12 * std::sin(kPi * u));
            scale = {size.x * (1 - stretch), size.y * (1 + stretch), size.z};
        }
        object().setPosition(at);
        object().setLocalScale(scale);
        co_await platform::nextFrame();
    }
    object().setPosition(seat);
    object().setLocalScale(size);
    isWingBeatingStarted = false;  // wings folded: it rests in its nest
}

void BirdMovement::dieWithFeathers() {
    play(content::sounds::Death);
    startSequence(ShowDeathBurst());
}

platform::Sequence BirdMovement::ShowDeathBurst() {
    const platform::Vec3 centre = object().position();
    const std::string path = content::resources::feathers(birdInUse(runtime(), false));
    std::vector<platform::ObjectRef> feathers;
    for (int k = 0; k < kDeathFeathers; ++k) {
        const platform::ObjectRef f = makeEffect(path, object().parent(), centre.xy());
        if (f) feathers.push_back(f);
    }
    if (feathers.empty()) co_return;
    const double start = scene().clock().time;
    for (double t = 0; t < kBurstSeconds; t = scene().clock().time - start) {
        const float reach = float(kDeathFeatherReach * easeOut(t / kBurstSeconds));
        for (size_t k = 0; k < feathers.size(); ++k) {
            platform::SceneObject* f = feathers[k].get();
            if (f == nullptr) continue;
            // Spread evenly around the bird, each turning its own way as it flies out.
            const double angle = 2 * kPi * double(k) / double(feathers.size()) + 0.4;
            f->setPosition({centre.x + reach * float(std::cos(angle)), centre.y + reach * float(std::sin(angle)), 0});
            f->setRotation(platform::Quat::fromEuler({0, 0, float((k % 2 ? 1 : -1) * 240 * t + 45 * double(k))}));
        }
        co_await platform::nextFrame();
    }
    for (const platform::ObjectRef& ref : feathers)
        if (platform::SceneObject* f = ref.get()) f->destroy();
}

}  // namespace bird
