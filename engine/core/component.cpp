/*
 * Passes a component's requests on to its game object or to the current Engine, whose timed
 * invocations and coroutines are looked up by component, method name or id.
 */
#include "engine/core/component.h"

#include <cstdio>

#include "engine/core/engine.h"
#include "engine/core/visitors.h"

namespace rw {

Transform* Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }

void Component::SetEnabled(bool on) { Engine::Current().SetComponentEnabled(*this, on); }

void Component::RestartLater() { Engine::Current().RestartComponent(*this); }

// Follows the callbacks, not the enabled flag: an enabled component on an inactive object gives
// false.
bool Component::isActiveAndEnabled() const { return enableCalled_; }

void Component::Invoke(std::string_view method, float delay) {
    Engine& e = Engine::Current();
    // The due time is absolute: at time 10, a delay of 2 gives 12.
    e.invokes().Add(*this, method, e.time().time + SecondsFromFloat(delay), 0.0);
}

void Component::InvokeRepeating(std::string_view method, float delay, float rate) {
    Engine& e = Engine::Current();
    // A rate of zero or less passes the same 0.0 as Invoke, so the method is scheduled just as
    // Invoke would.
    e.invokes().Add(*this, method, e.time().time + SecondsFromFloat(delay),
                    rate > 0 ? SecondsFromFloat(rate) : 0.0);
}

void Component::CancelInvoke() { Engine::Current().invokes().Cancel(*this); }
void Component::CancelInvoke(std::string_view method) {
    Engine::Current().invokes().Cancel(*this, method);
}
bool Component::IsInvoking(std::string_view method) const {
    return Engine::Current().invokes().IsPending(*this, &method);
}
bool Component::IsInvoking() const { return Engine::Current().invokes().IsPending(*this, nullptr); }

CoroutineId Component::StartCoroutine(Coroutine co) {
    // The null test comes first because an unattached component has no object to ask. The enabled
    // flag is not tested, so a disabled component can still start one.
    if (!gameObject_ || !gameObject_->activeInHierarchy() || destroying_) {
        std::fprintf(stderr, "StartCoroutine: %s on an inactive object is ignored\n", TypeName());
        return {};
    }
    return {Engine::Current().coroutines().Start(*this, std::move(co))};
}

void Component::StopCoroutine(CoroutineId id) { Engine::Current().coroutines().Stop(id.value); }
void Component::StopAllCoroutines() { Engine::Current().coroutines().StopAll(*this); }

bool Component::CallMethod(const std::string& method, const MethodArg& arg) {
    MethodCaller caller(method, arg);
    // Set before Reflect, which runs the matching method while listing them.
    caller.target = this;
    Reflect(caller);
    return caller.called();
}

}  // namespace rw
