#pragma once
// Scenes for the physics tests: boxes, bodies and a component that logs the
// contacts and triggers its object receives.
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"

namespace rwtest {

// Logs "<callback> <other object>" and keeps the points of the last enter.
class ContactProbe final : public rw::Component {
    RW_COMPONENT(ContactProbe)

public:
    std::vector<std::string> events;
    std::vector<rw::ContactPoint> lastPoints;

    void OnCollisionEnter(const rw::Collision& c) override {
        events.push_back("enter " + c.gameObject->name());
        lastPoints = c.contacts;
    }
    void OnCollisionExit(const rw::Collision& c) override {
        events.push_back("exit " + c.gameObject->name());
    }
    void OnTriggerEnter(rw::Collider& other) override {
        events.push_back("trigger-enter " + other.gameObject()->name());
    }
    void OnTriggerExit(rw::Collider& other) override {
        events.push_back("trigger-exit " + other.gameObject()->name());
    }
};

inline rw::GameObject* MakeBox(rw::Engine& e, const std::string& name, glm::vec3 pos,
                               glm::vec3 size, const char* layer = "Default",
                               bool trigger = false) {
    rw::GameObject* go = e.CreateObject(name);
    go->SetLayer(rw::Layers::NameToLayer(layer));
    go->transform()->SetPosition(pos);
    auto* box = go->AddComponent<rw::BoxCollider>();
    box->SetSize(size);
    box->isTrigger = trigger;
    go->AddComponent<ContactProbe>();
    return go;
}

// A one-metre dynamic cube.
inline rw::GameObject* MakeBody(rw::Engine& e, const std::string& name, glm::vec3 pos,
                                const char* layer = "KVR-Hero") {
    rw::GameObject* go = MakeBox(e, name, pos, glm::vec3(1.0f), layer);
    go->AddComponent<rw::Rigidbody>();
    return go;
}

inline std::vector<std::string>& EventsOf(rw::GameObject* go) {
    return go->GetComponent<ContactProbe>()->events;
}

// Restores the process-wide layer matrix around a test.
struct LayerMatrixScope {
    LayerMatrixScope() { rw::Physics::ResetLayerCollisions(); }
    ~LayerMatrixScope() { rw::Physics::ResetLayerCollisions(); }
};

}  // namespace rwtest
