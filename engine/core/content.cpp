#include "engine/core/content.h"

#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/json_fields.h"

namespace rw {

using nlohmann::json;

namespace {
std::string g_root = RW_CONTENT_DIR;

const char* const kObjectKeys[] = {"name", "tag", "layer", "active", "position",
                                   "rotation", "scale", "components", "children"};

struct Builder {
    const std::string& source;
    bool asTemplate;
    std::vector<GameObject*> roots;
    struct Ref {
        PendingRef ref;
        std::string objectPath;
        std::string component;
    };
    std::vector<Ref> refs;

    [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
        throw ContentError(source + ": " + (where.empty() ? "" : where + ": ") + what);
    }

    glm::vec3 Vec(const json& j, const char* key, glm::vec3 def, const std::string& where) const {
        auto it = j.find(key);
        if (it == j.end()) return def;
        if (!it->is_array() || it->size() != 3 || !(*it)[0].is_number() || !(*it)[1].is_number() ||
            !(*it)[2].is_number())
            Fail(where, std::string("\"") + key + "\": expected 3 numbers, got " + it->dump());
        return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
    }

    void Node(const json& j, GameObject* parent, const std::string& parentPath) {
        if (!j.is_object()) Fail(parentPath, "expected an object, got " + j.dump());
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

        if (auto cs = j.find("components"); cs != j.end()) {
            if (!cs->is_array()) Fail(path, "\"components\": expected a list");
            for (const json& cj : *cs) Component(cj, go, path);
        }
        if (auto ch = j.find("children"); ch != j.end()) {
            if (!ch->is_array()) Fail(path, "\"children\": expected a list");
            for (const json& cj : *ch) Node(cj, go, path);
        }
    }

    void Component(const json& cj, GameObject* go, const std::string& path) {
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
        for (auto& r : reader.refs) refs.push_back({r, path, type});
        go->Attach(std::move(comp));
    }

    GameObject* FindPath(const std::string& p) const {
        const size_t slash = p.find('/');
        const std::string head = p.substr(0, slash);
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
            GameObject* target = FindPath(r.ref.path);
            if (!target) Fail(where, "no object at \"" + r.ref.path + "\"");
            Object* o = r.ref.type->resolve(target);
            if (!o) Fail(where, "object \"" + r.ref.path + "\" has no component of the field's type");
            r.ref.handle->Set(o);
        }
    }
};
}  // namespace

const std::string& Content::root() { return g_root; }
void Content::SetRoot(std::string dir) { g_root = std::move(dir); }

std::string Content::Resolve(const std::string& relPath) {
    if (!relPath.empty() && relPath[0] == '/') return relPath;
    return g_root + "/" + relPath;
}

json Content::ReadJson(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw ContentError(path + ": cannot read the file");
    std::stringstream ss;
    ss << in.rdbuf();
    try {
        return json::parse(ss.str());
    } catch (const json::parse_error& e) {
        throw ContentError(path + ": not valid JSON: " + e.what());
    }
}

std::vector<GameObject*> Content::BuildObjects(const json& objects, const std::string& source,
                                               bool asTemplate) {
    Engine& engine = Engine::Current();
    Builder b{source, asTemplate, {}, {}};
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
    const json j = ReadJson(path);
    if (!j.is_object() || !j.contains("objects"))
        throw ContentError(path + ": a scene file needs an \"objects\" list");
    return BuildObjects(j["objects"], path, false);
}

GameObject* Content::LoadPrefab(const std::string& relPath) {
    // Templates belong to the engine that loaded them; a new engine reloads.
    static std::map<std::string, Handle<GameObject>> cache;
    if (GameObject* t = cache[relPath].get()) return t;
    const std::string path = Resolve(relPath);
    const json j = ReadJson(path);
    if (!j.is_object() || !j.contains("root"))
        throw ContentError(path + ": a prefab file needs a \"root\" object");
    GameObject* root = BuildObjects(json::array({j["root"]}), path, true).front();
    cache[relPath] = root;
    return root;
}

}  // namespace rw
