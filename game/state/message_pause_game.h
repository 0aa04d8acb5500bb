#pragma once
// The pause box: stops the engine clock while it is shown; resuming closes it
// and runs the 3-2-1 countdown that restarts the clock; home ends the run
// without the results page, keeping its coins and a new best score.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"

namespace rw {

class MessagePauseGame final : public Component {
    RW_COMPONENT(MessagePauseGame)

public:
    Handle<GameObject> countTimeResume;  // the countdown box (MessageTimeCount)
    Handle<GameObject> effectCount;      // template of the counting number
    Handle<GameObject> butShareVideo;
    Handle<Text> textSetting;
    Handle<Text> textGoHome;
    Handle<Text> textButUpVideo;

    void ShowMessageBox();
    // Sets the captions for the current language.
    void UpdateLanguages();
    void ButtonCloseClick();
    void ButtonHomeClick();
    // The video-share button: shares the last recording.
    void ButShareVideoClick();

    void Update() override;
    void Reflect(Reflector& r) override;

private:
    int64_t shownFrame_ = -1;  // the back key that opened the box does not close it
    bool closing_ = false;     // resuming: the box is on its way out
};

}  // namespace rw
