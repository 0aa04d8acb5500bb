#pragma once
// The save-me box after a crash: offers a continuation for the price in keys
// while a radial countdown, counted in physics steps, runs out. Paying
// continues the run (or, short of keys, opens the not-enough-keys box); the
// countdown running out or a tap outside the box ends the run.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace rw {

class MessageSaveMe final : public Component {
    RW_COMPONENT(MessageSaveMe)

public:
    Handle<Image> iconCooldown;
    Handle<Text> textKey;
    Handle<Text> totalTextKey;
    int timeCooldown = 3;  // seconds the offer stays open
    bool mesShow = false;
    int totalTime = 0;  // physics steps
    int tunTime = 0;
    Handle<GameObject> butShareVideo;
    Handle<Text> textSaveMe;
    Handle<Text> textButUpVideo;

    void StartShowMessage();
    void ButtonSaveMeClick();
    void PanelOutsideClick();
    // The video-share button: shares the last recording.
    void ButShareVideoClick();

    void FixedUpdate() override;
    void Reflect(Reflector& r) override;

private:
    void SetFill(float amount);
    void EndRun();
};

}  // namespace rw
