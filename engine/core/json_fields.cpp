/*
 * Moves reflected fields into JSON and back. A component's Reflect calls one visitor method per
 * field; the writer puts the value into the array or object on top of its stack, and the reader
 * looks the name up in the object on top of its own. Records push a scope and EndRecord pops it,
 * so the two calls must pair up. The reader notes the keys it finds, which lets leftover ones be
 * reported when a record closes or through UnusedKeys. Paths to objects are only queued in `refs`,
 * for the caller to resolve.
 */
#include "engine/core/json_fields.h"

#include <algorithm>
#include <limits>

#include "engine/core/content_values.h"
#include "engine/core/game_object.h"

namespace rw {

using nlohmann::json;

// ---- writer ----------------------------------------------------------------

void JsonFieldWriter::Put(const char* name, json v) {
    // An array on top means a list is being visited: the value is appended and the name goes
    // unused.
    json& top = *stack_.back();
    if (top.is_array()) top.push_back(std::move(v));
    else top[name] = std::move(v);
}

void JsonFieldWriter::Field(const char* n, glm::vec3& v) { Put(n, json::array({v.x, v.y, v.z})); }
void JsonFieldWriter::Field(const char* n, glm::vec4& v) {
    Put(n, json::array({v.x, v.y, v.z, v.w}));
}
void JsonFieldWriter::Field(const char* n, glm::quat& v) {
    const glm::vec3 e = EulerFromQuat(v);
    Put(n, json::array({e.x, e.y, e.z}));
}

// Anything that is not a GameObject is taken to be a Component and written as its owner's path.
// The component's type is therefore not in the text; reading it back relies on the field's
// RefType.
void JsonFieldWriter::Ref(const char* n, HandleBase& h, const RefType&) {
    Object* o = h.object();
    if (!o) return Put(n, nullptr);
    const GameObject* go = dynamic_cast<GameObject*>(o);
    if (!go) go = static_cast<Component*>(o)->gameObject();
    Put(n, go->transform()->Path());
}

void JsonFieldWriter::List(const char* n, ListAccess& list) {
    Put(n, json::array());
    json& top = *stack_.back();
    // The pointer goes to the stored array, not to the temporary given to Put. It stays valid
    // because only the top of the stack grows until the pop.
    stack_.push_back(top.is_array() ? &top.back() : &top[n]);
    for (size_t i = 0; i < list.size(); ++i) list.VisitElement(*this, i);
    stack_.pop_back();
}

void JsonFieldWriter::BeginRecord(const char* n) {
    Put(n, json::object());
    json& top = *stack_.back();
    stack_.push_back(top.is_array() ? &top.back() : &top[n]);
}

// ---- reader ----------------------------------------------------------------

std::string JsonFieldReader::Name(const char* name) const {
    // With listPath_ at `points[2]`, field `x` reads "points[2].x", and an element, whose name is
    // empty, reads "points[2]".
    std::string out = listPath_;
    if (*name) out += (out.empty() ? "" : ".") + std::string(name);
    return "\"" + out + "\"";
}

const json* JsonFieldReader::Lookup(const char* name) {
    Scope& s = stack_.back();
    // A list element is handed out once, whatever the name, then cleared so that a later lookup in
    // this scope goes by key again.
    if (s.element) {
        const json* e = s.element;
        s.element = nullptr;
        return e;
    }
    if (!s.obj->is_object()) return nullptr;
    auto it = s.obj->find(name);
    if (it == s.obj->end()) return nullptr;
    s.used.emplace_back(name);
    return &*it;
}

void JsonFieldReader::CheckNumber(const json& j, const char* name, double lo, double hi, bool whole) const {
    if (std::string fault = NumberFault(j, lo, hi, whole); !fault.empty())
        throw std::runtime_error("field " + Name(name) + ": " + fault);
}

const json* JsonFieldReader::Number(const char* name, double lo, double hi, bool whole) {
    const json* j = Lookup(name);
    if (j) CheckNumber(*j, name, lo, hi, whole);
    return j;
}

void JsonFieldReader::Field(const char* n, int& v) {
    using Limits = std::numeric_limits<int>;
    // The range is checked before the cast, since converting a double that does not fit an int is
    // undefined.
    if (const json* j = Number(n, Limits::min(), Limits::max(), true)) v = static_cast<int>(j->get<double>());
}

void JsonFieldReader::Field(const char* n, float& v) {
    using Limits = std::numeric_limits<float>;
    if (const json* j = Number(n, Limits::lowest(), Limits::max(), false)) v = j->get<float>();
}

void JsonFieldReader::Field(const char* n, double& v) {
    using Limits = std::numeric_limits<double>;
    if (const json* j = Number(n, Limits::lowest(), Limits::max(), false)) v = j->get<double>();
}

void JsonFieldReader::EnumField(const char* n, int& v, bool (*isValue)(int), int last) {
    const json* j = Lookup(n);
    if (!j) return;
    // The range check keeps the cast valid; isValue then catches gaps. With values 0, 1 and 4,
    // `last` is 4, so 3 passes the range but is still refused.
    CheckNumber(*j, n, 0, last, true);
    const int x = static_cast<int>(j->get<double>());
    if (!isValue(x)) throw std::runtime_error("field " + Name(n) + ": " + j->dump() + " names no value of the field");
    v = x;
}

void JsonFieldReader::GetVec(const char* name, float* v, int n) {
    if (const json* j = Lookup(name)) ReadVec(*j, name, v, n);
}

// Fills `n` consecutive floats from `v`, so callers pass the first member of a vector with at
// least that many.
void JsonFieldReader::ReadVec(const json& j, const char* name, float* v, int n) const {
    if (!j.is_array() || static_cast<int>(j.size()) != n)
        throw std::runtime_error("field " + Name(name) + ": expected " + std::to_string(n) + " numbers, got " +
                                 j.dump());
    using Limits = std::numeric_limits<float>;
    for (int i = 0; i < n; ++i) {
        CheckNumber(j[i], name, Limits::lowest(), Limits::max(), false);
        v[i] = j[i].get<float>();
    }
}

void JsonFieldReader::Field(const char* n, glm::quat& v) {
    // Rotations are written as Euler degrees.
    if (const json* j = Lookup(n)) {
        // Read into a temporary, so `v` keeps its old rotation if one of the angles is refused.
        glm::vec3 e(0.0f);
        ReadVec(*j, n, &e.x, 3);
        v = QuatFromEuler(e);
    }
}

void JsonFieldReader::Ref(const char* n, HandleBase& h, const RefType& type) {
    const json* j = Lookup(n);
    if (!j) return;
    if (j->is_null()) {
        h = HandleBase();
        return;
    }
    if (!j->is_string())
        throw std::runtime_error("field " + Name(n) + ": expected an object path or null, got " +
                                 j->dump());
    // Stores the address of the handle itself, so the field must not move until the path is
    // resolved. The name is built now because listPath_ will have changed by then.
    refs.push_back({&h, &type, j->get<std::string>(), Name(n)});
}

void JsonFieldReader::List(const char* n, ListAccess& list) {
    const json* j = Lookup(n);
    if (!j) return;
    if (!j->is_array())
        throw std::runtime_error("field " + Name(n) + ": expected a list, got " + j->dump());
    // Sized once, before the first visit: Ref keeps addresses of handles inside elements, and a
    // later resize could move them.
    list.resize(j->size());
    const std::string saved = listPath_;
    // Inside `a[1]`, a list `b` gets the base `a[1].b`, and its first element is reported as
    // `a[1].b[0]`.
    const std::string base = listPath_.empty() ? n : listPath_ + "." + n;
    for (size_t i = 0; i < j->size(); ++i) {
        listPath_ = base + "[" + std::to_string(i) + "]";
        // The top scope is fetched anew each time, because visiting a record pushes onto stack_
        // and may reallocate it.
        stack_.back().element = &(*j)[i];
        list.VisitElement(*this, i);
        stack_.back().element = nullptr;
    }
    listPath_ = saved;
}

void JsonFieldReader::BeginRecord(const char* n) {
    const json* j = Lookup(n);
    static const json empty = json::object();
    if (j && !j->is_object())
        throw std::runtime_error("field " + Name(n) + ": expected an object, got " + j->dump());
    // A record the file leaves out still gets an empty scope: its fields find nothing and keep
    // their defaults, and EndRecord has a scope to pop. `empty` is static because the scope holds
    // only a pointer.
    stack_.push_back({j ? j : &empty, {}});
}

void JsonFieldReader::EndRecord() {
    // Collected before the pop destroys the scope, and thrown after it. Only the first leftover
    // key is named.
    const std::vector<std::string> unused = Unused(stack_.back());
    stack_.pop_back();
    if (!unused.empty()) throw std::runtime_error("unknown field \"" + unused.front() + "\"");
}

std::vector<std::string> JsonFieldReader::UnusedKeys() const { return Unused(stack_.front()); }

std::vector<std::string> JsonFieldReader::Unused(const Scope& s) const {
    std::vector<std::string> out;
    if (!s.obj->is_object()) return out;
    // "type" is exempt in the top object alone; in a nested record it counts as unknown unless a
    // field reads it.
    for (auto it = s.obj->begin(); it != s.obj->end(); ++it)
        if ((&s != &stack_.front() || it.key() != "type") && std::find(s.used.begin(), s.used.end(), it.key()) == s.used.end())
            out.push_back(it.key());
    return out;
}

}  // namespace rw
