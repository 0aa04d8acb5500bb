#pragma once
// Loading of scenes and prefabs written as JSON under the content folder.
//
// An object is {"name", "tag", "layer", "active", "position", "rotation"
// (Euler degrees), "scale", "components": [{"type": ..., field: value...}],
// "children": [...]}; only "name" is required. A prefab file is {"root":
// object}; a scene file is {"objects": [object...]}. A field that refers to an
// object holds the path of names from a top object of the same file
// ("Platform/Arm"), or null.
//
// An object may instead place a prefab: {"prefab": "prefabs/train.json",
// "name", "position", ...}. The prefab's root is built there with the given
// name, tag, layer, active flag and transform replacing its own; components
// listed with the placement override fields of the prefab root's component of
// the same type (or are added), and listed children are added. References
// inside a placed prefab resolve within it, as in its own file.
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace rw {

class GameObject;

// Names the file, the object path and the field at fault.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Content {
public:
    // Folder that relative content paths start from.
    static const std::string& root();
    static void SetRoot(std::string dir);
    static std::string Resolve(const std::string& relPath);
    // Whether a name written in content (a clip, sound, sprite or material)
    // may become a path under the content folder: letters, digits, "_", "-"
    // and "." in non-empty parts joined by "/"; never "." or ".." as a part,
    // never a leading or trailing "/".
    static bool IsSafeName(std::string_view name);

    // A prefab as a template (never updated; copy it with Instantiate). Loaded
    // once per engine and kept.
    static GameObject* LoadPrefab(const std::string& relPath);
    // Builds a scene file's objects as live objects; they wake together.
    static std::vector<GameObject*> LoadSceneObjects(const std::string& relPath);
    // The same from JSON already in memory; `source` names it in errors.
    static std::vector<GameObject*> BuildObjects(const nlohmann::json& objects,
                                                 const std::string& source, bool asTemplate);
    // A JSON file; a file that cannot be read or parsed (a syntax error, a
    // number too large for a double) throws ContentError naming the file and
    // the entry being read.
    static nlohmann::json ReadJson(const std::string& path);
    // The same, parsed once and shared while the file's text stays the same:
    // a prefab placed hundreds of times in the pooled pieces is parsed once.
    static std::shared_ptr<const nlohmann::json> ReadJsonShared(const std::string& path);
    // Reads a content file and builds from it with `parse`, the single place
    // where a fault the checked readers missed still becomes a ContentError
    // naming the file instead of ending the program.
    template <class Parse>
    static auto ParseFile(const std::string& path, Parse&& parse) {
        const nlohmann::json j = ReadJson(path);
        try {
            return parse(j);
        } catch (const nlohmann::json::exception& e) {
            throw ContentError(path + ": " + JsonFault(e));
        }
    }
    // A JSON library fault without its numeric tag.
    static std::string JsonFault(const nlohmann::json::exception& e);
};

}  // namespace rw
