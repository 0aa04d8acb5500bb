#pragma once
// The new-best page after a run that beat the best score: the new best counts
// up while the hero runs into view, and a tap (or the back key) goes on to
// the mystery-box page when boxes wait, else to the results page. It sits on
// the child "MainCamera" of Modules::containHighScore.
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"

namespace rw {

class PageHighScore final : public Component {
    RW_COMPONENT(PageHighScore)

public:
    Handle<Text> textHighScore;  // with its EffectUpScore
    Handle<Text> textTitleHighScore, textTapToContinue;
    // Where the hero starts and where it stops, as offsets from the camera.
    glm::vec3 pointBeginHero{0.0f};
    glm::vec3 pointShowHero{0.0f};
    glm::vec3 angleBeginHero{0.0f, 180.0f, 0.0f};
    glm::vec3 scaleShowHero{1.0f};
    float speedMove = 3.0f;
    Handle<GameObject> myHero;

    void CallStart();
    void ChangeAllLanguage();
    void TapToContinue();
    void MovePageOver();

    void Update() override;
    void OnDisable() override;
    void Reflect(Reflector& r) override;

private:
    glm::vec3 showAt_{0.0f};  // pointShowHero in the world, fixed when the page starts
};

}  // namespace rw
