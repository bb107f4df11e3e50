#pragma once
// The board fixture in a test runtime: an empty board ("Pieces": camera, sound table, break
// effects) on a 1024 x 1024 screen whose camera shows 16 x 16 world units, so that one world
// unit is exactly 64 pixels and half units convert without rounding. Pieces are built in code;
// pointer and touch helpers take world points.
#include <gtest/gtest.h>

#include <string>

#include "board/StickMovement.h"
#include "platform/audio/SoundSource.h"
#include "platform/services/Runtime.h"
#include "platform/input/Camera.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/Scene.h"
#include "presentation/AudioManager.h"
#include "support/GameWorld.h"

namespace board_tests {

using platform::Vec2;
using platform::Vec3;
using Kind = platform::InputEvent::Kind;

inline void expectAt(const platform::SceneObject& o, Vec3 want, const std::string& where = "") {
    Vec3 p = o.position();
    EXPECT_FLOAT_EQ(p.x, want.x) << o.name() << " x " << where;
    EXPECT_FLOAT_EQ(p.y, want.y) << o.name() << " y " << where;
    EXPECT_FLOAT_EQ(p.z, want.z) << o.name() << " z " << where;
}

struct BoardWorld : testing_support::GameWorld {
    BoardWorld() : GameWorld("board") {
        rt->setScreenSize({1024, 1024});
        load("Pieces");
        frames(1);
    }

    platform::Input& input() { return *platform::Input::of(*rt); }
    static Vec2 screenOf(Vec2 world) { return platform::Camera::main()->worldToScreenPoint(world).xy(); }

    /// One input event at a world point, then two frames (so that a physics step follows).
    void send(Kind kind, Vec2 world) {
        input().push({kind, screenOf(world), 0});
        frames(2);
    }
    void pointerDown(Vec2 w) { send(Kind::PointerDown, w); }
    void pointerMove(Vec2 w) { send(Kind::PointerMove, w); }
    void pointerUp(Vec2 w) { send(Kind::PointerUp, w); }
    /// Press at `from`, move to `to` in `steps` moves, release there.
    void drag(Vec2 from, Vec2 to, int steps = 4) {
        pointerDown(from);
        for (int i = 1; i <= steps; ++i) pointerMove(from + (to - from) * (float(i) / float(steps)));
        pointerUp(to);
    }

    /// A piece with a box collider (a trigger unless `solid`), no rigid body: static.
    platform::SceneObject& piece(const std::string& name, const std::string& tag, Vec2 at, Vec2 size = {1, 1},
                                 bool solid = false, platform::SceneObject* parent = nullptr) {
        platform::SceneObject& o = scene().createObject(name, parent);
        o.setTag(tag);
        o.setPosition(at);
        auto& box = o.addComponent<platform::BoxCollider2D>();
        box.size = size;
        box.isTrigger = !solid;
        return o;
    }
    /// A draggable stick, 2 x 0.5, with a box collider (a polygon one for "Bump" names).
    platform::SceneObject& stick(const std::string& name, Vec3 at) {
        platform::SceneObject& o = scene().createObject(name);
        o.setTag("Stick");
        o.setPosition(at);
        if (name.rfind("Bump", 0) == 0) {
            o.addComponent<platform::PolygonCollider2D>().points = {{-1, -0.25f}, {1, -0.25f}, {1, 0.25f}, {-1, 0.25f}};
        } else {
            o.addComponent<platform::BoxCollider2D>().size = {2, 0.5f};
        }
        o.addComponent<board::StickMovement>();
        return o;
    }
    static board::StickMovement& mover(platform::SceneObject& o) { return *o.getComponent<board::StickMovement>(); }

    /// How many times the sound table has played `sound`.
    int plays(const std::string& sound) {
        auto* table = scene().findComponent<presentation::AudioManager>();
        presentation::Sound* s = table ? table->entry(sound) : nullptr;
        return s && s->source ? s->source->playCount() : -1;
    }
};

}  // namespace board_tests
