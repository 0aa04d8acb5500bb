#pragma once
// The input part of the main page, on the main camera object: turns the
// finger events of the full-screen touch area (down, held every frame, up)
// into the hero's four swipes and the double tap (two taps, neither of them a
// swipe), scaled to the screen and the player's sensitivity; clears the touch
// while the clock is stopped; sends the back key to the pause box or the
// settings; and sets up the first-run gesture guide. Its other half,
// PageMainGame on the same object, starts and resets the guide and shares
// its list of boxes.
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace rw {

class PageMainGameInput final : public Component {
    RW_COMPONENT(PageMainGameInput)

public:
    static constexpr glm::vec2 kNoTap{-1000.0f, -1000.0f};
    // A second tap within this many reference pixels of the first is a double tap.
    static constexpr float kDoubleTapDistance = 10.0f;
    static constexpr float kDoubleTapTime = 0.25f;

    glm::vec2 startPos{0.0f};
    glm::vec2 oldTap = kNoTap;
    float minSwipeDistY = 50.0f;  // reference pixels
    float minSwipeDistX = 50.0f;
    float originSwipeDistY = 50.0f;
    float originSwipeDistX = 50.0f;
    bool firstSwipe = false;
    std::string oldSwipe;  // "", "left", "right", "up" or "down"
    // The finger down now came close after a tap; lifting it without a swipe
    // makes the double tap.
    bool secondTap = false;
    // The boxes the back key opens, and every box whose being shown makes
    // the back key do nothing.
    Handle<GameObject> mesPauseGame;
    Handle<GameObject> mesSetting;
    std::vector<Handle<GameObject>> listMessageBox;

    // The component on the main camera, or null.
    static PageMainGameInput* OnMainCamera();

    void InputButtonDown();
    void InputButtonStay();
    void InputButtonUp();
    void ResetDoubleTap() { oldTap = kNoTap; }
    // Swipe thresholds from the sensitivity setting (0..100).
    void UpdateValueSensitivity();
    // The guide panel as every reset leaves it: step 0, "Swipe left", arrow
    // at rest, the head-start pointer hidden.
    void ResetGuide();
    // The guide's start when a run's opening ends: off for this process in a
    // live race; otherwise head starts locked and the first instruction shown.
    void StartGuide();

    void Start() override;
    void Update() override;
    void Reflect(Reflector& r) override;

private:
    // Forgets the touch in progress, as a lifted finger that made no tap.
    void ClearTouch();
    bool AnyBoxShown() const;
};

}  // namespace rw
