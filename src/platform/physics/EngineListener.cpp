// The engine's callbacks, turned into notes for the contact tracker. Contacts begin and end
// during a step and also outside it (destroying, disabling or retyping a body ends its contacts
// at once); either way they are only noted here and reported after the next step.
#include <box2d/box2d.h>

#include "platform/physics/WorldImpl.h"

namespace platform::physics {

class EngineListener final : public b2ContactListener, public b2DestructionListener {
public:
    explicit EngineListener(WorldImpl& impl) : impl_(impl) {}

    void BeginContact(b2Contact* contact) override { note(contact, true); }
    void EndContact(b2Contact* contact) override { note(contact, false); }

    void SayGoodbye(b2Joint* joint) override { impl_.jointGone(JointId{uint32_t(joint->GetUserData().pointer)}); }
    // Colliders are retired by the world itself around each body destroy.
    void SayGoodbye(b2Fixture*) override {}

private:
    void note(b2Contact* contact, bool touching) {
        ColliderId a{uint32_t(contact->GetFixtureA()->GetUserData().pointer)};
        ColliderId b{uint32_t(contact->GetFixtureB()->GetUserData().pointer)};
        impl_.tracker.solverTouch(a, b, touching);
    }

    WorldImpl& impl_;
};

void installEngineListener(WorldImpl& impl) {
    impl.listener = {new EngineListener(impl), [](EngineListener* l) { delete l; }};
    impl.world->SetContactListener(impl.listener.get());
    impl.world->SetDestructionListener(impl.listener.get());
}

}  // namespace platform::physics
