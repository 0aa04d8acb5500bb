#pragma once
// Reflection visitors used inside the engine: a do-nothing base, the method
// caller and the reference remapper of copies.
#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/reflect.h"

namespace rw {

// Ignores everything; visitors that care about one thing derive from it.
class NullReflector : public Reflector {
public:
    void Field(const char*, bool&) override {}
    void Field(const char*, int&) override {}
    void Field(const char*, float&) override {}
    void Field(const char*, double&) override {}
    void Field(const char*, std::string&) override {}
    void Field(const char*, glm::vec2&) override {}
    void Field(const char*, glm::vec3&) override {}
    void Field(const char*, glm::vec4&) override {}
    void Field(const char*, glm::quat&) override {}
    void Ref(const char*, HandleBase&, const RefType&) override {}
    void List(const char*, ListAccess&) override {}
    void BeginRecord(const char*) override {}
    void EndRecord() override {}
    using Reflector::Field;
};

// Calls the first listed method of the given name.
class MethodCaller : public NullReflector {
public:
    MethodCaller(const std::string& name, const MethodArg& arg) : name_(name), arg_(arg) {}
    bool WantsMethod(const char* name) override { return !called_ && name_ == name; }
    void OnMethod(const char*, MethodArgKind, void (*invoke)(Component*, const void*, const MethodArg&),
                  const void* fn) override {
        called_ = true;
        invoke(target, fn, arg_);
    }
    bool called() const { return called_; }

private:
    const std::string& name_;
    const MethodArg& arg_;
    bool called_ = false;
};

// Collects the names and argument kinds of every listed method.
class MethodLister : public NullReflector {
public:
    struct Entry {
        std::string name;
        MethodArgKind kind;
    };
    std::vector<Entry> methods;
    bool WantsMethod(const char*) override { return true; }
    void OnMethod(const char* name, MethodArgKind kind,
                  void (*)(Component*, const void*, const MethodArg&), const void*) override {
        methods.push_back({name, kind});
    }
};

// Each object of a copied subtree with its copy, sorted by the original.
using CopyMap = std::vector<std::pair<const Object*, Object*>>;

// Points references at copies: every reference to an object of the copied
// subtree is replaced by the reference to its copy.
class RefRemapper : public NullReflector {
public:
    explicit RefRemapper(const CopyMap& map) : map_(map) {}
    void Ref(const char*, HandleBase& h, const RefType&) override {
        const Object* o = h.object();
        auto it = std::lower_bound(map_.begin(), map_.end(), o,
                                   [](const CopyMap::value_type& e, const Object* key) { return e.first < key; });
        if (it != map_.end() && it->first == o) h.Set(it->second);
    }
    void List(const char*, ListAccess& list) override {
        for (size_t i = 0; i < list.size(); ++i) list.VisitElement(*this, i);
    }

private:
    const CopyMap& map_;
};

}  // namespace rw
