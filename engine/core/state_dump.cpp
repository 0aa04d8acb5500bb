/*
 * Gathers a JSON snapshot of the engine by calling the registered section builders in order.
 * Fields and Tree are helpers that describe components and object hierarchies through the
 * reflection writer.
 */
#include "engine/core/state_dump.h"

#include <fstream>

#include "engine/core/json_fields.h"

namespace rw {

using nlohmann::json;

void StateDump::AddSection(const std::string& name, std::function<json()> build) {
    auto& s = Engine::Current().GetSystem<StateDump>().sections_;
    for (auto& [n, fn] : s)
        if (n == name) {
            // A repeated name replaces the builder in place, keeping its position in the calling
            // order.
            fn = std::move(build);
            return;
        }
    s.emplace_back(name, std::move(build));
}

json StateDump::Build() {
    Engine& e = Engine::Current();
    json out = json::object();
    out["frame"] = e.time().frameCount;
    out["time"] = e.time().time;
    // Sections share the top object with "frame" and "time", so a section of either name would
    // overwrite it.
    for (auto& [name, fn] : e.GetSystem<StateDump>().sections_) out[name] = fn();
    return out;
}

bool StateDump::Write(const std::string& path) {
    // Opened before Build runs, so a path that cannot be opened costs no snapshot; an existing
    // file is emptied.
    std::ofstream f(path, std::ios::trunc);
    if (!f) return false;
    f << Build().dump(1, '\t') << '\n';
    return static_cast<bool>(f);
}

json StateDump::Fields(Component& c) {
    json out = json::object();
    JsonFieldWriter w(out);
    w.target = &c;
    c.Reflect(w);
    return out;
}

json StateDump::Tree(const GameObject& go) {
    json j = json::object();
    j["name"] = go.name();
    j["tag"] = go.tag();
    j["layer"] = Layers::LayerToName(go.layer());
    j["active"] = go.activeSelf();
    const glm::vec3 p = go.transform()->position();
    j["position"] = json::array({p.x, p.y, p.z});
    json comps = json::object();
    // Transform is left out because position and children are written separately. Entries are
    // keyed by type name, so of two components with the same type name the later one is kept.
    for (const auto& c : go.components())
        if (!dynamic_cast<Transform*>(c.get())) comps[c->TypeName()] = Fields(*c);
    j["components"] = std::move(comps);
    json kids = json::array();
    // Recurses through the whole subtree; an object without children gets an empty array.
    for (Transform* t : go.transform()->children()) kids.push_back(Tree(*t->gameObject()));
    j["children"] = std::move(kids);
    return j;
}

}  // namespace rw
