#include "engine/core/content.h"

#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <cstring>
#include <deque>
#include <memory>
#include <fstream>
#include <map>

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

// Node refuses a key that is not listed here, so a misspelt one is reported instead of ignored. A
// new object key must be added here as well as read in Node.
const char* const kObjectKeys[] = {"name",     "tag",   "layer",      "active",   "position",
                                   "rotation", "scale", "components", "children", "prefab"};
// Keys of a prefab placement that replace the prefab root's own.
const char* const kPlacementKeys[] = {"name", "tag", "layer", "active", "position", "rotation", "scale"};
// Stops a prefab that places itself, directly or through others, from recursing without end.
constexpr int kMaxPrefabDepth = 16;

// The text under `key`, or "" when it is missing or not a text (the caller
// reports what it needs).
std::string TextOr(const json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A placed prefab's root seen through its placement, without copying either:
// the placement's keys replace the root's own, its components merge into the
// root's by type (fields override) or are added, and its children are added.
class PlacedRoot {
public:
    PlacedRoot(const json& root, const json& placement) : root_(root), placement_(placement) {}

    const json& root() const { return root_; }
    // The value under `key` after the placement, or null.
    const json* Find(const char* key) const {
        if (std::find_if(std::begin(kPlacementKeys), std::end(kPlacementKeys), [&](const char* k) {
                return std::strcmp(k, key) == 0;
            }) != std::end(kPlacementKeys))
            if (auto it = placement_.find(key); it != placement_.end()) return &*it;
        auto it = root_.find(key);
        return it != root_.end() ? &*it : nullptr;
    }
    // The placement's list under `key`, or null when it has none to add.
    const json* Added(const char* key) const {
        auto it = placement_.find(key);
        return it != placement_.end() && it->is_array() ? &*it : nullptr;
    }
    // The root's components with the placement's merged in, in order; a
    // merged one is a copy kept in `merged`, the others are the files' own.
    std::vector<const json*> Components(std::deque<json>& merged) const {
        std::vector<const json*> out;
        if (auto mine = root_.find("components"); mine != root_.end() && mine->is_array())
            for (const json& c : *mine) out.push_back(&c);
        std::vector<json*> copies(out.size(), nullptr);
        for (const json& c : *Added("components")) {
            auto same = std::find_if(out.begin(), out.end(), [&](const json* m) {
                return m->is_object() && c.is_object() && c.contains("type") && TextOr(*m, "type") == TextOr(c, "type");
            });
            if (same == out.end()) {
                out.push_back(&c);
                copies.push_back(nullptr);
                continue;
            }
            const size_t i = static_cast<size_t>(same - out.begin());
            if (!copies[i]) {
                copies[i] = &merged.emplace_back(*out[i]);
                out[i] = copies[i];
            }
            for (auto f = c.begin(); f != c.end(); ++f) (*copies[i])[f.key()] = f.value();
        }
        return out;
    }

private:
    const json& root_;
    const json& placement_;
};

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

    glm::vec3 Vec(const json* it, const char* key, glm::vec3 def, const std::string& where) const {
        if (!it) return def;
        if (!it->is_array() || it->size() != 3)
            Fail(where, std::string("\"") + key + "\": expected 3 numbers, got " + it->dump());
        glm::vec3 v;
        for (int i = 0; i < 3; ++i) v[i] = ContentFloat((*it)[i], source, where + ": \"" + key + "\"");
        return v;
    }

    // An object of a file, or (with `placed`) the root of a placed prefab
    // seen through its placement.
    void Node(const json& j, GameObject* parent, const std::string& parentPath, size_t scope = 0,
              const PlacedRoot* placed = nullptr) {
        if (!j.is_object()) Fail(parentPath, "expected an object, got " + j.dump());
        auto find = [&](const char* key) -> const json* {
            if (placed) return placed->Find(key);
            auto it = j.find(key);
            return it != j.end() ? &*it : nullptr;
        };
        if (!placed)
            if (auto pf = j.find("prefab"); pf != j.end()) return Placement(j, *pf, parent, parentPath, scope);
        const json* nameJ = find("name");
        if (!nameJ || !nameJ->is_string()) Fail(parentPath, "object without a \"name\" text");
        const std::string& name = nameJ->get_ref<const std::string&>();
        const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        // A placed root's own "prefab" key is not read (the placement's file is).
        for (auto it = j.begin(); it != j.end(); ++it)
            if (std::find(std::begin(kObjectKeys), std::end(kObjectKeys), it.key()) == std::end(kObjectKeys))
                Fail(path, "unknown key \"" + it.key() + "\"");

        GameObject* go = Engine::Current().CreateObject(name, asTemplate);
        if (!parent) roots.push_back(go);
        if (const json* t = find("tag")) {
            if (!t->is_string()) Fail(path, "\"tag\": expected a text");
            go->SetTag(t->get<std::string>());
        }
        if (const json* l = find("layer")) {
            const int layer = l->is_string() ? Layers::NameToLayer(l->get<std::string>()) : -1;
            if (layer < 0) Fail(path, "\"layer\": unknown layer " + l->dump());
            go->SetLayer(layer);
        }
        if (const json* a = find("active")) {
            if (!a->is_boolean()) Fail(path, "\"active\": expected true or false");
            go->SetActive(a->get<bool>());
        }
        Transform* t = go->transform();
        t->SetLocalPosition(Vec(find("position"), "position", glm::vec3(0.0f), path));
        t->SetLocalEulerAngles(Vec(find("rotation"), "rotation", glm::vec3(0.0f), path));
        t->SetLocalScale(Vec(find("scale"), "scale", glm::vec3(1.0f), path));
        if (parent) t->SetParent(parent->transform(), false);

        if (scope > 0 && !scopes[scope].root) scopes[scope].root = go;
        if (placed && placed->Added("components")) {
            std::deque<json> merged;
            for (const json* cj : placed->Components(merged)) Component(*cj, go, path, scope);
        } else if (const json* cs = find("components")) {
            if (!cs->is_array()) Fail(path, "\"components\": expected a list");
            for (const json& cj : *cs) Component(cj, go, path, scope);
        }
        const json* added = placed ? placed->Added("children") : nullptr;
        if (const json* ch = find("children"); ch && !(added && !ch->is_array())) {
            if (!ch->is_array()) Fail(path, "\"children\": expected a list");
            for (const json& cj : *ch) Node(cj, go, path, scope);
        }
        if (added)
            for (const json& cj : *added) Node(cj, go, path, scope);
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
        std::shared_ptr<const json> placedFile;
        try {
            placedFile = Content::ReadJsonShared(path);
        } catch (const ContentError& e) {
            Fail(where, e.what());
        }
        const auto rootIt = placedFile->find("root");
        if (!placedFile->is_object() || rootIt == placedFile->end() || !rootIt->is_object())
            Fail(where, path + ": a prefab file needs a \"root\" object");
        const json& root = *rootIt;
        scopes.push_back({nullptr, TextOr(root, "name"), outer});
        const size_t scope = scopes.size() - 1;
        const PlacedRoot placed(root, j);
        ++prefabDepth;
        Node(root, parent, parentPath, scope, &placed);
        --prefabDepth;
    }

    void Component(const json& cj, GameObject* go, const std::string& path, size_t scope) {
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
            Fail(path, "component without a \"type\" text");
        const std::string type = cj["type"].get<std::string>();
        // Owned here until Attach, so a failure while reading the fields frees the component.
        auto comp = ComponentRegistry::Create(type);
        if (!comp) Fail(path, "unknown component \"" + type + "\"");
        JsonFieldReader reader(cj);
        reader.target = comp.get();
        try {
            comp->Reflect(reader);
        } catch (const std::runtime_error& e) {
            Fail(path, type + ": " + e.what());
        }
        // A field the type does not list is an error; only the first is named.
        if (auto unused = reader.UnusedKeys(); !unused.empty())
            Fail(path, type + ": unknown field \"" + unused.front() + "\"");
        // The stored handle pointers stay valid after Attach, because moving the unique_ptr does
        // not move the component.
        for (auto& r : reader.refs) refs.push_back({r, path, type, scope});
        go->Attach(std::move(comp));
    }

    GameObject* FindPath(const std::string& p, size_t scope) const {
        const size_t slash = p.find('/');
        // "Door/Hinge/Pin" splits into the head "Door" and the rest "Hinge/Pin", which is looked
        // up below the head's transform. Without a slash the head is the whole path.
        const std::string head = p.substr(0, slash);
        if (const Scope& s = scopes[scope]; s.root) {
            // Compared with the name in the prefab's file, since the object itself may have been
            // renamed by its placement.
            if (head != s.name) return nullptr;
            if (slash == std::string::npos) return s.root;
            Transform* t = s.root->transform()->Find(p.substr(slash + 1));
            return t ? t->gameObject() : nullptr;
        }
        for (GameObject* r : roots) {
            if (r->name() != head) continue;
            if (slash == std::string::npos) return r;
            // Top objects may share a name, so when one lacks the rest of the path the search goes
            // on to the next.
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
    // Runs one step past the last character so that the final part is checked like the others.
    // "a/../b" and "a//b" are refused, while "a..b" passes because only a whole part of dots
    // counts.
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
    // The rfind at position 0 is a starts-with test; text without the library's tag is returned
    // unchanged.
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

    // The callbacks return true to keep the parser going; the values themselves are not kept, only
    // the position.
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
        // Keys occur only inside an object, so the innermost level is that object's.
        levels_.back().key = k;
        return true;
    }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    // Returning false ends the parse and leaves the levels as they stood at the fault.
    bool parse_error(std::size_t, const std::string&, const json::exception&) { return false; }

    std::string Entry() const {
        std::string entry;
        // Goes from the outermost level inwards. In {"layers": [{}, {"freq": ?}]} the levels hold
        // the key "layers", index 1 and the key "freq", giving "layers[1].freq". An object between
        // two entries has an empty key and adds nothing.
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
        // Closing the outermost object or list, or reading a lone top value, leaves no level to
        // update.
        if (levels_.empty()) return true;
        if (levels_.back().list) ++levels_.back().index;
        else levels_.back().key.clear();
        return true;
    }
    bool Open(bool list) {
        // The enclosing level keeps its key or index while this one is open, so the path leads
        // through it.
        levels_.push_back(Level{list, 0, {}});
        return true;
    }
    bool Close() {
        levels_.pop_back();
        // A closed object or list counts as one finished value of the level around it.
        return Value();
    }
    std::vector<Level> levels_;
};

std::string FailingEntry(const std::string& text) {
    EntryTracker tracker;
    // Parses the text a second time with the tracker; gives "" when the parse succeeds or the
    // fault lies outside a named entry or list.
    return json::sax_parse(text, &tracker) ? std::string() : tracker.Entry();
}
}  // namespace

