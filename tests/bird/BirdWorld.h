#pragma once
// The bird fixture in a test runtime: "Theme01" of tests/fixtures/bird holds nine small levels
// (see the comments in the scene file); a level opens by its global level number in continue
// mode, with the default bird and hat selected. Helpers reach the bird, its body, objects by
// path, the level flow's shared fields and how often a sound has played.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bird/BirdMovement.h"
#include "level/GameManager.h"
#include "level/Score.h"
#include "platform/audio/SoundSource.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Scene.h"
#include "platform/store/Preferences.h"
#include "presentation/AudioManager.h"
#include "progress/Keys.h"
#include "support/GameWorld.h"

namespace bird_tests {

struct BirdWorld : testing_support::GameWorld {
    BirdWorld() : GameWorld("bird") {
        prefs().setString(progress::keys::SelectedBird, "Default");
        prefs().setString(progress::keys::SelectedItem, "DefaultItem");
    }

    /// Opens level n (1 … 9) of "Theme01" in continue mode and runs its first frame.
    void startLevel(int n) {
        prefs().setInt(progress::keys::ProgressedLevel, n - 1);
        load("Theme01");
        frames(1);
    }
    platform::Preferences& prefs() { return rt->prefs(); }

    platform::SceneObject& at(const std::string& path) {
        platform::SceneObject* o = runner->find(path);
        if (o == nullptr) ADD_FAILURE() << "no object at " << path;
        return o != nullptr ? *o : scene().createObject("missing " + path);
    }
    bird::BirdMovement& bird() {
        auto* b = scene().findComponent<bird::BirdMovement>();
        if (b == nullptr) ADD_FAILURE() << "no bird in the scene";
        return *b;
    }
    platform::SceneObject& birdObject() { return bird().object(); }
    platform::RigidBody2D& body() { return *birdObject().getComponent<platform::RigidBody2D>(); }
    bool birdDrawn() { return birdObject().getComponent<platform::Sprite>()->enabled; }
    level::GameManager& game() { return *scene().findComponent<level::GameManager>(); }
    level::Score& score() { return *scene().findComponent<level::Score>(); }

    /// How many times the sound table has played the entry `name`.
    int plays(const std::string& name) {
        auto* audio = scene().findComponent<presentation::AudioManager>();
        presentation::Sound* s = audio != nullptr ? audio->entry(name) : nullptr;
        return s != nullptr && s->source != nullptr ? s->source->playCount() : -1;
    }
    /// Every object named `name`, active or not.
    std::vector<platform::SceneObject*> named(const std::string& name) { return scene().allNamed(name); }
    int countActive(const std::string& name) {
        int n = 0;
        for (auto* o : named(name)) n += o->activeInTree() ? 1 : 0;
        return n;
    }
    bool gone(const std::string& path) {
        platform::SceneObject* o = runner->find(path);
        return o == nullptr || o->isDestroyPending();
    }
    /// Frames for `s` seconds of game time (rounded to whole 1/60 s frames).
    void seconds(double s) { frames(int(s * 60 + 0.5)); }
};

}  // namespace bird_tests
