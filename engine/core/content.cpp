#include "engine/core/content.h"

#include <algorithm>
#include <memory>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/component_registry.h"
#include "engine/core/content_values.h"
#include "engine/core/engine.h"
#include "engine/core/json_fields.h"

namespace rw {

using nlohmann::json;

namespace {
// Set by the program at start-up (it finds the folder); empty until then.
std::string& Root() {
    static std::string root;
    return root;
}

const char* const kObjectKeys[] = {"name",     "tag",   "layer",      "active",   "position",
                                   "rotation", "scale", "components", "children", "prefab"};
// Keys of a prefab placement that replace the prefab root's own.
const char* const kPlacementKeys[] = {"name", "tag", "layer", "active", "position", "rotation", "scale"};
constexpr int kMaxPrefabDepth = 16;

// The text under `key`, or "" when it is missing or not a text (the caller
// reports what it needs).
std::string TextOr(const json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A placed prefab's JSON: its root with the placement's keys on top, the
// placement's components merged by type (fields override) or added, and its
// children added.
json MergePlacement(json root, const json& placement) {
    for (const char* key : kPlacementKeys)
        if (auto it = placement.find(key); it != placement.end()) root[key] = *it;
    if (auto cs = placement.find("components"); cs != placement.end() && cs->is_array()) {
        json& mine = root["components"];
        if (!mine.is_array()) mine = json::array();
        for (const json& c : *cs) {
            auto same = std::find_if(mine.begin(), mine.end(), [&](const json& m) {
                return m.is_object() && c.is_object() && c.contains("type") && TextOr(m, "type") == TextOr(c, "type");
            });
            if (same == mine.end()) mine.push_back(c);
            else for (auto f = c.begin(); f != c.end(); ++f) (*same)[f.key()] = f.value();
        }
    }
    if (auto ch = placement.find("children"); ch != placement.end() && ch->is_array()) {
        json& mine = root["children"];
        if (!mine.is_array()) mine = json::array();
        for (const json& c : *ch) mine.push_back(c);
    }
    return root;
}

struct Builder {
    Builder(const std::string& src, bool tpl) : source(src), asTemplate(tpl) {}
    const std::string& source;
    bool asTemplate;
    std::vector<GameObject*> roots;
    // References resolve within the file they are written in: the top objects
    // of the loaded file (scope 0), or the root of a placed prefab. A path not
    // found inside a prefab is looked for in the file that placed it, and so
    // on outwards, so a placement can point a prefab's fields at objects of
    // the scene around it.
    struct Scope {
        GameObject* root;
        std::string name;  // the root's name inside its own file
        size_t outer;      // the scope of the file that placed it
    };
    std::vector<Scope> scopes{{nullptr, "", 0}};
    struct Ref {
        PendingRef ref;
        std::string objectPath;
        std::string component;
        size_t scope;
    };
    std::vector<Ref> refs;
    int prefabDepth = 0;

    [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
        throw ContentError(source + ": " + (where.empty() ? "" : where + ": ") + what);
    }

    glm::vec3 Vec(const json& j, const char* key, glm::vec3 def, const std::string& where) const {
        auto it = j.find(key);
        if (it == j.end()) return def;
        if (!it->is_array() || it->size() != 3)
            Fail(where, std::string("\"") + key + "\": expected 3 numbers, got " + it->dump());
        glm::vec3 v;
        for (int i = 0; i < 3; ++i) v[i] = ContentFloat((*it)[i], source, where + ": \"" + key + "\"");
        return v;
    }

    void Node(const json& j, GameObject* parent, const std::string& parentPath, size_t scope = 0) {
        if (!j.is_object()) Fail(parentPath, "expected an object, got " + j.dump());
        if (auto pf = j.find("prefab"); pf != j.end()) return Placement(j, *pf, parent, parentPath, scope);
        auto nameIt = j.find("name");
        if (nameIt == j.end() || !nameIt->is_string()) Fail(parentPath, "object without a \"name\" text");
        const std::string name = nameIt->get<std::string>();
        const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        for (auto it = j.begin(); it != j.end(); ++it)
            if (std::find(std::begin(kObjectKeys), std::end(kObjectKeys), it.key()) == std::end(kObjectKeys))
                Fail(path, "unknown key \"" + it.key() + "\"");

        GameObject* go = Engine::Current().CreateObject(name, asTemplate);
        if (!parent) roots.push_back(go);
        if (auto t = j.find("tag"); t != j.end()) {
            if (!t->is_string()) Fail(path, "\"tag\": expected a text");
            go->SetTag(t->get<std::string>());
        }
        if (auto l = j.find("layer"); l != j.end()) {
            const int layer = l->is_string() ? Layers::NameToLayer(l->get<std::string>()) : -1;
            if (layer < 0) Fail(path, "\"layer\": unknown layer " + l->dump());
            go->SetLayer(layer);
        }
        if (auto a = j.find("active"); a != j.end()) {
            if (!a->is_boolean()) Fail(path, "\"active\": expected true or false");
            go->SetActive(a->get<bool>());
        }
        Transform* t = go->transform();
        t->SetLocalPosition(Vec(j, "position", glm::vec3(0.0f), path));
        t->SetLocalEulerAngles(Vec(j, "rotation", glm::vec3(0.0f), path));
        t->SetLocalScale(Vec(j, "scale", glm::vec3(1.0f), path));
        if (parent) t->SetParent(parent->transform(), false);

        if (scope > 0 && !scopes[scope].root) scopes[scope].root = go;
        if (auto cs = j.find("components"); cs != j.end()) {
            if (!cs->is_array()) Fail(path, "\"components\": expected a list");
            for (const json& cj : *cs) Component(cj, go, path, scope);
        }
        if (auto ch = j.find("children"); ch != j.end()) {
            if (!ch->is_array()) Fail(path, "\"children\": expected a list");
            for (const json& cj : *ch) Node(cj, go, path, scope);
        }
    }

    // {"prefab": "prefabs/x.json", ...placement keys}: the prefab's tree built
    // in place, with its own references kept inside it.
    void Placement(const json& j, const json& file, GameObject* parent, const std::string& parentPath,
                   size_t outer) {
        const std::string name = TextOr(j, "name");
        const std::string where = parentPath.empty() ? name : parentPath + "/" + name;
        if (!file.is_string()) Fail(where, "\"prefab\": expected a file name");
        if (prefabDepth >= kMaxPrefabDepth) Fail(where, "prefabs placed within each other too deeply (a cycle?)");
        const std::string path = Content::Resolve(file.get<std::string>());
        std::shared_ptr<const json> placed;
        try {
            placed = Content::ReadJsonShared(path);
        } catch (const ContentError& e) {
            Fail(where, e.what());
        }
        const auto rootIt = placed->find("root");
        if (!placed->is_object() || rootIt == placed->end() || !rootIt->is_object())
            Fail(where, path + ": a prefab file needs a \"root\" object");
        const json& root = *rootIt;
        scopes.push_back({nullptr, TextOr(root, "name"), outer});
        const size_t scope = scopes.size() - 1;
        json merged = MergePlacement(root, j);
        merged.erase("prefab");
        ++prefabDepth;
        Node(merged, parent, parentPath, scope);
        --prefabDepth;
    }

    void Component(const json& cj, GameObject* go, const std::string& path, size_t scope) {
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
            Fail(path, "component without a \"type\" text");
        const std::string type = cj["type"].get<std::string>();
        auto comp = ComponentRegistry::Create(type);
        if (!comp) Fail(path, "unknown component \"" + type + "\"");
        JsonFieldReader reader(cj);
        reader.target = comp.get();
        try {
            comp->Reflect(reader);
        } catch (const std::runtime_error& e) {
            Fail(path, type + ": " + e.what());
        }
        if (auto unused = reader.UnusedKeys(); !unused.empty())
            Fail(path, type + ": unknown field \"" + unused.front() + "\"");
        for (auto& r : reader.refs) refs.push_back({r, path, type, scope});
        go->Attach(std::move(comp));
    }

    GameObject* FindPath(const std::string& p, size_t scope) const {
        const size_t slash = p.find('/');
        const std::string head = p.substr(0, slash);
        if (const Scope& s = scopes[scope]; s.root) {
            if (head != s.name) return nullptr;
            if (slash == std::string::npos) return s.root;
            Transform* t = s.root->transform()->Find(p.substr(slash + 1));
            return t ? t->gameObject() : nullptr;
        }
        for (GameObject* r : roots) {
            if (r->name() != head) continue;
            if (slash == std::string::npos) return r;
            if (Transform* t = r->transform()->Find(p.substr(slash + 1))) return t->gameObject();
        }
        return nullptr;
    }

    void ResolveRefs() {
        for (const Ref& r : refs) {
            const std::string where = r.objectPath + ": " + r.component + ": field " + r.ref.where;
            GameObject* target = FindPath(r.ref.path, r.scope);
            for (size_t s = r.scope; !target && s != 0;) {
                s = scopes[s].outer;
                target = FindPath(r.ref.path, s);
            }
            if (!target) Fail(where, "no object at \"" + r.ref.path + "\"");
            Object* o = r.ref.type->resolve(target);
            if (!o) Fail(where, "object \"" + r.ref.path + "\" has no component of the field's type");
            r.ref.handle->Set(o);
        }
    }
};
}  // namespace

const std::string& Content::root() { return Root(); }
void Content::SetRoot(std::string dir) { Root() = std::move(dir); }

std::string Content::Resolve(const std::string& relPath) {
    if (!relPath.empty() && relPath[0] == '/') return relPath;
    return Root() + "/" + relPath;
}

bool Content::IsSafeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.back() == '/') return false;
    size_t partStart = 0;
    for (size_t i = 0; i <= name.size(); ++i) {
        if (i == name.size() || name[i] == '/') {
            const std::string_view part = name.substr(partStart, i - partStart);
            if (part.empty() || part == "." || part == "..") return false;
            partStart = i + 1;
            continue;
        }
        const char c = name[i];
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

std::string Content::JsonFault(const json::exception& e) {
    // "[json.exception.out_of_range.406] number overflow ..." -> "number overflow ..."
    const std::string what = e.what();
    const size_t tag = what.find("] ");
    return what.rfind("[json.exception.", 0) == 0 && tag != std::string::npos ? what.substr(tag + 2) : what;
}

namespace {
// The entry a parser was reading when it failed, as "key.list[2].key"; only
// worked out after a failure, so good files parse at full speed.
class EntryTracker {
public:
    using number_integer_t = json::number_integer_t;
    using number_unsigned_t = json::number_unsigned_t;
    using number_float_t = json::number_float_t;
    using string_t = json::string_t;
    using binary_t = json::binary_t;

    bool null() { return Value(); }
    bool boolean(bool) { return Value(); }
    bool number_integer(number_integer_t) { return Value(); }
    bool number_unsigned(number_unsigned_t) { return Value(); }
    bool number_float(number_float_t, const string_t&) { return Value(); }
    bool string(string_t&) { return Value(); }
    bool binary(binary_t&) { return Value(); }
    bool start_object(std::size_t) { return Open(false); }
    bool start_array(std::size_t) { return Open(true); }
    bool key(string_t& k) {
        levels_.back().key = k;
        return true;
    }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t, const std::string&, const json::exception&) { return false; }

    std::string Entry() const {
        std::string entry;
        for (const Level& l : levels_) {
            if (l.list) entry += "[" + std::to_string(l.index) + "]";
            else if (!l.key.empty()) entry += (entry.empty() ? "" : ".") + l.key;
        }
        return entry;
    }

private:
    struct Level {
        bool list = false;
        size_t index = 0;
        std::string key;
    };
    // A value is complete: the next fault lies after it, not in it.
    bool Value() {
        if (levels_.empty()) return true;
        if (levels_.back().list) ++levels_.back().index;
        else levels_.back().key.clear();
        return true;
    }
    bool Open(bool list) {
        levels_.push_back(Level{list, 0, {}});
        return true;
    }
    bool Close() {
        levels_.pop_back();
        return Value();
    }
    std::vector<Level> levels_;
};

std::string FailingEntry(const std::string& text) {
    EntryTracker tracker;
    return json::sax_parse(text, &tracker) ? std::string() : tracker.Entry();
}
}  // namespace

namespace {
std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw ContentError(path + ": cannot read the file");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

json ParseText(const std::string& text, const std::string& path) {
    try {
        return json::parse(text);
    } catch (const json::exception& e) {
        const std::string entry = FailingEntry(text);
        // A number beyond a double is well-formed text the parser still cannot hold.
        const char* kind = dynamic_cast<const json::parse_error*>(&e) ? "not valid JSON: " : "";
        throw ContentError(path + ": " + (entry.empty() ? "" : entry + ": ") + kind + Content::JsonFault(e));
    }
}
}  // namespace

json Content::ReadJson(const std::string& path) { return ParseText(ReadText(path), path); }

std::shared_ptr<const json> Content::ReadJsonShared(const std::string& path) {
    struct Parsed {
        std::string text;
        std::shared_ptr<const json> value;
    };
    static std::map<std::string, Parsed> cache;
    // Reading the text is cheap next to parsing it, and compares exactly.
    std::string text = ReadText(path);
    Parsed& p = cache[path];
    if (!p.value || p.text != text) {
        p.value = std::make_shared<const json>(ParseText(text, path));
        p.text = std::move(text);
    }
    return p.value;
}

std::vector<GameObject*> Content::BuildObjects(const json& objects, const std::string& source,
                                               bool asTemplate) {
    Engine& engine = Engine::Current();
    Builder b(source, asTemplate);
    engine.BeginBuild();
    try {
        if (!objects.is_array()) b.Fail("", "expected a list of objects");
        for (const json& j : objects) b.Node(j, nullptr, "");
        b.ResolveRefs();
    } catch (...) {
        // Nothing of a broken file stays in the world.
        for (GameObject* r : b.roots) engine.DestroyImmediate(r);
        engine.EndBuild(nullptr);
        throw;
    }
    engine.EndBuild(nullptr);
    if (!asTemplate)
        for (GameObject* r : b.roots) engine.WakeObjects(r);
    return b.roots;
}

std::vector<GameObject*> Content::LoadSceneObjects(const std::string& relPath) {
    const std::string path = Resolve(relPath);
    return ParseFile(path, [&](const json& j) {
        if (!j.is_object() || !j.contains("objects"))
            throw ContentError(path + ": a scene file needs an \"objects\" list");
        return BuildObjects(j["objects"], path, false);
    });
}

GameObject* Content::LoadPrefab(const std::string& relPath) {
    // Templates belong to the engine that loaded them; a new engine reloads.
    static std::map<std::string, Handle<GameObject>> cache;
    if (GameObject* t = cache[relPath].get()) return t;
    const std::string path = Resolve(relPath);
    GameObject* root = ParseFile(path, [&](const json& j) {
        if (!j.is_object() || !j.contains("root"))
            throw ContentError(path + ": a prefab file needs a \"root\" object");
        return BuildObjects(json::array({j["root"]}), path, true).front();
    });
    cache[relPath] = root;
    return root;
}

}  // namespace rw
