/*
 * Times one running power-up and closes its panel when the time is up. Start draws a duration and
 * FixedUpdate counts physics steps up to it. Expiry, whether by time or through RemovePanel, leads
 * to SetClosePanel, which plays the closing animation and schedules DestroyPanel. That last step
 * ends the effect on the hero and closes the gap in the column. Panels find each other as children
 * of the same parent and are ordered by numberSlot.
 */
#include "game/state/panel_show_use_item.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "game/state/message_box.h"
#include "game/state/modules.h"

namespace rw {

namespace {
constexpr float kCloseTime = 0.3f;  // the closing animation, before the panel goes

// The hero's operations that end the effects. Made with the program: some
// names are past the short-string room.
const std::string power = "RemovePowerItem", magnet = "RemoveMagnetItem", xpoint = "RemoveXPointItem",
                  skis = "RemoveSkisItem";

// The hero's operation that ends the effect a panel times, or null for the
// flights, which end through their own landing.
const std::string* EndOfEffect(TypeItems kind) {
    switch (kind) {
        case TypeItems::sneaker: return &power;
        case TypeItems::magnet: return &magnet;
        case TypeItems::xpoint: return &xpoint;
        case TypeItems::hoverboard: return &skis;
        default: return nullptr;
    }
}
}  // namespace

// Slot 5 is odd, so it lies on the right, and 5 / 2 gives row 2, at y = 120.
glm::vec3 PanelShowUseItem::SlotPosition(int slot) {
    return {slot % 2 == 0 ? kLeftX : kRightX, static_cast<float>(slot / 2) * kRowStep, 0.0f};
}

PanelShowUseItem* PanelShowUseItem::FindInColumn(TypeItems kind) {
    const GameObject* column = Modules::containMesItems.get();
    if (!column) return nullptr;
    for (Transform* child : column->transform()->children())
        if (auto* panel = child->gameObject()->GetComponent<PanelShowUseItem>(); panel && panel->codeItemNow == kind)
            return panel;
    return nullptr;
}

// With both counters at 0 the panel counts as expired, so it needs a ResetTime before its next
// physics step.
void PanelShowUseItem::Clear() {
    numberSlot = 0;
    codeItemNow = TypeItems::coin;
    timeUseItem = glm::vec2(0.0f);
    totalTime = 0;
    runTimeCool = 0;
    imgProgressBar = nullptr;
    handleContent = true;
    closing_ = false;
    removed_ = false;
}

void PanelShowUseItem::Start() {
    // ResetTime clears removed_, so a removal made before the start is remembered here and applied
    // again to the newly drawn duration.
    const bool removed = removed_;
    ResetTime(timeUseItem);
    if (removed) RemovePanel(handleContent);
    if (GameObject* bar = Modules::GetChildGameObject(gameObject(), "RunTime"))
        imgProgressBar = bar->GetComponent<Image>();
}

void PanelShowUseItem::ResetTime(glm::vec2 newTime) {
    timeUseItem = newTime;
    const float seconds = Random::Range(newTime.x, newTime.y);
    // Halves round to the even number: 2.5 seconds becomes 2 and 3.5 becomes 4, before the
    // conversion to steps.
    totalTime = Modules::SecondsToTimePerFrame(static_cast<int>(std::nearbyint(seconds)));
    runTimeCool = 0;
    closing_ = false;
    removed_ = false;
}

bool PanelShowUseItem::Counts() const {
    // Flights time themselves; every other effect stands still during a
    // flight, a pause of the run, the balloon and the bonus road.
    if (codeItemNow == TypeItems::jetpack || codeItemNow == TypeItems::hoverbike) return true;
    return Modules::statusGame == StatusGame::play && !Modules::useRocket && !Modules::useJumper &&
           !Modules::useCable;
}

// A finished run destroys the panel at once, without the animation or the message to the hero.
void PanelShowUseItem::FixedUpdate() {
    if (Modules::statusGame == StatusGame::over) {
        Destroy(gameObject());
        return;
    }
    Image* bar = imgProgressBar.get();
    if (runTimeCool >= totalTime) {
        if (bar) bar->fillAmount = 0.0f;
        // Expiry is seen again on every step of the closing animation; closing_ keeps DestroyPanel
        // from being scheduled more than once.
        if (!closing_) SetClosePanel();
        return;
    }
    if (Counts()) runTimeCool += 1;
    // With totalTime 200 and runTimeCool 50 the bar shows 150 / 200 = 0.75. The check on totalTime
    // avoids a division by zero.
    if (bar && totalTime > 0)
        bar->fillAmount = std::clamp(static_cast<float>(totalTime - runTimeCool) / totalTime, 0.0f, 1.0f);
}

// Only marks the panel as expired; the next FixedUpdate starts the closing, and handleContentInput
// is kept until DestroyPanel reads it.
void PanelShowUseItem::RemovePanel(bool handleContentInput) {
    handleContent = handleContentInput;
    runTimeCool = totalTime;
    removed_ = true;
}

void PanelShowUseItem::SetClosePanel() {
    closing_ = true;
    CloseWithTrigger(gameObject());
    Invoke("DestroyPanel", kCloseTime);
}

void PanelShowUseItem::DestroyPanel() {
    if (handleContent)
        if (const std::string* end = EndOfEffect(codeItemNow))
            if (GameObject* hero = Modules::mainCharacter.get()) hero->SendMessage(*end, true);
    if (Transform* column = transform()->parent())
        for (Transform* child : column->children())
            if (auto* other = child->gameObject()->GetComponent<PanelShowUseItem>();
                other && other != this && other->numberSlot % 2 == numberSlot % 2 &&
                other->numberSlot > numberSlot) {
                // Slots of one column differ by 2, so the parity and the side stay the same. When
                // slot 2 closes among 0, 2 and 4, slot 4 becomes 2 and moves up one row, while
                // slot 0 and the odd slots stay.
                other->numberSlot -= 2;
                child->SetLocalPosition(SlotPosition(other->numberSlot));
            }
    Destroy(gameObject());
}

void PanelShowUseItem::Reflect(Reflector& r) {
    r.Field("numberSlot", numberSlot);
    r.Field("codeItemNow", codeItemNow);
    r.Field("timeUseItem", timeUseItem);
    r.Field("totalTime", totalTime);
    r.Field("runTimeCool", runTimeCool);
    r.Field("imgProgressBar", imgProgressBar);
    r.Field("handleContent", handleContent);
    // SetClosePanel schedules DestroyPanel by its text name, so the names given here must match
    // those used by callers.
    r.Method("SetClosePanel", &PanelShowUseItem::SetClosePanel);
    r.Method("DestroyPanel", &PanelShowUseItem::DestroyPanel);
}

}  // namespace rw