namespace {
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError(path + ": cannot read the file");
    std::string text;
    char chunk[1 << 16];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) text.append(chunk, static_cast<size_t>(in.gcount()));
    return text;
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

namespace {
// What a file's status says of its contents: the same status after a read
// means the same text, unless the file was changed within the clock's
// granularity of that read (then the text itself is compared).
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    timespec modified{}, changed{};
    bool operator==(const FileStamp& o) const {
        return device == o.device && inode == o.inode && size == o.size && modified.tv_sec == o.modified.tv_sec &&
               modified.tv_nsec == o.modified.tv_nsec && changed.tv_sec == o.changed.tv_sec &&
               changed.tv_nsec == o.changed.tv_nsec;
    }
};

bool Stamp(const std::string& path, FileStamp& out) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return false;
    out = {st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
    return true;
}

// A file last changed this long before it was read cannot change again
// without its status showing it.
constexpr time_t kSettledSeconds = 2;
}  // namespace

std::shared_ptr<const json> Content::ReadJsonShared(const std::string& path) {
    struct Parsed {
        std::string text;
        std::shared_ptr<const json> value;
        FileStamp stamp;
        bool settled = false;  // the stamp alone tells whether the text changed
    };
    // Never destroyed: freeing every parsed file node by node would only slow
    // the program's exit; the memory stays reachable until the process ends.
    static auto& cache = *new std::map<std::string, Parsed>;
    Parsed& p = cache[path];
    FileStamp now;
    const bool stamped = Stamp(path, now);
    if (p.value && p.settled && stamped && now == p.stamp) return p.value;
    // Reading the text is cheap next to parsing it, and compares exactly.
    std::string text = ReadText(path);
    if (!p.value || p.text != text) {
        p.value = std::make_shared<const json>(ParseText(text, path));
        p.text = std::move(text);
    }
    timespec readAt{};
    clock_gettime(CLOCK_REALTIME, &readAt);
    p.stamp = now;
    p.settled = stamped && now.changed.tv_sec + kSettledSeconds < readAt.tv_sec &&
                now.modified.tv_sec + kSettledSeconds < readAt.tv_sec;
    return p.value;
}

