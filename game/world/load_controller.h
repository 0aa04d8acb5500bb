#pragma once
// The loading scene: builds the pool of terrain pieces at one instance per
// physics step while the progress bar fills and changes colour, then closes
// with the transition panel and loads the main scene. Both pools survive the
// change of scene.
#include <glm/vec4.hpp>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace rw {

class Image;

class LoadController final : public Component {
    RW_COMPONENT(LoadController)

public:
    std::string nameSceneLoad = "MainGame";
    Handle<GameObject> poolTerrains;  // carries CreatePoolTerrains
    Handle<GameObject> poolOthers;
    Handle<Image> imgProgress;  // fill amount = progress
    glm::vec4 colorStart{1.0f};
    glm::vec4 colorEnd{1.0f};
    Handle<GameObject> effectPanel;  // carries the closing transition
    // Calls CallStart when the scene starts (the scene's binding of it).
    bool startOnLoad = true;

    void CallStart();
    void CallRun();
    void CheckProgress();
    void NextScene();

    void Start() override;
    void Reflect(Reflector& r) override;
};

// Registers LoadController for content files.
void RegisterLoadController();

}  // namespace rw
