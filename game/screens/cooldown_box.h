#pragma once
// The two timed free-reward boxes of the menu: the free-key box (CooldownKey
// on getKeysBox) and the free-board box (CooldownSkis on getSkisBox). Once
// secondsCooldown seconds have passed since the box's clock stamp, the player
// may watch a rewarded video for the goods; the bar shows how much of the
// wait has passed. A device clock set back before the stamp costs every unit
// of the goods.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/platform/device.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace rw {

// What differs between the two boxes.
struct CooldownGoods {
    const char* stampPrefix;  // the clock stamp's prefix
    const std::vector<std::string>* title;
    const std::vector<std::string>* note;
    int* total;          // the goods owned
    void (*save)();      // stores the total
    const char* reward;  // Modules::itemBonusViewAds while the video runs
};

class CooldownBox : public Component {
public:
    int secondsCooldown = 15;
    Handle<Image> runProgress;
    Handle<Text> textNumMenu;
    Handle<GameObject> messageBox;
    bool allowClick = false;
    Handle<Text> textTitle, textInfo, textStatus;

    // Fills the box before the menu shows it and starts the waiting clock.
    void ShowMessageBox();
    // Recomputes the wait from the stamp; runs every second while open.
    void UpdateTime();
    void ButtonCloseClick();
    // Re-stamps the clock and asks for a rewarded video shown once loaded.
    void ButtonViewAdsClick();
    // The rewarded video's answer: only true pays.
    void CallReward(bool rewarded);

    // Seconds from `from` to `to` (negative when `to` is earlier).
    static double SecondsBetween(const LocalDateTime& from, const LocalDateTime& to);

    void Reflect(Reflector& r) override;

protected:
    explicit CooldownBox(const CooldownGoods& goods) : goods_(&goods) {}

private:
    const CooldownGoods* goods_;
};

class CooldownKey final : public CooldownBox {
    RW_COMPONENT(CooldownKey)

public:
    CooldownKey();
};

class CooldownSkis final : public CooldownBox {
    RW_COMPONENT(CooldownSkis)

public:
    CooldownSkis();
};

}  // namespace rw
