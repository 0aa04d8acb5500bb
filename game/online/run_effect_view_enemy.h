#pragma once
// The opponent panel of a live race (Modules::panelViewEnemy): the opponent's
// picture and live view during the run, then the win or loss effect, whose end
// (HideEffect, an animation event) brings up the result box with the hero's win
// or loss pose. A win counts towards the win milestones' coins.
#include <glm/vec4.hpp>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace rw {

class RunEffectViewEnemy final : public Component {
    RW_COMPONENT(RunEffectViewEnemy)

public:
    Handle<Text> textMessage;
    glm::vec4 colorWin{0.188f, 0.643f, 0.424f, 1.0f};
    glm::vec4 colorLose{0.898f, 0.282f, 0.302f, 1.0f};
    std::string audioEffect;  // a sound's name; empty: none
    Handle<Image> avatarEnemy;
    Handle<Image> imageCheck;  // the live view; shown once a frame has come
    Handle<GameObject> imageLoading;
    Handle<Animator> myAni;
    bool statusRun = false;
    Handle<GameObject> modelResultOnline;
    bool mesWin = true;
    std::string stringTitle;
    int bonusCoins = 0;

    void ResetView();
    void StartView(bool gameWin);
    void HideEffect();

    void Update() override;
    void Reflect(Reflector& r) override;

private:
    void PayWin();
    void SetTriggers(const char* fire, const char* reset1, const char* reset2);
};

}  // namespace rw
