#pragma once
// The single-use tab's rows: BuyItemController on a row shows how many are
// owned; ButtonBuyItem on its buy button buys one (up to the item's cap) or,
// for the chest box, pays and opens it at once on the mystery-box page,
// which then returns to the shop. A refusal shows for 1.0 s on the row's
// total label.
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/text.h"

namespace rw {

class BuyItemController final : public Component {
    RW_COMPONENT(BuyItemController)

public:
    int codeItem = 0;
    Handle<Text> textTotal;

    // The total label in the current language ("Total: 3").
    void LoadDataNow();

    void Start() override;
    void Reflect(Reflector& r) override;
};

class ButtonBuyItem final : public Component {
    RW_COMPONENT(ButtonBuyItem)

public:
    int codeItem = 0;
    Handle<Text> textCost;
    Handle<Text> textNote;
    Handle<Text> textCoin;
    glm::vec4 colorNotCoin{1.0f, 0.0f, 0.0f, 1.0f};
    glm::vec4 originColorNote{1.0f};

    // The buy button: the coin test first, then the cap.
    void ButtonClick();
    // The total label back to the row's normal text and colour.
    void ReturnValueTotal();

    // Whether a refusal shows on the total label now.
    bool Refused() const { return refused_; }

    void Awake() override;
    void Reflect(Reflector& r) override;

private:
    bool refused_ = false;
    void Refuse(const std::vector<std::string>& message);
    void OpenChestBox(int price);
};

}  // namespace rw