std::vector<GameObject*> Content::BuildObjects(const json& objects, const std::string& source,
                                               bool asTemplate) {
    Engine& engine = Engine::Current();
    Builder b(source, asTemplate);
    // Must be matched by EndBuild on both ways out, which is why the failure path calls it too
    // before rethrowing.
    engine.BeginBuild();
    try {
        if (!objects.is_array()) b.Fail("", "expected a list of objects");
        for (const json& j : objects) b.Node(j, nullptr, "");
        // Runs after the loop so that references can point at any object of the list, earlier or
        // later.
        b.ResolveRefs();
    } catch (...) {
        // Nothing of a broken file stays in the world.
        for (GameObject* r : b.roots) engine.DestroyImmediate(r);
        engine.EndBuild(nullptr);
        throw;
    }
    engine.EndBuild(nullptr);
    // Waking comes after the references are set, so Awake can already use them. Templates are
    // returned without being woken.
    if (!asTemplate)
        for (GameObject* r : b.roots) engine.WakeObjects(r);
    return b.roots;
}

std::vector<GameObject*> Content::LoadSceneObjects(const std::string& relPath) {
    const std::string path = Resolve(relPath);
    // The resolved path also serves as the source name in the errors of the build.
    return ParseFile(path, [&](const json& j) {
        if (!j.is_object() || !j.contains("objects"))
            throw ContentError(path + ": a scene file needs an \"objects\" list");
        return BuildObjects(j["objects"], path, false);
    });
}

GameObject* Content::LoadPrefab(const std::string& relPath) {
    // Templates belong to the engine that loaded them; a new engine reloads.
    static std::map<std::string, Handle<GameObject>> cache;
    // The handle gives null for a name not loaded yet and for a template that no longer exists;
    // both lead to a fresh load. The key is the name as given, before Resolve.
    if (GameObject* t = cache[relPath].get()) return t;
    const std::string path = Resolve(relPath);
    GameObject* root = ParseFile(path, [&](const json& j) {
        if (!j.is_object() || !j.contains("root"))
            throw ContentError(path + ": a prefab file needs a \"root\" object");
        // The root is wrapped in a list of one, so a build that does not throw returns exactly one
        // object and front() is valid.
        return BuildObjects(json::array({j["root"]}), path, true).front();
    });
    // Reached only after a successful build; after a failed one the entry stays empty and the next
    // call reads the file again.
    cache[relPath] = root;
    return root;
}

}  // namespace rw
