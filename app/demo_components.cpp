/*
 * Gives the demo scene a platform that moves in fixed physics steps and a counter of collision
 * events. Both reflect their fields under fixed names, which content must match.
 */
#include "app/demo_components.h"

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/collision.h"

namespace rw {

void DemoMover::FixedUpdate() {
    Transform* t = transform();
    const glm::vec3 to = target - t->position();
    const float dist = glm::length(to);
    const float step = speed * Time::deltaTime();
    // At speed 2 and a 0.02 s step it moves 0.04. With 0.03 left it lands exactly on the target,
    // so it neither overshoots nor divides by a zero distance.
    t->SetPosition(dist <= step ? target : t->position() + to * (step / dist));
}

void DemoMover::Reflect(Reflector& r) {
    r.Field("target", target);
    r.Field("speed", speed);
}

void DemoContactLog::OnCollisionEnter(const Collision& c) {
    ++enters;
    if (!c.contacts.empty()) lastContact = c.contacts.front().point;
}

void DemoContactLog::OnCollisionExit(const Collision&) { ++exits; }

void DemoContactLog::Reflect(Reflector& r) {
    r.Field("enters", enters);
    r.Field("exits", exits);
    r.Field("lastContact", lastContact);
}

void RegisterDemoComponents() {
    ComponentRegistry::Register<DemoMover>();
    ComponentRegistry::Register<DemoContactLog>();
}

}  // namespace rw
