#pragma once
// Materials: a shader name and named parameters (colours, floats, textures).
// Content shares one material per name; a renderer that changes its look
// takes an instance copy so the shared material stays as authored.
#include <map>
#include <memory>
#include <string>

#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/render/texture.h"

namespace rw {

class Material {
public:
    Material() = default;
    explicit Material(std::string shader) : shader_(std::move(shader)) {}

    const std::string& shader() const { return shader_; }
    void SetShader(std::string s) { shader_ = std::move(s); }
    std::string name;

    void SetColor(const std::string& param, const glm::vec4& c) { colors_[param] = c; }
    void SetFloat(const std::string& param, float v) { floats_[param] = v; }
    void SetTexture(const std::string& param, TexturePtr t) { textures_[param] = std::move(t); }
    // A parameter never set reads as `fallback` (white, 0, none).
    glm::vec4 GetColor(const std::string& param, const glm::vec4& fallback = glm::vec4(1.0f)) const;
    float GetFloat(const std::string& param, float fallback = 0.0f) const;
    TexturePtr GetTexture(const std::string& param) const;
    bool HasColor(const std::string& param) const { return colors_.count(param) != 0; }
    bool HasFloat(const std::string& param) const { return floats_.count(param) != 0; }

    // The main colour, "_Color".
    glm::vec4 color() const { return GetColor("_Color"); }
    void SetColor(const glm::vec4& c) { SetColor("_Color", c); }

    const std::map<std::string, glm::vec4>& colors() const { return colors_; }
    const std::map<std::string, float>& floats() const { return floats_; }

private:
    std::string shader_ = "lit";
    std::map<std::string, glm::vec4> colors_;
    std::map<std::string, float> floats_;
    std::map<std::string, TexturePtr> textures_;
};

using MaterialPtr = std::shared_ptr<Material>;

// Shared materials by name. A name not yet registered is read from
// content/materials/<name>.json: {"shader": "lit", "colors": {"_Color":
// [r, g, b, a]}, "floats": {"_Glossiness": 0.2}}.
class Materials {
public:
    // The shared material of that name; throws ContentError when no material
    // of that name exists or its file is malformed.
    static MaterialPtr Get(const std::string& name);
    static void Add(const std::string& name, MaterialPtr material);
    // The plain white lit material of renderers that name none.
    static const MaterialPtr& Default();
    // Builds a material from its JSON description; `source` names it in errors.
    static MaterialPtr FromJson(const std::string& name, const nlohmann::json& j,
                                const std::string& source);
    // Forgets every shared material (tests, content reloads).
    static void Clear();
};

}  // namespace rw
