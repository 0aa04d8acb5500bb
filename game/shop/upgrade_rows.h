#pragma once
// The upgrade tab's rows: UpgradesController on a row shows the price of the
// next level and the level bar; ButtonUpgradesItem on the row's buy button
// (two levels below the row) buys the next level, or shows for 1.0 s in
// place of the bar why it cannot ("Not enough coins", "Maximum level").
#include <glm/vec4.hpp>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace rw {

class UpgradesController final : public Component {
    RW_COMPONENT(UpgradesController)

public:
    int codeItem = 0;
    Handle<Image> progressBox;  // fill: level / maxLevelItem
    Handle<Text> textCost;
    Handle<Text> textNote;
    float maxCost = 256000;

    // Price label and bar for the level owned; a code outside 0 to 5 changes
    // nothing.
    void LoadDataNow();

    void Start() override;
    void Reflect(Reflector& r) override;
};

class ButtonUpgradesItem final : public Component {
    RW_COMPONENT(ButtonUpgradesItem)

public:
    int codeItem = 0;
    Handle<GameObject> progressBox;
    Handle<Text> textCost;
    Handle<Text> textNote;
    Handle<Text> textCoin;
    glm::vec4 colorError{1.0f, 0.0f, 0.0f, 1.0f};
    glm::vec4 originColorNote{1.0f};

    // The buy button: the coin test first, then the level cap.
    void ButtonClick();
    // The message in colorError instead of the bar, for 1.0 s.
    void ShowError(const std::string& errorData);
    // The bar again, the message label hidden and emptied.
    void ReturnValueTotal();

    void Awake() override;
    void Reflect(Reflector& r) override;
};

}  // namespace rw
