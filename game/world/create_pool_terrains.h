#pragma once
// The pool of terrain piece instances, built in the loading scene at one
// instance per physics step: every code entry of every scene gets its own
// instance, laid and recycled by the sequencer without ever creating or
// destroying a piece during play. The pool survives the change of scene.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace rw {

// One scene as codes, in running order.
struct ListCodeTerrain {
    std::vector<std::string> listTerrain;
    ListCodeTerrain() = default;
    explicit ListCodeTerrain(std::vector<std::string> codes) : listTerrain(std::move(codes)) {}
    void Reflect(Reflector& r) { r.Field("listTerrain", listTerrain); }
};

// One scene as instances, parallel to its code list.
struct ListUseTerrain {
    std::vector<Handle<GameObject>> listTerrain;
    ListUseTerrain() = default;
    explicit ListUseTerrain(std::vector<Handle<GameObject>> pieces) : listTerrain(std::move(pieces)) {}
    void Reflect(Reflector& r) { r.Field("listTerrain", listTerrain); }
};

class CreatePoolTerrains final : public Component {
    RW_COMPONENT(CreatePoolTerrains)

public:
    std::vector<Handle<GameObject>> listTypeTerrain;  // one template per code
    // Prefab files of piece templates (under the content folder), appended to
    // listTypeTerrain when the pool is created.
    std::vector<std::string> listTypeTerrainFiles;
    std::vector<ListCodeTerrain> listSceneTerrain;  // by scene index
    std::vector<ListUseTerrain> listUseTerrain;     // filled while loading
    int totalObject = 0;
    int runTime = 0;
    bool mesStart = false;
    int indexI = 0;
    int indexJ = 0;
    std::vector<Handle<GameObject>> listTerrainNow;

    // Starts building the instances.
    void CallStart();
    // Share of the instances made, 0 to 1 (the loading bar).
    float GetPercent() const;
    // The instances of a scene, or null for an index with no scene.
    const std::vector<Handle<GameObject>>* Scene(int index) const;

    void Awake() override;
    void FixedUpdate() override;
    void Reflect(Reflector& r) override;

private:
    GameObject* FindTemplate(const std::string& code) const;
};

}  // namespace rw
