/*
 * Keeps an object's active state, layer, root membership and component list in step with the
 * engine, and passes messages and physics events on to its components. An object's effective state
 * is its own flag combined with its parent's, stored in activeInHierarchy_ and pushed down the
 * tree whenever either changes. Templates go through the same bookkeeping but never notify the
 * engine.
 */
#include "engine/core/game_object.h"

#include "engine/core/child_snapshot.h"
#include "engine/core/engine.h"

namespace rw {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer >= Layers::kCount || layer == layer_) return;
    layer_ = layer;
    if (!isTemplate_) Engine::Current().NotifyObjectChanged(*this);
}

Component* GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    // The key must be set before the As<Transform> test below, which may compare keys instead of
    // casting.
    raw->typeKey_ = raw->TypeKey();
    ObjectRegistry::Add(raw);
    if (auto* t = As<Transform>(raw)) transform_ = t;
    components_.push_back(std::move(c));
    if (!isTemplate_) Engine::Current().OnComponentAdded(*raw);
    return raw;
}

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    // transform_ is null until Attach has been given a Transform, so one must be attached before
    // the flag is changed.
    Transform* p = transform_->parent();
    RefreshActive(p ? p->gameObject()->activeInHierarchy_ : true);
}

void GameObject::RefreshActive(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    // Ends the walk where nothing changes: a child with its own flag off stays false when its
    // parent goes on, so its subtree is not visited.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (!isTemplate_) Engine::Current().RefreshActivation(*this, !now);
    // A callback may have re-parented or toggled children: walk a snapshot.
    const ChildSnapshot kids(*transform_);
    for (size_t i = 0; i < kids.size(); ++i) {
        Transform* c = kids[i];
        // Reads the member, not `now`, because a callback may have toggled this object again; a
        // child moved elsewhere takes its state from its new parent.
        if (c->parent() == transform_) c->gameObject()->RefreshActive(activeInHierarchy_);
    }
}

void GameObject::OnParentChanged(bool wasRoot) {
    Transform* p = transform_->parent();
    if (!isTemplate_) {
        Engine& e = Engine::Current();
        // Moving from one parent to another leaves the root list alone.
        if (wasRoot && p) e.RemoveRoot(this);
        if (!wasRoot && !p) e.AddRoot(this);
        e.NotifyObjectChanged(*this);
    }
    RefreshActive(p ? p->gameObject()->activeInHierarchy_ : true);
}

bool GameObject::SendMessage(const std::string& method, const MethodArg& arg) {
    bool any = false;
    // Index loop: a called method may add components.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!c->destroying_ && c->CallMethod(method, arg)) any = true;
    }
    return any;
}

void GameObject::BroadcastMessage(const std::string& method, const MethodArg& arg) {
    if (!activeInHierarchy_) return;
    SendMessage(method, arg);
    const std::vector<Transform*> kids = transform_->children();
    for (Transform* c : kids) c->gameObject()->BroadcastMessage(method, arg);
}

namespace {
template <class Fn>
void ForEachEnabled(const std::vector<std::unique_ptr<Component>>& comps, Fn fn) {
    // The size is read again on each pass, so components added by a callback are reached too.
    for (size_t i = 0; i < comps.size(); ++i)
        if (Component* c = comps[i].get(); c->isActiveAndEnabled()) fn(*c);
}
}  // namespace

void GameObject::SendCollisionEnter(const Collision& col) {
    ForEachEnabled(components_, [&](Component& c) { c.OnCollisionEnter(col); });
}
void GameObject::SendCollisionExit(const Collision& col) {
    ForEachEnabled(components_, [&](Component& c) { c.OnCollisionExit(col); });
}
void GameObject::SendTriggerEnter(Collider& other) {
    ForEachEnabled(components_, [&](Component& c) { c.OnTriggerEnter(other); });
}
void GameObject::SendTriggerExit(Collider& other) {
    ForEachEnabled(components_, [&](Component& c) { c.OnTriggerExit(other); });
}

}  // namespace rw
