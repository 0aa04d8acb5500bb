/*
 * Runs the life of game objects: creation, copying, waking, per-frame callbacks and destruction.
 * Tick drives a frame in a fixed order, walking phase and start lists that Activate fills and that
 * Deactivate and Unlist thin out. Entries leave those lists by being set to null, so an index in
 * use stays valid until Compact closes the gaps. Building a hierarchy raises wakeSuspended_, which
 * holds back Awake until the objects are complete; WakeHierarchy then runs it from the top down.
 * Destroy queues a handle for the end of the frame, while DestroyNow tears an object down on the
 * spot.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include "engine/core/child_snapshot.h"
#include "engine/core/expects.h"
#include "engine/core/frame_stats.h"
#include "engine/core/visitors.h"

namespace rw {

namespace {
Engine* g_current = nullptr;
}

// Engines nest: the new one becomes current and remembers the one before it, which the destructor
// puts back. Nested engines must therefore end in the reverse order of their creation.
Engine::Engine() : previous_(g_current) {
    g_current = this;
    // Room for a loaded game's lists and a busy frame's destructions, so that
    // switching objects on and off during play does not grow them.
    for (auto* list : {&updateList_, &fixedList_, &lateList_}) list->reserve(kPhaseRoom);
    for (auto* list : {&startList_, &startBatch_}) list->reserve(kStartRoom);
    for (auto* queue : {&destroyQueue_, &destroyBatch_}) queue->reserve(kDestroyRoom);
    delayedDestroys_.reserve(kDestroyRoom);
}

Engine::~Engine() {
    // Nothing runs any more: the invocations go at once instead of one
    // component at a time. Objects go next so that systems (physics) see
    // their components leave.
    invokes_.Clear();
    // Climbs from the last owned object to its top ancestor, so that children go with their
    // parents. DestroyNow reorders and shortens owned_, so the list is read afresh on each round.
    while (!owned_.empty()) {
        GameObject* go = owned_.back().get();
        while (go->transform()->parent()) go = go->transform()->parent()->gameObject();
        DestroyNow(go);
    }
    systems_.clear();
    g_current = previous_;
}

Engine& Engine::Current() {
    RW_EXPECTS(g_current != nullptr);
    return *g_current;
}

bool Engine::HasCurrent() { return g_current != nullptr; }

// Templates are owned and registered like live objects but stay out of roots_, where Find and
// ClearScene start.
GameObject* Engine::CreateObject(std::string name, bool asTemplate) {
    auto go = std::make_unique<GameObject>(std::move(name));
    GameObject* raw = go.get();
    raw->isTemplate_ = asTemplate;
    ObjectRegistry::Add(raw);
    raw->ownedIndex_ = owned_.size();
    owned_.push_back(std::move(go));
    raw->Attach(std::make_unique<Transform>());
    if (!asTemplate) roots_.push_back(raw);
    return raw;
}

void Engine::AddRoot(GameObject* go) { roots_.push_back(go); }

void Engine::RemoveRoot(GameObject* go) {
    // Searched from the end: a new object is made a root and then parented.
    if (auto it = std::find(roots_.rbegin(), roots_.rend(), go); it != roots_.rend()) roots_.erase(it.base() - 1);
}

// The part before the first slash picks a root and the rest is searched below it: "Platform/Arm"
// looks for "Arm" under a root named "Platform". If several roots share the name, a failed search
// under one goes on to the next. Inactive roots are matched too.
GameObject* Engine::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (GameObject* r : roots_) {
        if (r->isDestroyed() || r->name() != head) continue;
        if (slash == std::string_view::npos) return r;
        if (Transform* t = r->transform()->Find(path.substr(slash + 1))) return t->gameObject();
    }
    return nullptr;
}

// Inactive objects are left out. The result follows owned_, which swap-removal reorders, so
// callers cannot rely on creation order.
std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& go : owned_)
        if (!go->isTemplate() && !go->isDestroyed() && go->activeInHierarchy() && go->CompareTag(tag))
            out.push_back(go.get());
    return out;
}

// ---- lifecycle -------------------------------------------------------------

void Engine::OnComponentAdded(Component& c) {
    if (wakeSuspended_ == 0) Activate(c);
}

// The per-phase lists hold only enabled components of active objects, so
// switched-off pooled objects cost nothing per frame. Order is the order in
// which components were enabled.
void Engine::ListPhases(Component& c) {
    const uint32_t mask = c.CallbackMask();
    std::vector<Component*>* lists[3] = {&updateList_, &fixedList_, &lateList_};
    const uint32_t bits[3] = {kCbUpdate, kCbFixedUpdate, kCbLateUpdate};
    for (int i = 0; i < 3; ++i) {
        // A slot of 0 or more means the component is already in that list; adding it again would
        // call it twice per frame.
        if (!(mask & bits[i]) || c.phaseSlot_[i] >= 0) continue;
        c.phaseSlot_[i] = static_cast<int32_t>(lists[i]->size());
        lists[i]->push_back(&c);
    }
}

// Leaves a null in place of erasing, because RunPhase may be walking the same list by index and
// the slots of later components must stay right.
void Engine::UnlistPhases(Component& c) {
    std::vector<Component*>* lists[3] = {&updateList_, &fixedList_, &lateList_};
    for (int i = 0; i < 3; ++i) {
        if (c.phaseSlot_[i] < 0) continue;
        const auto slot = static_cast<size_t>(c.phaseSlot_[i]);
        RW_EXPECTS(slot < lists[i]->size() && (*lists[i])[slot] == &c);
        (*lists[i])[slot] = nullptr;
        c.phaseSlot_[i] = -1;
        listsDirty_ = true;
    }
}

// Takes a component through Awake, OnEnable and the queue for Start, as far as its state allows.
// It may be called again at any stage: the flags keep Awake to one call and OnEnable to one call
// per enabling.
void Engine::Activate(Component& c) {
    GameObject* go = c.gameObject_;
    if (c.destroying_ || !go->activeInHierarchy()) return;
    if (!c.awoken_) {
        // Set before the call, since Awake may toggle the object and come back here; the nested
        // call must not run Awake again.
        c.awoken_ = true;
        c.Awake();
    }
    // Awake may have switched the object or the component off.
    if (!c.enabled_ || c.enableCalled_ || c.destroying_ || !go->activeInHierarchy()) return;
    c.enableCalled_ = true;
    ListPhases(c);
    c.OnEnable();
    if (!c.started_ && !c.pendingStart_) {
        c.pendingStart_ = true;
        startList_.push_back(&c);
    }
}

// Leaves a pending start in startList_. RunStarts drops it if the component is still off by then,
// and a later Activate lists it again because started_ is still false.
void Engine::Deactivate(Component& c) {
    if (!c.enableCalled_) return;
    c.enableCalled_ = false;
    UnlistPhases(c);
    c.OnDisable();
}

void Engine::SetComponentEnabled(Component& c, bool on) {
    if (c.enabled_ == on) return;
    c.enabled_ = on;
    if (c.gameObject_->isTemplate()) return;
    if (on) Activate(c);
    else Deactivate(c);
}

// Until Start has run again, RunPhase skips the component. One that is switched off is not queued
// here; its next Activate does that.
void Engine::RestartComponent(Component& c) {
    c.started_ = false;
    if (c.enableCalled_ && !c.pendingStart_) {
        c.pendingStart_ = true;
        startList_.push_back(&c);
    }
}

// Covers the object's own components, not its children. Going inactive also stops coroutines,
// which switching off a single component through SetComponentEnabled does not. The loops use
// indices because a callback may add components and move the vector's storage.
void Engine::RefreshActivation(GameObject& go, bool wasActive) {
    auto& comps = go.components_;
    if (wasActive) {
        for (size_t i = 0; i < comps.size(); ++i) {
            Deactivate(*comps[i]);
            coroutines_.StopAll(*comps[i]);
        }
    } else if (wakeSuspended_ == 0) {
        for (size_t i = 0; i < comps.size(); ++i) Activate(*comps[i]);
    }
}

// Parents wake before their children. The children are taken as a snapshot because an Awake may
// change the child list.
void Engine::WakeHierarchy(GameObject& go) {
    if (!go.activeInHierarchy()) return;
    for (size_t i = 0; i < go.components_.size(); ++i) Activate(*go.components_[i]);
    const ChildSnapshot kids(*go.transform());
    for (size_t i = 0; i < kids.size(); ++i) WakeHierarchy(*kids[i]->gameObject());
}

void Engine::NotifyObjectChanged(GameObject& go) {
    for (EngineSystem* s : systemOrder_) s->OnObjectChanged(go);
}

void Engine::DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    // ClearScene checks the flag on roots alone, so a kept object must be a root or it would go
    // with its parent.
    obj->transform()->SetParent(nullptr, true);
    obj->dontDestroyOnLoad_ = true;
}

// ---- copies ----------------------------------------------------------------

namespace {
// Copies an object and then its children, noting each source and copy pair in the map. The copy
// already has a Transform from CreateObject, so the source's pose is written into it instead of
// attaching a clone.
void CopyTree(Engine& e, const GameObject& src, GameObject* parentCopy,
              CopyMap& map, GameObject*& out) {
    GameObject* copy = e.CreateObject(src.name());
    copy->SetTag(src.tag());
    copy->SetLayer(src.layer());
    copy->SetActive(src.activeSelf());
    map.emplace_back(&src, copy);
    for (const auto& c : src.components()) {
        // An object's transform is the one its own pointer names: no cast needed.
        if (c.get() == src.transform()) {
            auto* t = copy->transform();
            const Transform* st = src.transform();
            t->SetLocalPosition(st->localPosition());
            t->SetLocalRotation(st->localRotation());
            t->SetLocalScale(st->localScale());
            map.emplace_back(st, t);
            continue;
        }
        map.emplace_back(c.get(), copy->Attach(c->Clone()));
    }
    if (parentCopy) copy->transform()->SetParent(parentCopy->transform(), false);
    out = copy;
    for (Transform* child : src.transform()->children()) {
        GameObject* ignored = nullptr;
        CopyTree(e, *child->gameObject(), copy, map, ignored);
    }
}

// The game objects and components of a hierarchy.
size_t CountObjects(const GameObject& go) {
    // Matches the entries CopyTree adds: an object with a Transform and two other components gives
    // 1 + 3 = 4.
    size_t n = 1 + go.components().size();
    for (const Transform* child : go.transform()->children()) n += CountObjects(*child->gameObject());
    return n;
}

void RemapTree(GameObject& go, RefRemapper& remap) {
    for (const auto& c : go.components()) {
        remap.target = c.get();
        c->Reflect(remap);
    }
    for (Transform* child : go.transform()->children()) RemapTree(*child->gameObject(), remap);
}
}  // namespace

// References are remapped only after the whole tree is copied, since a component may refer to an
// object copied later. Parenting and remapping come before waking, so Awake sees the final parent
// and references. Inside an open build the counter goes from 1 to 2 and back to 1, and waking is
// left to the outer build.
GameObject* Engine::Instantiate(const GameObject& source, Transform* parent, bool worldPositionStays) {
    ++wakeSuspended_;
    CopyMap map;
    map.reserve(CountObjects(source));
    GameObject* copy = nullptr;
    CopyTree(*this, source, nullptr, map, copy);
    std::sort(map.begin(), map.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    if (parent) copy->transform()->SetParent(parent, worldPositionStays);
    RefRemapper remap(map);
    RemapTree(*copy, remap);
    --wakeSuspended_;
    if (wakeSuspended_ == 0) WakeHierarchy(*copy);
    return copy;
}

GameObject* Engine::Instantiate(const GameObject& source, const glm::vec3& position,
                                const glm::quat& rotation, Transform* parent) {
    return PlacedCopy([&] { return Instantiate(source, parent, false); }, position, rotation);
}

void Engine::BeginBuild() { ++wakeSuspended_; }

// Pairs with BeginBuild. Builds may nest, and only the outermost end wakes its root; a null root
// wakes nothing.
void Engine::EndBuild(GameObject* root) {
    --wakeSuspended_;
    if (root) WakeObjects(root);
}

void Engine::WakeObjects(GameObject* root) {
    if (wakeSuspended_ == 0 && !root->isTemplate()) WakeHierarchy(*root);
}

// ---- destruction -----------------------------------------------------------

void Engine::Destroy(GameObject* obj, float delay) {
    if (!obj) return;
    // A handle is stored, not a pointer, because the target may be gone before its turn comes.
    if (delay > 0) delayedDestroys_.push_back({HandleBase(obj), time_.time + SecondsFromFloat(delay)});
    else destroyQueue_.push_back(HandleBase(obj));
}

void Engine::Destroy(Component* c, float delay) {
    if (!c || c == c->gameObject()->transform()) return;  // a transform goes with its object
    if (delay > 0) delayedDestroys_.push_back({HandleBase(c), time_.time + SecondsFromFloat(delay)});
    else destroyQueue_.push_back(HandleBase(c));
}

void Engine::DestroyImmediate(GameObject* obj) {
    if (obj) DestroyNow(obj);
}

// Clears the component from both start lists, as RunStarts may be walking startBatch_ when a Start
// destroys another component.
void Engine::Unlist(Component* c) {
    UnlistPhases(*c);
    if (!c->pendingStart_) return;
    for (auto* list : {&startList_, &startBatch_})
        for (auto& p : *list)
            if (p == c) p = nullptr;
    listsDirty_ = true;
}

// OnDisable comes before OnDestroy, and a component that never woke gets neither. Invocations and
// coroutines are cancelled after both callbacks, so those started within them go too. The memory
// stays with the owner's component list.
void Engine::DestroyComponentNow(Component* c) {
    if (c->destroying_) return;
    c->destroying_ = true;
    Deactivate(*c);
    if (c->awoken_) c->OnDestroy();
    invokes_.Cancel(*c);
    coroutines_.StopAll(*c);
    Unlist(c);
}

// Components go last to first, so the Transform attached at creation outlasts the others; children
// follow, last first. The flag set at the start stops a callback from destroying the same object
// twice.
void Engine::DestroyNow(GameObject* go) {
    if (go->destroyed_) return;
    go->destroyed_ = true;
    for (size_t i = go->components_.size(); i-- > 0;) DestroyComponentNow(go->components_[i].get());
    while (go->transform()->childCount() > 0) {
        GameObject* child = go->transform()->GetChild(go->transform()->childCount() - 1)->gameObject();
        DestroyNow(child);
    }
    // Only an object without a parent is listed among the roots.
    if (!go->transform()->parent()) RemoveRoot(go);
    go->transform()->DetachFromParent();
    // Swap-remove: ownership order carries no meaning (roots_ keeps the order).
    const size_t i = go->ownedIndex_;
    // The index is read only after the children are gone, because their swap-removals may have
    // moved this object within owned_.
    RW_EXPECTS(i < owned_.size() && owned_[i].get() == go);
    std::swap(owned_[i], owned_.back());
    owned_[i]->ownedIndex_ = i;
    owned_.pop_back();
}

void Engine::ProcessDestroys() {
    for (auto& d : delayedDestroys_)
        if (d.due <= time_.time + kTimeSlack && d.target) {
            destroyQueue_.push_back(d.target);
            d.target = HandleBase();
        }
    std::erase_if(delayedDestroys_, [](const PendingDestroy& d) { return !d.target; });
    // Destruction callbacks may ask for more destructions: drain until empty.
    // The two buffers trade places and keep their room from frame to frame.
    while (!destroyQueue_.empty()) {
        std::vector<HandleBase>& batch = destroyBatch_;
        batch.clear();
        batch.swap(destroyQueue_);
        for (auto& h : batch) {
            Object* o = h.object();
            // An object queued twice is found gone the second time and skipped.
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                // A kept object goes to Keep instead of being destroyed. DestroyImmediate and
                // ClearScene call DestroyNow directly and bypass this.
                if (go->keptIn_ >= 0) Keep(*go);
                else DestroyNow(go);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                GameObject* owner = c->gameObject_;
                DestroyComponentNow(c);
                auto& comps = owner->components_;
                std::erase_if(comps, [c](const auto& p) { return p.get() == c; });
            }
        }
    }
    Compact();
}

// Shifts entries and renumbers their slots, so it must not run while RunPhase is walking a list.
void Engine::Compact() {
    if (!listsDirty_) return;
    std::vector<Component*>* lists[3] = {&updateList_, &fixedList_, &lateList_};
    for (int i = 0; i < 3; ++i) {
        std::erase(*lists[i], nullptr);
        for (size_t k = 0; k < lists[i]->size(); ++k)
            (*lists[i])[k]->phaseSlot_[i] = static_cast<int32_t>(k);
    }
    std::erase(startList_, nullptr);
    listsDirty_ = false;
}

void Engine::ClearScene() {
    // A copy, because DestroyNow removes entries from roots_ during the loop.
    const std::vector<GameObject*> roots = roots_;
    for (GameObject* r : roots)
        if (!r->dontDestroyOnLoad_) DestroyNow(r);
    Compact();
}

// ---- the frame -------------------------------------------------------------

void Engine::RunStarts() {
    if (startList_.empty()) return;
    // Starts can list more starts: they wait for the next frame. Both lists
    // keep their room, so a pooled object's first start allocates nothing.
    std::vector<Component*>& batch = startBatch_;
    batch.clear();
    batch.swap(startList_);
    for (Component* c : batch) {
        if (!c) continue;
        c->pendingStart_ = false;
        // Skips a component switched off since it was queued; pendingStart_ is already cleared, so
        // enabling it queues it again.
        if (c->started_ || !c->enableCalled_) continue;
        c->started_ = true;
        c->Start();
    }
    batch.clear();  // keeps its room; a destroy then searches no stale entries
}

void Engine::RunPhase(uint32_t bit, void (Component::*fn)()) {
    std::vector<Component*>& list =
        bit == kCbUpdate ? updateList_ : bit == kCbFixedUpdate ? fixedList_ : lateList_;
    // The count is fixed up front: components listed during the pass wait for the next one. Access
    // is by index because such additions may reallocate the list.
    const size_t n = list.size();
    // The components lie far apart in memory: the one a few calls ahead is
    // fetched while this one runs.
    constexpr size_t kAhead = 4;
    for (size_t i = 0; i < n; ++i) {
        if (i + kAhead < n) __builtin_prefetch(list[i + kAhead]);
        Component* c = list[i];
        if (c && c->started_) (c->*fn)();
    }
}

void Engine::RunFixedSteps() {
    const double step = time_.fixedDeltaTime;
    // With a step of 0.02 and 0.05 accumulated, two steps run and 0.01 carries over to the next
    // frame. The slack keeps rounding from delaying a step that is due, and may leave the
    // accumulator slightly below zero.
    while (time_.accumulator >= step - kTimeSlack) {
        time_.accumulator -= step;
        time_.fixedTime += step;
        time_.inFixedStep = true;
        RunPhase(kCbFixedUpdate, &Component::FixedUpdate);
        const double systemsStart = FrameStats::Now();
        for (EngineSystem* s : systemOrder_) s->FixedStep(static_cast<float>(step));
        // Counts the systems' share only; the FixedUpdate callbacks are outside the measured span.
        physicsSeconds_ += FrameStats::Now() - systemsStart;
        time_.inFixedStep = false;
    }
}

void Engine::Tick(double dt) {
    const double tickStart = FrameStats::Now();
    physicsSeconds_ = 0;
    if (!frameStart_.empty()) {
        std::vector<std::function<void()>> work;
        // Swapped out first, so work queued by these functions waits for the next frame.
        work.swap(frameStart_);
        for (auto& fn : work) fn();
    }
    time_.BeginFrame(dt);
    for (EngineSystem* s : systemOrder_) s->BeginFrame();
    // Comes before the phases, so a component enabled in an earlier frame gets Start ahead of its
    // first FixedUpdate or Update.
    RunStarts();
    RunFixedSteps();
    RunPhase(kCbUpdate, &Component::Update);
    invokes_.RunDue(time_.time);
    coroutines_.Resume();
    RunPhase(kCbLateUpdate, &Component::LateUpdate);
    // Runs last, so an object passed to Destroy without delay during Update still gets its
    // LateUpdate this frame.
    ProcessDestroys();
    FrameStats::AddTick(FrameStats::Now() - tickStart, physicsSeconds_);
}

}  // namespace rw
