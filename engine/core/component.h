#pragma once
// Components: behaviour attached to a game object, called by the engine.
//
// Lifecycle, in the order the engine calls it (all on the main thread):
//  - Awake: once, when the component first exists on an object that is active
//    in the hierarchy (at once for a live object; at the first activation for an
//    inactive one). A copy's components wake only after the whole copy is built
//    and its references remapped.
//  - OnEnable: after Awake, and whenever the component becomes enabled while its
//    object is active in the hierarchy.
//  - Start: once, at the start of the first frame in which the component is
//    enabled and active, before that frame's fixed steps.
//  - Each frame: Start of new components, then the fixed steps (FixedUpdate of
//    every component, then the physics step with its collision and trigger
//    callbacks), then Update, then due timed invocations, then coroutines, then
//    LateUpdate, then the destructions requested during the frame.
//  - OnDisable: when the component is disabled, its object leaves the active
//    hierarchy, or before OnDestroy.
//  - OnDestroy: when the component or its object is destroyed, if it was awake.
// Disabled components get no Start/Update/FixedUpdate/LateUpdate; their timed
// invocations still fire. Coroutines stop when their object becomes inactive or
// the component is destroyed; disabling the component alone leaves them running.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/coroutine.h"
#include "engine/core/handle.h"
#include "engine/core/reflect.h"

namespace rw {

class GameObject;
class Transform;
class Collider;
struct Collision;

// Which per-frame callbacks a component type overrides, so the engine walks only
// the components that do something in each phase.
enum CallbackBits : uint32_t {
    kCbUpdate = 1u << 0,
    kCbFixedUpdate = 1u << 1,
    kCbLateUpdate = 1u << 2,
};

class Component : public Object {
public:
    Component() = default;
    // A copy keeps the field values and the enabled flag, nothing of the
    // engine's bookkeeping.
    Component(const Component& o) : Object(o), enabled_(o.enabled_) {}
    ~Component() override = default;

    virtual const char* TypeName() const = 0;
    // One address per concrete type (an inline function's static), so telling
    // a type costs a pointer compare, not the name compare of type_info.
    virtual const void* TypeKey() const = 0;
    virtual std::unique_ptr<Component> Clone() const = 0;
    virtual uint32_t CallbackMask() const { return 0; }
    // Lists fields and methods; derived types call their base's Reflect first.
    virtual void Reflect(Reflector&) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Start runs again, as for a newly added component, the next time the
    // component is enabled and active (before that frame's fixed steps): lets
    // an object keep a component it switches off and on instead of adding a
    // fresh one each time, which allocates.
    void RestartLater();
    bool isActiveAndEnabled() const;

    // Timed invocations of a method listed in Reflect, by name, on scaled time.
    void Invoke(std::string_view method, float delay);
    void InvokeRepeating(std::string_view method, float delay, float rate);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking(std::string_view method) const;
    bool IsInvoking() const;

    // Coroutines owned by this component; the first step runs at once.
    CoroutineId StartCoroutine(Coroutine co);
    void StopCoroutine(CoroutineId id);
    void StopAllCoroutines();

    // Calls a listed method of this component by name; false when none matches.
    bool CallMethod(const std::string& method, const MethodArg& arg = {});

private:
    friend class GameObject;
    friend class Engine;
    GameObject* gameObject_ = nullptr;
    const void* typeKey_ = nullptr;  // TypeKey(), kept when attached for a call-free check
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroying_ = false;
    bool pendingStart_ = false;
    // Where the component sits in the engine's per-phase lists (update,
    // fixed update, late update) while it is enabled and active; -1 if not.
    int32_t phaseSlot_[3] = {-1, -1, -1};
};

// A final component type that declares its own type key (not only inherits one).
template <class T>
concept KeyedFinal = std::is_final_v<T> && std::is_same_v<typename T::KeyedType, T>;

namespace detail {
template <class C, class R, class... A>
constexpr bool Overrides(R (C::*)(A...)) {
    return !std::is_same_v<C, Component>;
}
}  // namespace detail

}  // namespace rw

// Declares the type's name, copy and callback mask; put it first in every
// concrete component class.
#define RW_COMPONENT(T)                                                              \
public:                                                                              \
    static constexpr const char* kTypeName = #T;                                     \
    const char* TypeName() const override { return kTypeName; }                      \
    using KeyedType = T;                                                             \
    static const void* Key() {                                                       \
        static const char key = 0;                                                   \
        return &key;                                                                 \
    }                                                                                \
    const void* TypeKey() const override { return Key(); }                           \
    std::unique_ptr<::rw::Component> Clone() const override {                        \
        return std::make_unique<T>(*this);                                           \
    }                                                                                \
    uint32_t CallbackMask() const override {                                         \
        return (::rw::detail::Overrides(&T::Update) ? ::rw::kCbUpdate : 0u) |        \
               (::rw::detail::Overrides(&T::FixedUpdate) ? ::rw::kCbFixedUpdate : 0u) | \
               (::rw::detail::Overrides(&T::LateUpdate) ? ::rw::kCbLateUpdate : 0u);  \
    }                                                                                \
                                                                                     \
private:
