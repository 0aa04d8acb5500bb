#pragma once
// An in-run boost button under Modules::containButtonBuy, named by the boost
// it spends ("headStart" or "scoreBooster"): a head start is a hoverbike
// flight, a score booster adds one to the multiplier for the rest of the run.
// The head-start button is also the last step of the first-run guide. When
// the last boost of its kind is spent the button closes and the column
// closes up.
#include <string>

#include "engine/core/component.h"

namespace rw {

class ButtonItemBuy final : public Component {
    RW_COMPONENT(ButtonItemBuy)

public:
    static constexpr const char* kHeadStart = "headStart";
    static constexpr const char* kScoreBooster = "scoreBooster";
    // Rows of the column, in the in-run display's units.
    static constexpr float kRowStep = 120.0f;

    std::string codeItem = kHeadStart;

    // The button was pressed; does nothing unless a run is in play.
    void ClickButton();
    // At the end of the button's closing animation: the buttons above it
    // move down a row.
    void AddForeDown();
    // The guide panel goes, 1 s after the guide ends here.
    void RemoveGuide();
    // The head-start button in Modules::containButtonBuy, or null.
    static GameObject* HeadStartButton();

    void Reflect(Reflector& r) override;

private:
    // Spends one of `total`; false when there was none.
    bool Spend(int& total, void (*save)());
};

}  // namespace rw
