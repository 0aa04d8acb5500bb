#pragma once
// Reflection visitors between component fields and JSON: the writer serves the
// state dump; the reader serves content loading and reports every problem with
// the field's name.
#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/visitors.h"

namespace rw {

class Component;

// Writes every field; references become scene paths (or null).
class JsonFieldWriter : public NullReflector {
public:
    explicit JsonFieldWriter(nlohmann::json& out) { stack_.push_back(&out); }
    void Field(const char* n, bool& v) override { Put(n, v); }
    void Field(const char* n, int& v) override { Put(n, v); }
    void Field(const char* n, float& v) override { Put(n, v); }
    void Field(const char* n, double& v) override { Put(n, v); }
    void Field(const char* n, std::string& v) override { Put(n, v); }
    void Field(const char* n, glm::vec2& v) override { Put(n, nlohmann::json::array({v.x, v.y})); }
    void Field(const char* n, glm::vec3& v) override;
    void Field(const char* n, glm::vec4& v) override;
    void Field(const char* n, glm::quat& v) override;
    void Ref(const char* n, HandleBase& h, const RefType&) override;
    void List(const char* n, ListAccess& list) override;
    void BeginRecord(const char* n) override;
    void EndRecord() override { stack_.pop_back(); }
    using Reflector::Field;

private:
    void Put(const char* name, nlohmann::json v);
    std::vector<nlohmann::json*> stack_;
};

// A field a content file sets that names an object: resolved once the whole
// file is built.
struct PendingRef {
    HandleBase* handle;
    const RefType* type;
    std::string path;
    std::string where;  // field name, for errors
};

// Reads the fields a JSON object names; other fields keep their defaults.
// Unknown keys, wrong types, malformed values and numbers that are not finite
// or do not fit their field throw std::runtime_error with the field's name.
class JsonFieldReader : public NullReflector {
public:
    explicit JsonFieldReader(const nlohmann::json& in) { stack_.push_back({&in, {}}); }
    void Field(const char* n, bool& v) override { Get(n, v); }
    void Field(const char* n, int& v) override;
    void Field(const char* n, float& v) override;
    void Field(const char* n, double& v) override;
    void Field(const char* n, std::string& v) override { Get(n, v); }
    void Field(const char* n, glm::vec2& v) override { GetVec(n, &v.x, 2); }
    void Field(const char* n, glm::vec3& v) override { GetVec(n, &v.x, 3); }
    void Field(const char* n, glm::vec4& v) override { GetVec(n, &v.x, 4); }
    void Field(const char* n, glm::quat& v) override;
    void EnumField(const char* n, int& v, bool (*isValue)(int), int last) override;
    void Ref(const char* n, HandleBase& h, const RefType& type) override;
    void List(const char* n, ListAccess& list) override;
    void BeginRecord(const char* n) override;
    void EndRecord() override;
    using Reflector::Field;

    // Keys of the top object no field consumed ("type" is the loader's own).
    std::vector<std::string> UnusedKeys() const;
    std::vector<PendingRef> refs;

private:
    struct Scope {
        const nlohmann::json* obj;
        std::vector<std::string> used;
        const nlohmann::json* element = nullptr;  // set while visiting a list element
    };
    const nlohmann::json* Lookup(const char* name);
    template <class T>
    void Get(const char* name, T& v) {
        if (const nlohmann::json* j = Lookup(name)) {
            try {
                v = j->get<T>();
            } catch (const nlohmann::json::exception&) {
                throw std::runtime_error(std::string("field ") + Name(name) + ": expected " +
                                         TypeWord<T>() + ", got " + j->dump());
            }
        }
    }
    template <class T>
    static const char* TypeWord() {
        static_assert(std::is_same_v<T, bool> || std::is_same_v<T, std::string>, "numbers are read by Number");
        return std::is_same_v<T, bool> ? "true or false" : "a text";
    }
    // The number under `name` checked against [lo, hi] (whole when `whole`),
    // or null when the object does not name it.
    const nlohmann::json* Number(const char* name, double lo, double hi, bool whole);
    void CheckNumber(const nlohmann::json& j, const char* name, double lo, double hi, bool whole) const;
    void GetVec(const char* name, float* v, int n);
    void ReadVec(const nlohmann::json& j, const char* name, float* v, int n) const;
    std::vector<std::string> Unused(const Scope& s) const;
    std::string Name(const char* name) const;
    std::vector<Scope> stack_;
    std::string listPath_;
};

}  // namespace rw
