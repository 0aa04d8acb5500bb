#pragma once
// The timer panel of a running power-up in the in-run display: its slot in
// the two columns, the physics steps the effect lasts and its fill running
// out. When it runs out it closes and, unless told otherwise, ends the effect
// on the hero; the panels below it in its column move up.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/block_stock.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "game/state/type_items.h"

namespace rw {

// Panels are added to shown copies all run long: their memory comes from a
// stock kept from loading (KeepRoom), so adding one takes no heap block.
class PanelShowUseItem final : public Component, public StockedAllocation<PanelShowUseItem> {
    RW_COMPONENT(PanelShowUseItem)

public:
    // Column and row geometry of the slots, in the in-run display's units:
    // even slots on the left, odd on the right, one row per two slots.
    static constexpr float kLeftX = -490.0f;
    static constexpr float kRightX = 250.0f;
    static constexpr float kRowStep = 60.0f;
    static glm::vec3 SlotPosition(int slot);
    // The panel of `kind` in Modules::containMesItems, or null.
    static PanelShowUseItem* FindInColumn(TypeItems kind);

    int numberSlot = 0;
    TypeItems codeItemNow = TypeItems::coin;
    glm::vec2 timeUseItem{0.0f};
    int totalTime = 0;
    int runTimeCool = 0;
    Handle<Image> imgProgressBar;
    bool handleContent = true;

    // Back to a new timer's state, for a panel shown again.
    void Clear();
    // A new duration drawn from the range, counted from now.
    void ResetTime(glm::vec2 newTime);
    // Expires the panel at the next step; with false the effect is left on.
    void RemovePanel(bool handleContentInput);
    void SetClosePanel();
    void DestroyPanel();

    void Start() override;
    void FixedUpdate() override;
    void Reflect(Reflector& r) override;

private:
    bool Counts() const;
    bool closing_ = false;
    bool removed_ = false;  // expired before it started: it starts expired
};

}  // namespace rw
