#pragma once
// The running world: owns every live game object, calls the components'
// lifecycle in a fixed order (see component.h), runs the fixed steps, timed
// invocations, coroutines and deferred destruction. One engine is current per
// process; tests make a fresh one per case.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/invoke.h"
#include "engine/core/coroutine.h"
#include "engine/core/time.h"

namespace rw {

// A subsystem stepped by the engine (physics, later audio and rendering).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // Once at the start of every frame, before any component runs (network
    // polling, so tasks resumed in this frame see what arrived).
    virtual void BeginFrame() {}
    // One fixed step, after every FixedUpdate of that step.
    virtual void FixedStep(float /*dt*/) {}
    // An object's layer changed or it was re-parented.
    virtual void OnObjectChanged(GameObject&) {}
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    // Creates a live root object (a template when `asTemplate`).
    GameObject* CreateObject(std::string name, bool asTemplate = false);
    // Deep-copies a hierarchy; references into the copied subtree point at the
    // copy, others are kept. The copy is live even if the source is a template.
    GameObject* Instantiate(const GameObject& source, Transform* parent = nullptr,
                            bool worldPositionStays = false);
    GameObject* Instantiate(const GameObject& source, const glm::vec3& position,
                            const glm::quat& rotation, Transform* parent = nullptr);
    // Copies like Instantiate whose destruction at the end of a frame switches
    // them off and keeps them instead, to be handed out again here as the
    // source made them (names, layers, active flags, enabled components, the
    // root's placement; Start runs again, Awake does not): objects shown over
    // and over during play then cost no allocation once their peak count has
    // been made. Fields a caller changes on a copy are the caller's to set
    // again; handles to a destroyed copy read as null as before.
    GameObject* InstantiateReused(const GameObject& source, Transform* parent = nullptr,
                                  bool worldPositionStays = false);
    GameObject* InstantiateReused(const GameObject& source, const glm::vec3& position,
                                  const glm::quat& rotation);
    // Makes kept copies of `source` until `count` wait, during loading, so
    // that the first ones handed out cost nothing either: they are woken
    // once (Awake, OnEnable, OnDisable), even when the source is switched off.
    void KeepCopies(const GameObject& source, size_t count);
    // Destroys at the end of the frame, or `delay` scaled seconds later.
    void Destroy(GameObject* obj, float delay = 0.0f);
    void Destroy(Component* c, float delay = 0.0f);
    // Destroys now (scene changes, templates, shutdown).
    void DestroyImmediate(GameObject* obj);
    void DontDestroyOnLoad(GameObject* obj);

    // Root objects of the running world, in creation order (templates excluded).
    const std::vector<GameObject*>& roots() const { return roots_; }
    // Finds a live object by its path of names from a root ("Canvas/Panel/Button").
    GameObject* Find(std::string_view path) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;

    // Advances the world by one frame of `dt` unscaled seconds.
    void Tick(double dt);
    // Asks the program to end after the current frame (a quit button).
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    TimeState& time() { return time_; }
    InvokeScheduler& invokes() { return invokes_; }
    CoroutineRunner& coroutines() { return coroutines_; }

    template <class T>
    T& GetSystem() {
        auto it = systems_.find(typeid(T));
        if (it == systems_.end()) {
            auto sys = std::make_unique<T>();
            T* raw = sys.get();
            systemOrder_.push_back(raw);
            systems_.emplace(typeid(T), std::move(sys));
            return *raw;
        }
        return static_cast<T&>(*it->second);
    }
    template <class T>
    T* FindSystem() {
        auto it = systems_.find(typeid(T));
        return it == systems_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // Work done once at the start of the next frame (scene loads use it).
    void AtFrameStart(std::function<void()> fn) { frameStart_.push_back(std::move(fn)); }
    // Destroys every live root object not marked to survive a scene change.
    void ClearScene();

    // Engine side of the component and object lifecycle (used by GameObject).
    void OnComponentAdded(Component& c);
    void RefreshActivation(GameObject& go, bool wasActive);
    void SetComponentEnabled(Component& c, bool on);
    void RestartComponent(Component& c);
    void NotifyObjectChanged(GameObject& go);
    void AddRoot(GameObject* go);
    void RemoveRoot(GameObject* go);
    // Objects built between these calls (a loaded scene or prefab) wake together
    // when the build ends, so Awake sees the whole tree with its references.
    void BeginBuild();
    void EndBuild(GameObject* root);
    // Wakes a built tree now (Awake, OnEnable) if no build is still open.
    void WakeObjects(GameObject* root);

private:
    void Activate(Component& c);
    void Deactivate(Component& c);
    void WakeHierarchy(GameObject& go);
    void RunStarts();
    void RunFixedSteps();
    void RunPhase(uint32_t bit, void (Component::*fn)());
    void ProcessDestroys();
    void DestroyNow(GameObject* go);
    void DestroyComponentNow(Component* c);
    void Unlist(Component* c);
    void ListPhases(Component& c);
    void UnlistPhases(Component& c);
    void Compact();
    // A copy made by `make` with waking held, placed, then woken.
    template <class Make>
    GameObject* PlacedCopy(Make make, const glm::vec3& position, const glm::quat& rotation) {
        ++wakeSuspended_;
        GameObject* copy = make();
        copy->transform()->SetPosition(position);
        copy->transform()->SetRotation(rotation);
        --wakeSuspended_;
        if (wakeSuspended_ == 0) WakeHierarchy(*copy);
        return copy;
    }
    // Copies kept for InstantiateReused (engine_reuse.cpp).
    GameObject* TakeKept(const GameObject& source);
    int StoreOf(const GameObject& source);
    void Keep(GameObject& go);
    void Revive(GameObject& go, const GameObject& source, bool root);
    void StopTimedWork(GameObject& go);

    TimeState time_;
    InvokeScheduler invokes_;
    CoroutineRunner coroutines_;
    std::vector<std::unique_ptr<GameObject>> owned_;
    std::vector<GameObject*> roots_;
    bool quitRequested_ = false;
    static constexpr size_t kPhaseRoom = 1024;
    static constexpr size_t kStartRoom = 4096;
    static constexpr size_t kDestroyRoom = 256;
    std::vector<Component*> updateList_, fixedList_, lateList_, startList_;
    std::vector<Component*> startBatch_;  // the starts being run
    bool listsDirty_ = false;
    int wakeSuspended_ = 0;
    struct PendingDestroy {
        HandleBase target;
        double due;
    };
    std::vector<PendingDestroy> delayedDestroys_;
    struct KeptCopies {
        HandleBase source;
        std::vector<HandleBase> kept;  // switched off, ready to hand out
    };
    std::vector<KeptCopies> keptCopies_;
    std::vector<HandleBase> destroyQueue_;
    std::vector<HandleBase> destroyBatch_;  // the queue being worked through
    std::vector<std::function<void()>> frameStart_;
    std::unordered_map<std::type_index, std::unique_ptr<EngineSystem>> systems_;
    std::vector<EngineSystem*> systemOrder_;
    Engine* previous_ = nullptr;
    double physicsSeconds_ = 0;  // spent in the systems' fixed steps this frame
};

// Shorthands in the style of the classic engine API.
inline GameObject* Instantiate(const GameObject& src, Transform* parent = nullptr,
                               bool worldPositionStays = false) {
    return Engine::Current().Instantiate(src, parent, worldPositionStays);
}
inline void Destroy(GameObject* obj, float delay = 0.0f) { Engine::Current().Destroy(obj, delay); }
inline void Destroy(Component* c, float delay = 0.0f) { Engine::Current().Destroy(c, delay); }

}  // namespace rw
