// Copies handed out again instead of destroyed: see Engine::InstantiateReused.
#include <algorithm>

#include "engine/core/engine.h"

namespace rw {

GameObject* Engine::TakeKept(const GameObject& source) {
    for (KeptCopies& store : keptCopies_) {
        if (store.source.object() != &source) continue;
        while (!store.kept.empty()) {
            auto* go = static_cast<GameObject*>(store.kept.back().object());
            store.kept.pop_back();
            if (go && go->kept_) return go;
        }
        return nullptr;
    }
    return nullptr;
}

GameObject* Engine::InstantiateReused(const GameObject& source, Transform* parent, bool worldPositionStays) {
    if (GameObject* go = TakeKept(source)) {
        ++wakeSuspended_;
        Revive(*go, source, true);
        if (parent) go->transform()->SetParent(parent, worldPositionStays);
        --wakeSuspended_;
        if (wakeSuspended_ == 0) WakeHierarchy(*go);
        return go;
    }
    GameObject* copy = Instantiate(source, parent, worldPositionStays);
    copy->keptIn_ = StoreOf(source);
    return copy;
}

int Engine::StoreOf(const GameObject& source) {
    for (size_t i = 0; i < keptCopies_.size(); ++i)
        if (keptCopies_[i].source.object() == &source) return static_cast<int>(i);
    KeptCopies fresh;
    fresh.source.Set(&source);
    keptCopies_.push_back(std::move(fresh));
    return static_cast<int>(keptCopies_.size() - 1);
}

void Engine::KeepCopies(const GameObject& source, size_t count) {
    const int store = StoreOf(source);
    while (keptCopies_[static_cast<size_t>(store)].kept.size() < count) {
        GameObject* copy = Instantiate(source);
        copy->keptIn_ = store;
        // Woken now even when the source is switched off, so that its first
        // showing does not build what Awake builds.
        copy->SetActive(true);
        Keep(*copy);
    }
}

GameObject* Engine::InstantiateReused(const GameObject& source, const glm::vec3& position,
                                      const glm::quat& rotation) {
    return PlacedCopy([&] { return InstantiateReused(source, nullptr, false); }, position, rotation);
}

void Engine::Revive(GameObject& go, const GameObject& source, bool root) {
    // Names are compared first: assigning a long one allocates.
    if (go.name() != source.name()) go.SetName(source.name());
    if (go.tag() != source.tag()) go.SetTag(source.tag());
    go.SetLayer(source.layer());
    // Switched off (the root stays so until its placement is back): the
    // components wake afterwards as those of a new copy would, and start again.
    const auto& sourceComps = source.components();
    for (size_t i = 0; i < go.components_.size(); ++i) {
        Component& c = *go.components_[i];
        if (i < sourceComps.size()) c.enabled_ = sourceComps[i]->enabled_;
        c.started_ = false;
    }
    const auto& kids = go.transform()->children();
    const auto& sourceKids = source.transform()->children();
    for (size_t i = 0; i < kids.size() && i < sourceKids.size(); ++i)
        Revive(*kids[i]->gameObject(), *sourceKids[i]->gameObject(), false);
    if (!root) {
        go.SetActive(source.activeSelf());
        return;
    }
    go.kept_ = false;
    Transform* t = go.transform();
    const Transform* st = source.transform();
    t->SetLocalPosition(st->localPosition());
    t->SetLocalRotation(st->localRotation());
    t->SetLocalScale(st->localScale());
    go.SetActive(source.activeSelf());
}

void Engine::StopTimedWork(GameObject& go) {
    for (const auto& c : go.components_) {
        invokes_.Cancel(*c);
        coroutines_.StopAll(*c);
    }
    for (Transform* child : go.transform()->children()) StopTimedWork(*child->gameObject());
}

void Engine::Keep(GameObject& go) {
    if (go.kept_ || go.destroyed_) return;
    go.kept_ = true;
    // What a destroyed copy would lose: its timed calls, coroutines and
    // pending destruction.
    StopTimedWork(go);
    auto mine = [&go](const PendingDestroy& d) {
        const Object* o = d.target.object();
        if (o == &go) return true;
        const auto* c = dynamic_cast<const Component*>(o);
        return c && c->gameObject_ == &go;
    };
    std::erase_if(delayedDestroys_, mine);
    go.SetActive(false);
    go.transform()->SetParent(nullptr, false);
    // Handles to the copy read as null, as to a destroyed one.
    ObjectRegistry::Remove(&go);
    ObjectRegistry::Add(&go);
    keptCopies_[static_cast<size_t>(go.keptIn_)].kept.emplace_back(&go);
}

}  // namespace rw
