/*
 * Plays a short timed show over the end screen once a level is finished, then leaves the panel,
 * stars and labels at their final values. onFrame() watches for the finished level; begin()
 * records the start time, the coin figures and the panel's place; stage() then draws each frame
 * from the time elapsed. finish() is the one way out, reached when the time is up, by skip(), or
 * by reset() when the level is no longer finished. After that, onFrame() turns to counting up the
 * coins an advert has paid.
 */
#include "presentation/EndCelebration.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "bird/BirdMovement.h"
#include "content/Contract.h"
#include "level/GameManager.h"
#include "level/Score.h"
#include "menu/AdManager.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Scene.h"
#include "platform/services/Runtime.h"
#include "platform/store/Preferences.h"
#include "platform/ui/RectPosition.h"
#include "presentation/AudioManager.h"
#include "progress/Keys.h"
#include "progress/Numbering.h"

namespace presentation {

namespace {

// The stage, in seconds from the level's end.
constexpr double kPanelRisesFrom = 0.05, kPanelRisesFor = 0.3;
constexpr float kPanelDrop = 1400;  // reference pixels: below the bottom of any screen
// The stars start at 0.35, 0.55 and 0.75 seconds, so the last has settled at 0.95, within
// kWinSeconds.
constexpr double kFirstStar = 0.35, kStarEvery = 0.2, kStarPops = 0.2;
// A loss is over at 0.35 seconds, just when the count would begin, so its figures go straight to
// their totals in finish().
constexpr double kCountFrom = 0.35, kCountTo = 0.95;
constexpr double kBurstFor = 0.6;
constexpr float kBurstReach = 1.8;  // world units the sparkles fly out
constexpr float kBurstStart = 0.8;  // and where they start, round the nest

// The clamp lets callers pass times before the start or past the end. Half way through, the result
// is already 0.875.
double easeOut(double u) {
    u = std::clamp(u, 0.0, 1.0);
    return 1 - (1 - u) * (1 - u) * (1 - u);
}

void setText(platform::Text* label, const std::string& text) {
    if (label && label->text != text) label->text = text;
}

}  // namespace

// --- the stage as a function of time ---------------------------------------------------------------

int EndCelebration::countedAt(double t, int from, int to) {
    // Counting from 0 to 40, the label shows 20 at 0.65 seconds; outside the counting time it
    // rests at one end.
    const double u = std::clamp((t - kCountFrom) / (kCountTo - kCountFrom), 0.0, 1.0);
    return from + int(std::lround((to - from) * u));
}

float EndCelebration::panelDropAt(double t) {
    return float(kPanelDrop * (1 - easeOut((t - kPanelRisesFrom) / kPanelRisesFor)));
}

// Reaches 1.3 after 0.1 seconds, is back to 1.15 at 0.15 and rests at 1 from 0.2.
float EndCelebration::starScaleAt(double t) {
    if (t < 0) return 0;
    const double u = t / kStarPops;
    if (u >= 1) return 1;
    // Grows past its size, then settles: a pop.
    return float(u < 0.5 ? 1.3 * easeOut(u / 0.5) : 1.3 - 0.3 * ((u - 0.5) / 0.5));
}

double EndCelebration::starStartsAt(int i) { return kFirstStar + kStarEvery * i; }

// --- every frame -------------------------------------------------------------------------------------

void EndCelebration::onFrame() {
    auto* game = scene().findComponent<level::GameManager>();
    auto* score = scene().findComponent<level::Score>();
    const bool finished = game && score && game->isLevelFinished;
    if (!finished) {
        if (playing_ || staged_) reset();
        begun_ = false;
        return;
    }
    // begun_ stays set after the show is over, so it plays once per level end; only an unfinished
    // level clears it.
    if (!begun_) {
        begun_ = true;
        begin(score->starCount > 0);
    }
    setText(title.get(), titleFor(score->starCount));
    if (!playing_) {
        stageAdvertCoins();
        return;
    }
    const double t = scene().clock().time - startedAt_;
    if (t >= (won_ ? kWinSeconds : kLossSeconds))
        finish();
    else
        stage(t);
}

// Returns a reference, so an empty list needs the static string, which outlives the call.
const std::string& EndCelebration::titleFor(int stars) const {
    static const std::string none;
    if (titles.empty()) return none;
    return titles[size_t(std::clamp(stars, 0, int(titles.size()) - 1))];
}

void EndCelebration::skip() {
    if (playing_) finish();
}

void EndCelebration::begin(bool won) {
    won_ = won;
    playing_ = true;
    staged_ = true;
    startedAt_ = scene().clock().time;
    soundsPlayed_ = 0;
    advertCountFrom_ = -1;
    // The level result has paid this frame already: the balance counts up to what it holds now.
    auto* score = scene().findComponent<level::Score>();
    coinsTo_ = score ? score->coinCount : 0;
    coinsFrom_ = 0;
    bankTo_ = runtime().prefs().getInt(progress::keys::OwnedCoins);
    // With 120 in the store and 30 earned, the balance counts from 90 to 120.
    bankFrom_ = bankTo_ - coinsTo_;
    // Read before stage(0) moves the panel: every later position is worked out from this place,
    // and finish() restores it.
    if (platform::SceneObject* panel = endScreen.get())
        if (auto* rect = panel->getComponent<platform::RectPosition>()) panelPlace_ = rect->anchoredPosition;
    if (platform::SceneObject* catcher = skipCatcher.get()) catcher->setActive(true);
    if (won_) placeBurst();
    stage(0);
}

void EndCelebration::stage(double t) {
    if (platform::SceneObject* panel = endScreen.get())
        if (auto* rect = panel->getComponent<platform::RectPosition>())
            rect->anchoredPosition = {panelPlace_.x, panelPlace_.y - panelDropAt(t)};
    if (won_) {
        auto* score = scene().findComponent<level::Score>();
        const int earned = score ? score->starCount : 0;
        for (int i = 0; i < 3; ++i) {
            setStarScale(i, starScaleAt(t - starStartsAt(i)));
            // soundsPlayed_ lets each note sound once and in order. If one slow frame passes two
            // start times, the loop plays both, since the count rises within it.
            if (i < earned && soundsPlayed_ == i && t >= starStartsAt(i)) {
                ++soundsPlayed_;
                auto* sounds = scene().findComponent<AudioManager>();
                if (sounds && size_t(i) < starSounds.size()) sounds->Play(starSounds[size_t(i)]);
            }
        }
        stageBurst(t);
    }
    setText(levelCoins.get(), progress::toText(countedAt(t, coinsFrom_, coinsTo_)));
    setText(ownedCoins.get(), progress::toText(countedAt(t, bankFrom_, bankTo_)));
}

// Writes the end values outright, because the last staged frame falls somewhere short of the end
// and skip() can come at any point.
void EndCelebration::finish() {
    playing_ = false;
    if (platform::SceneObject* panel = endScreen.get())
        if (auto* rect = panel->getComponent<platform::RectPosition>()) rect->anchoredPosition = panelPlace_;
    for (int i = 0; i < 3; ++i) setStarScale(i, 1);
    if (platform::SceneObject* catcher = skipCatcher.get()) catcher->setActive(false);
    if (platform::SceneObject* b = burst.get()) b->setActive(false);
    // The figures the level result shows, at once (it sets them again every frame from now on).
    setText(levelCoins.get(), progress::toText(coinsTo_));
    setText(ownedCoins.get(), progress::toText(bankTo_));
    staged_ = false;
}

void EndCelebration::reset() {
    if (playing_ || staged_) finish();
}

// --- the parts -------------------------------------------------------------------------------------

void EndCelebration::stageAdvertCoins() {
    auto* adverts = scene().findComponent<menu::AdManager>();
    // Stays above zero once the advert has paid, so the labels are written every frame, over those
    // of the level result, even after the count has reached its end.
    const int paid = adverts && adverts->isAdWatched ? adverts->coinsFromAdvert : 0;
    if (paid <= 0) {
        advertCountFrom_ = -1;
        return;
    }
    const double now = scene().clock().time;
    // Only the first frame that sees the payment sets the start.
    if (advertCountFrom_ < 0) advertCountFrom_ = now;
    // The celebration's own count, begun now: the level's figure rises to all the level has paid,
    // the balance from what it held at the level's end to what the store holds now.
    const double t = kCountFrom + (now - advertCountFrom_);
    const int bank = runtime().prefs().getInt(progress::keys::OwnedCoins);
    setText(levelCoins.get(), progress::toText(countedAt(t, coinsTo_, coinsTo_ + paid)));
    // The lower of the two is the start, so a store that now holds less than at the level's end
    // shows its balance without counting down.
    setText(ownedCoins.get(), progress::toText(countedAt(t, std::min(bankTo_, bank), bank)));
}

void EndCelebration::setStarScale(int i, float scale) {
    platform::SceneObject* row = stars.get();
    platform::SceneObject* star = row ? row->child(size_t(i)) : nullptr;
    if (!star) return;
    const platform::Vec3 now = star->localScale();
    if (now.x != scale || now.y != scale) star->setLocalScale({scale, scale, 1});
}

void EndCelebration::placeBurst() {
    platform::SceneObject* b = burst.get();
    if (!b) return;
    auto goals = scene().findAllByTag(content::tags::End);
    // Without a goal the burst is not switched on here, and stageBurst() skips an inactive one.
    if (goals.empty()) return;
    // Round the bird, which the nest has caught and seated.
    const platform::Vec3 nest = goals.front()->position();
    b->setPosition({nest.x, nest.y + bird::BirdMovement::kNestSeatHeight, nest.z});
    b->setActive(true);
}

void EndCelebration::stageBurst(double t) {
    platform::SceneObject* b = burst.get();
    if (!b || !b->activeSelf()) return;
    if (t >= kBurstFor) {
        b->setActive(false);
        return;
    }
    const double u = t / kBurstFor;
    const size_t n = b->childCount();
    // From a ring round the bird resting in the nest (not over it) outward.
    const float reach = float(kBurstStart + (kBurstReach - kBurstStart) * easeOut(u));
    // Sparkles shrink from full size to 0.4.
    const float size = float(1 - 0.6 * u);
    char tint[16];
    // The last two hex digits are the opacity, which falls slowly at first: half way through it is
    // 191, written bf.
    std::snprintf(tint, sizeof tint, "#ffffff%02x", int(std::lround(255 * (1 - u * u))));
    for (size_t i = 0; i < n; ++i) {
        platform::SceneObject* spark = b->child(i);
        if (!spark) continue;
        // Spreads the children evenly round the circle, with the whole ring turned by 0.3 radians.
        const double angle = 2 * 3.14159265358979 * double(i) / double(n) + 0.3;
        // Every second sparkle flies at three quarters of the distance, which makes two rings.
        const float r = reach * (i % 2 ? 0.75f : 1.0f);
        spark->setLocalPosition({float(std::cos(angle)) * r, float(std::sin(angle)) * r, 0});
        spark->setLocalScale({size, size, 1});
        if (auto* sprite = spark->getComponent<platform::Sprite>()) sprite->colour = tint;
    }
}

}  // namespace presentation
