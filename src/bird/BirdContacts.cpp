// The bird meeting the board: the magnet pull, trigger and collision rules, the wormhole gate,
// coloured switches and the three effect sequences (candy sparkle, dizziness, feathers).
#include "bird/BirdMovement.h"
#include "bird/Selection.h"

#include "board/BreakAnims.h"
#include "content/Contract.h"
#include "level/GameManager.h"
#include "level/LevelEnd.h"
#include "level/Score.h"
#include "platform/services/Runtime.h"
#include "platform/math/Numbers.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Scene.h"
#include "platform/services/Device.h"
#include "platform/store/Preferences.h"
#include "presentation/AudioManager.h"
#include "progress/Keys.h"

namespace bird {

namespace tags = content::tags;
namespace resources = content::resources;
namespace sounds = content::sounds;
using platform::ObjectRef;
using platform::SceneObject;
using platform::Vec2;

// --- lookups ------------------------------------------------------------------------------------

level::GameManager* BirdMovement::gameManager() const { return scene().findComponent<level::GameManager>(); }
// Searches the scene anew on each call and gives null when there is no such component, so callers
// here test the result before using it.
level::Score* BirdMovement::score() const { return scene().findComponent<level::Score>(); }

// Without an AudioManager in the scene the sound is skipped and the caller carries on.
void BirdMovement::play(std::string_view sound) {
    if (auto* audio = scene().findComponent<presentation::AudioManager>()) audio->Play(sound);
}

// Takes one snapshot of the tagged objects on the first call. Positions in the list then stay
// fixed, which the wormhole and coloured switch rules rely on because they address objects by
// index. Objects tagged later are not picked up.
void BirdMovement::fill(TagCache& cache, std::string_view tag) {
    if (cache.filled) return;
    cache.filled = true;  // an empty answer stays empty: it is not searched again
    for (SceneObject* o : scene().findAllByTag(tag)) cache.objects.emplace_back(o);
}

// --- magnet -------------------------------------------------------------------------------------

void BirdMovement::getCandiesWithMagnet() {
    // Runs before the magnet test, so the candy list dates from the first call, not from the
    // moment the magnet is collected.
    fill(candies, tags::Candy);
    if (!isMagnetCollected) return;
    const Vec2 bird = object().position().xy();
    // Scaled by frame time, so the pull has the same speed at any frame rate.
    const float step = runtime().clock().delta() * kMagnetSpeed;
    // Collected (inactive) candies move too, unseen; destroyed ones are gone from the handles.
    for (const ObjectRef& ref : candies.objects) {
        SceneObject* candy = ref.get();
        if (candy == nullptr) continue;
        const Vec2 at = candy->position().xy();
        // Reach is measured afresh on each call: a candy starts to move once the bird comes near
        // and stops if the bird gets out of range.
        if (platform::distance(bird, at) <= kMagnetReach) candy->setPosition(platform::moveTowards(at, bird, step));
    }
}

// --- triggers -----------------------------------------------------------------------------------

void BirdMovement::onTriggerBegin(SceneObject& other) {
    const std::string& tag = other.tag();
    if (tag == tags::Candy) {
        collectCandy(other);
    } else if (tag == tags::End) {
        reachGoal();
    } else if (tag == tags::Rope) {
        other.destroy();
    } else if (tag == tags::TNTKey) {
        play(sounds::TNTExplosion);
        isTNTActivated = true;
        other.destroy();
    } else if (tag == tags::Magnet) {
        isMagnetCollected = true;
        other.destroy();
    } else if (tag == tags::WormHole) {
        enterWormHole(other);
    } else if (tag == tags::RedColoredBtn) {
        pressColouredSwitch(other, tags::RedUnbreakable, redColoredUnbrs, redUnbreakableCount);
    } else if (tag == tags::BlueColoredBtn) {
        pressColouredSwitch(other, tags::BlueUnbreakable, blueColoredUnbrs, blueUnbreakableCount);
    } else if (tag == tags::GreenColoredBtn) {
        pressColouredSwitch(other, tags::GreenUnbreakable, greenColoredUnbrs, greenUnbreakableCount);
    }
}

void BirdMovement::onTriggerEnd(SceneObject& other) {
    if (other.compareTag(tags::WormHole)) leaveWormHole(other);
}

void BirdMovement::collectCandy(SceneObject& candy) {
    const level::GameManager* game = gameManager();
    // Once the level is decided a touched candy is left as it is: no sound, no star, and it stays
    // active.
    if (game != nullptr && game->isLevelFinished) return;
    play(sounds::CandyWhistle);
    // The sequence gets a handle rather than a reference, so it can find out for itself whether
    // the candy still exists.
    startSequence(ShowCandyAnimation(ObjectRef(&candy)));
    if (level::Score* result = score()) result->starCount += 1;
    candy.setActive(false);
}

void BirdMovement::reachGoal() {
    platform::Runtime& rt = runtime();
    // A stored 0 means vibration is on; any other value turns it off.
    if (rt.prefs().getInt(progress::keys::VibrationEffectsStatusCount) == 0) rt.device().vibrate();
    if (level::GameManager* game = gameManager()) {
        game->recordLevelEnd(level::ends::Nest);
        // From here on collectCandy counts nothing more and loseLevel leaves the stars alone.
        game->isLevelFinished = true;
    }
    const level::Score* result = score();
    if (result != nullptr && result->starCount == 3) play(sounds::RewardVoice);
}

// Moves the bird between the first two holes of the cached list. wormHoleCount remembers the hole
// entered: 0 for the first, 1 for the second. leaveWormHole uses it to work out the exit.
void BirdMovement::enterWormHole(SceneObject& hole) {
    fill(wormHoles, tags::WormHole);
    if (!canTeleport) return;
    SceneObject* a = wormHoles.objects.size() > 0 ? wormHoles.objects[0].get() : nullptr;
    SceneObject* b = wormHoles.objects.size() > 1 ? wormHoles.objects[1].get() : nullptr;
    // A teleport needs both ends; the velocity is kept, so the bird leaves as it came in.
    if (a == &hole && b != nullptr) {
        object().setPosition(b->position());
        wormHoleCount = 0;
    } else if (b == &hole && a != nullptr) {
        object().setPosition(a->position());
        wormHoleCount = 1;
    }
    // Closed at once, because the bird now lies inside the other hole, whose own trigger would
    // otherwise send it straight back.
    canTeleport = false;
}

// Entering hole 0 sets wormHoleCount to 0, so hole 1 is expected here. The end event of hole 0,
// which the bird was just moved out of, keeps the gate shut; leaving hole 1 opens it.
void BirdMovement::leaveWormHole(SceneObject& hole) {
    fill(wormHoles, tags::WormHole);
    // The gate opens again only on leaving the hole the last teleport came out of.
    const size_t expected = wormHoleCount != 0 ? 0 : 1;
    // The size test comes first, so a level with a single hole never reads past the list.
    canTeleport = expected < wormHoles.objects.size() && wormHoles.objects[expected].get() == &hole;
}

// One rule serves three colours; the caller passes the cache and counter of its own colour, and
// both are updated in place.
void BirdMovement::pressColouredSwitch(SceneObject& button, std::string_view blockTag, TagCache& blocks, int& removed) {
    // Before the wings start beating a touched switch does nothing and stays in the level.
    if (!isWingBeatingStarted) return;
    fill(blocks, blockTag);
    // The n-th switch of a colour removes the n-th block of that colour; a switch beyond the
    // last block removes none.
    if (removed >= 0 && size_t(removed) < blocks.objects.size()) {
        // A block that is already gone still uses up this press; the next block is not taken in
        // its place.
        if (SceneObject* block = blocks.objects[size_t(removed)].get()) block->destroy();
    }
    // Counts presses, not blocks destroyed. With two blocks, presses one and two take indexes 0
    // and 1; a third finds 2 < 2 false, removes nothing and still uses up its switch.
    removed += 1;
    button.destroy();
}

// --- collisions ---------------------------------------------------------------------------------

void BirdMovement::onCollisionBegin(SceneObject& other) {
    const std::string& tag = other.tag();
    if (tag == tags::Stick || tag == tags::StableStick) {
        play(sounds::StickVoice);
        startHitEffects();
    } else if (tag == tags::Breakable) {
        startHitEffects();
        // A breakable block costs the bird nothing but the dizziness and feathers: the level goes
        // on.
        breakBlock(other);
    } else if (tag == tags::Unbreakable || tag == tags::RedUnbreakable || tag == tags::BlueUnbreakable ||
               tag == tags::GreenUnbreakable) {
        play(sounds::StickVoice);
        startHitEffects();
        loseLevel(false);
    } else if (tag == tags::TNT) {
        play(sounds::TNTExplosion);
        loseLevel(true);
    }

    // Called for every collision; recordDeath filters by tag itself. Its list has to match the
    // branches above that call loseLevel, so a new deadly tag belongs in both places.
    recordDeath(other);
}

void BirdMovement::startHitEffects() {
    startSequence("ShowGiddyAnimation");
    startSequence("ShowFeatherAnimation");
}

void BirdMovement::breakBlock(SceneObject& block) {
    board::BreakAnims* effects = scene().findComponent<board::BreakAnims>();
    // The tag only says that the block breaks; its name prefix picks the material. A name with
    // neither prefix vanishes without sound or animation.
    if (content::beginsWith(block.name(), content::prefixes::Ice)) {
        play(sounds::IceBreak);
        if (effects != nullptr) effects->showIceAnim(block);
    } else if (content::beginsWith(block.name(), content::prefixes::Breakable)) {
        play(sounds::WoodBreak);
        if (effects != nullptr) effects->showWoodAnim(block);
    }
    // Deactivated rather than destroyed, so the caller can still read the block's tag afterwards.
    block.setActive(false);
}

void BirdMovement::recordDeath(const SceneObject& killer) {
    const std::string& tag = killer.tag();
    const bool deadly = tag == tags::Unbreakable || tag == tags::RedUnbreakable || tag == tags::BlueUnbreakable ||
                        tag == tags::GreenUnbreakable || tag == tags::TNT;
    if (!deadly) return;
    if (level::GameManager* game = gameManager()) game->recordLevelEnd(level::ends::Died, killer.name());
}

// Stars are wiped only while the level is undecided: two stars drop to 0 on a deadly hit in
// flight, but stay at 2 if the goal was reached first.
void BirdMovement::loseLevel(bool hitTNT) {
    if (level::GameManager* game = gameManager()) {
        // A level already decided keeps its result: the goal's stars have been paid and recorded,
        // and a retry must find the level as it ended.
        if (!game->isLevelFinished) {
            if (level::Score* result = score()) result->starCount = 0;
        }
        // Set after the star test above; set earlier, it would make that test fail and the stars
        // would survive a loss.
        game->isLevelFinished = true;
    } else if (level::Score* result = score()) {
        result->starCount = 0;
    }
    freezeBirdMovement();
    if (auto* sprite = object().getComponent<platform::Sprite>()) sprite->enabled = false;
    // The bird passes through what it hit from now on; on TNT the collider stays solid.
    if (!hitTNT) {
        if (auto* collider = object().getComponent<platform::CircleCollider2D>()) collider->setTrigger(true);
    }
}

// --- effects ------------------------------------------------------------------------------------

ObjectRef BirdMovement::makeEffect(const std::string& templatePath, SceneObject* parent, Vec2 at) {
    SceneObject* effect = runtime().instantiate(templatePath);
    // The empty handle tells the calling sequence to end at once, without waiting.
    if (effect == nullptr) return {};
    if (parent != nullptr) effect->setParent(parent, true);
    // Placed after parenting, so the position asked for is the one that holds, with depth 0.
    effect->setPosition({at.x, at.y, 0});
    return ObjectRef(effect);
}

platform::Sequence BirdMovement::ShowCandyAnimation(ObjectRef candy) {
    const SceneObject* picked = candy.get();
    if (picked == nullptr) co_return;
    // Hung on the bird's parent, so the sparkle stays where the candy was while the bird flies on.
    const ObjectRef effect =
        makeEffect(std::string(resources::CandyAnimation), object().parent(), picked->position().xy());
    if (!effect) co_return;
    co_await platform::wait(kCandyEffectSeconds);
    // Looked up again after the wait, since the effect may have been destroyed in the meantime.
    if (SceneObject* e = effect.get()) e->setActive(false);
}

platform::Sequence BirdMovement::ShowGiddyAnimation() {
    const Vec2 bird = object().position().xy();
    // Attached to the bird, so it follows the bird.
    const ObjectRef effect =
        makeEffect(std::string(resources::GiddyAnimation), &object(), {bird.x, bird.y + kGiddyHeight});
    if (!effect) co_return;
    co_await platform::wait(kGiddyEffectSeconds);
    if (SceneObject* e = effect.get()) e->setActive(false);
}

platform::Sequence BirdMovement::ShowFeatherAnimation() {
    const Vec2 bird = object().position().xy();
    // The feathers match the bird currently in use.
    const std::string path = resources::feathers(birdInUse(runtime(), false));
    const ObjectRef effect = makeEffect(path, object().parent(), {bird.x, bird.y + kFeatherHeight});
    if (!effect) co_return;
    co_await platform::wait(kFeatherEffectSeconds);
    // Destroyed here, whereas the sparkle and dizziness effects are only switched off.
    if (SceneObject* e = effect.get()) e->destroy();
}

}  // namespace bird
