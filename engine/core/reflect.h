#pragma once
// One visitor per component type lists its fields and its callable methods.
// The same list serves content loading, copy remapping, the state dump, timed
// invocations, messages, animation events and button bindings.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/enum_values.h"
#include "engine/core/handle.h"

namespace rw {

class GameObject;
class Component;

// Argument of a method called by name: none, bool, int, float or text.
using MethodArg = std::variant<std::monostate, bool, int, float, std::string>;
enum class MethodArgKind { None, Bool, Int, Float, Text };

// Finds the object a reference field points at, given the object a path names.
using RefResolver = Object* (*)(GameObject*);
// Describes a reference field: how to resolve it from an object, and whether a
// given object fits it.
struct RefType {
    RefResolver resolve;
    bool (*accepts)(const Object*);
};

// Element access for list fields, so one visitor handles vectors of any type.
class ListAccess {
public:
    virtual ~ListAccess() = default;
    virtual size_t size() const = 0;
    virtual void resize(size_t n) = 0;
    virtual void VisitElement(class Reflector& r, size_t i) = 0;
};

class Reflector {
public:
    virtual ~Reflector() = default;

    // The component whose methods are being listed (set by the caller).
    Component* target = nullptr;

    virtual void Field(const char* name, bool& v) = 0;
    virtual void Field(const char* name, int& v) = 0;
    virtual void Field(const char* name, float& v) = 0;
    virtual void Field(const char* name, double& v) = 0;
    virtual void Field(const char* name, std::string& v) = 0;
    virtual void Field(const char* name, glm::vec2& v) = 0;
    virtual void Field(const char* name, glm::vec3& v) = 0;
    virtual void Field(const char* name, glm::vec4& v) = 0;
    virtual void Field(const char* name, glm::quat& v) = 0;
    virtual void Ref(const char* name, HandleBase& h, const RefType& type) = 0;
    virtual void List(const char* name, ListAccess& list) = 0;
    // Nested plain records: the visitor enters a named scope, the record lists
    // its own fields, the visitor leaves the scope.
    virtual void BeginRecord(const char* name) = 0;
    virtual void EndRecord() = 0;
    // An enumeration as an integer; `isValue` tells the values it names.
    // Visitors that only copy or show fields treat it as any integer.
    virtual void EnumField(const char* name, int& v, bool (* /*isValue*/)(int), int /*last*/) { Field(name, v); }

    // Methods: `wantsMethod` says whether this visitor cares about a method of
    // this name (so listing costs nothing for field-only visitors); `CallMethod`
    // receives a type-erased invoker when it does.
    virtual bool WantsMethod(const char* /*name*/) { return false; }
    virtual void OnMethod(const char* /*name*/, MethodArgKind /*kind*/,
                          void (*/*invoke*/)(Component*, const void*, const MethodArg&),
                          const void* /*fn*/) {}

    // Typed helpers used by the components' Reflect functions.
    template <class E>
        requires std::is_enum_v<E>
    void Field(const char* name, E& e) {
        int v = static_cast<int>(e);
        EnumField(name, v, &IsEnumValue<E>, LastEnumValue<E>());
        e = static_cast<E>(v);
    }
    template <class T>
    void Field(const char* name, Handle<T>& h);
    template <class T>
    void Field(const char* name, std::vector<T>& v);
    template <class R>
        requires requires(R r, Reflector& x) { r.Reflect(x); }
    void Field(const char* name, R& record) {
        BeginRecord(name);
        record.Reflect(*this);
        EndRecord();
    }

    template <class C>
    void Method(const char* name, void (C::*fn)());
    template <class C, class A>
    void Method(const char* name, void (C::*fn)(A));
};

template <class T>
struct RefTypeOf {
    static Object* Resolve(GameObject* go);
    static bool Accepts(const Object* o) { return dynamic_cast<const T*>(o) != nullptr; }
    static constexpr RefType value{&Resolve, &Accepts};
};

template <class T>
void Reflector::Field(const char* name, Handle<T>& h) {
    Ref(name, h, RefTypeOf<T>::value);
}

template <class T>
class VectorAccess : public ListAccess {
public:
    explicit VectorAccess(std::vector<T>& v) : v_(v) {}
    size_t size() const override { return v_.size(); }
    void resize(size_t n) override { v_.resize(n); }
    void VisitElement(Reflector& r, size_t i) override {
        if constexpr (std::is_same_v<T, bool>) {
            bool b = v_[i];
            r.Field("", b);
            v_[i] = b;
        } else {
            r.Field("", v_[i]);
        }
    }

private:
    std::vector<T>& v_;
};

template <class T>
void Reflector::Field(const char* name, std::vector<T>& v) {
    VectorAccess<T> access(v);
    List(name, access);
}

namespace detail {
template <class A>
struct ArgKindOf;
template <> struct ArgKindOf<bool> { static constexpr MethodArgKind kind = MethodArgKind::Bool; };
template <> struct ArgKindOf<int> { static constexpr MethodArgKind kind = MethodArgKind::Int; };
template <> struct ArgKindOf<float> { static constexpr MethodArgKind kind = MethodArgKind::Float; };
template <> struct ArgKindOf<std::string> { static constexpr MethodArgKind kind = MethodArgKind::Text; };
template <> struct ArgKindOf<const std::string&> { static constexpr MethodArgKind kind = MethodArgKind::Text; };

// Converts a call's argument to the parameter a method takes; a missing or
// differently typed argument becomes the parameter's nearest meaning.
template <class A>
std::decay_t<A> ConvertArg(const MethodArg& a) {
    using D = std::decay_t<A>;
    return std::visit(
        [](const auto& x) -> D {
            using X = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<X, std::monostate>) return D{};
            else if constexpr (std::is_same_v<D, std::string>) {
                if constexpr (std::is_same_v<X, std::string>) return x;
                else if constexpr (std::is_same_v<X, bool>) return x ? "true" : "false";
                else return std::to_string(x);
            } else if constexpr (std::is_same_v<X, std::string>) {
                return D{};
            } else {
                return static_cast<D>(x);
            }
        },
        a);
}
}  // namespace detail

template <class C>
void Reflector::Method(const char* name, void (C::*fn)()) {
    if (!WantsMethod(name)) return;
    using Fn = void (C::*)();
    OnMethod(
        name, MethodArgKind::None,
        [](Component* self, const void* f, const MethodArg&) {
            (static_cast<C*>(self)->*(*static_cast<const Fn*>(f)))();
        },
        &fn);
}

template <class C, class A>
void Reflector::Method(const char* name, void (C::*fn)(A)) {
    if (!WantsMethod(name)) return;
    using Fn = void (C::*)(A);
    OnMethod(
        name, detail::ArgKindOf<A>::kind,
        [](Component* self, const void* f, const MethodArg& arg) {
            (static_cast<C*>(self)->*(*static_cast<const Fn*>(f)))(detail::ConvertArg<A>(arg));
        },
        &fn);
}

}  // namespace rw
