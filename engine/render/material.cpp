/*
 * Loads materials from JSON and shares them through one table by name, so those who ask for the
 * same name get the same object. Get tries the table first and reads the file only on a miss,
 * while Add places a ready-made material there directly. Parsing is strict: an unknown key or a
 * wrongly shaped value throws instead of being skipped.
 */
#include "engine/render/material.h"

#include <cctype>
#include <nlohmann/json.hpp>

#include "engine/core/content.h"
#include "engine/core/content_values.h"

namespace rw {
namespace {

std::map<std::string, MaterialPtr>& Shared() {
    static std::map<std::string, MaterialPtr> table;
    return table;
}

glm::vec4 ReadColor(const nlohmann::json& j, const std::string& source, const std::string& entry) {
    if (!j.is_array() || (j.size() != 3 && j.size() != 4))
        ContentFail(source, entry, "expected 3 or 4 numbers, got " + j.dump());
    // Starts at 1 so that three numbers give an opaque colour: [1, 0, 0] becomes (1, 0, 0, 1).
    glm::vec4 c(1.0f);
    for (size_t i = 0; i < j.size(); ++i) c[static_cast<int>(i)] = ContentFloat(j[i], source, entry);
    return c;
}

}  // namespace

glm::vec4 Material::GetColor(const std::string& param, const glm::vec4& fallback) const {
    auto it = colors_.find(param);
    return it == colors_.end() ? fallback : it->second;
}

float Material::GetFloat(const std::string& param, float fallback) const {
    auto it = floats_.find(param);
    return it == floats_.end() ? fallback : it->second;
}

TexturePtr Material::GetTexture(const std::string& param) const {
    auto it = textures_.find(param);
    return it == textures_.end() ? nullptr : it->second;
}

MaterialPtr Materials::Get(const std::string& name) {
    auto& table = Shared();
    // Looked up before the name check, so names registered through Add need not be valid file
    // names.
    if (auto it = table.find(name); it != table.end()) return it->second;
    // Names become file names under the materials folder.
    if (!Content::IsSafeName(name))
        throw ContentError("material \"" + name + "\": not a plain content name");
    const std::string path = Content::Resolve("materials/" + name + ".json");
    MaterialPtr m = Content::ParseFile(path, [&](const nlohmann::json& j) { return FromJson(name, j, path); });
    // Stored only after parsing succeeded; a failed load leaves no entry and the next Get reads
    // the file again.
    table[name] = m;
    return m;
}

// Replaces an earlier entry of that name, though holders of the old material keep it. The material
// must not be null, as its name is overwritten.
void Materials::Add(const std::string& name, MaterialPtr material) {
    material->name = name;
    Shared()[name] = std::move(material);
}

MaterialPtr Materials::FromJson(const std::string& name, const nlohmann::json& j,
                                const std::string& source) {
    if (!j.is_object()) throw ContentError(source + ": a material is a JSON object");
    auto m = std::make_shared<Material>();
    m->name = name;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const std::string entry = "\"" + key + "\"";
        if (key == "shader") {
            m->SetShader(ContentText(*it, source, entry));
        } else if (key == "colors" && it->is_object()) {
            for (auto c = it->begin(); c != it->end(); ++c)
                m->SetColor(c.key(), ReadColor(*c, source, entry + "." + c.key()));
        } else if (key == "floats" && it->is_object()) {
            for (auto f = it->begin(); f != it->end(); ++f)
                m->SetFloat(f.key(), ContentFloat(*f, source, entry + "." + f.key()));
        } else {
            // Also reached when "colors" or "floats" is present but is not an object.
            throw ContentError(source + ": unknown or malformed key \"" + key + "\"");
        }
    }
    return m;
}

// Kept outside the shared table, so Clear does not touch it. It is one object for all its users,
// so changing it changes every one of them.
const MaterialPtr& Materials::Default() {
    static const MaterialPtr plain = [] {
        auto m = std::make_shared<Material>("lit");
        m->name = "Default";
        return m;
    }();
    return plain;
}

// Materials still held elsewhere live on, but a later Get of the same name makes a separate
// object.
void Materials::Clear() { Shared().clear(); }

}  // namespace rw
