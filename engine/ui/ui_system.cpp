/*
 * Keeps the canvases in drawing order, flattens them into one tree, and runs both input and
 * drawing from it. ProcessFrame lays out, then gives the tree to the event system and after it to
 * the pad focus. BuildDrawList lays out afresh and walks the nodes, where graphics take turns
 * filling one scratch mesh that is reshaped, tinted and appended before the next one clears it.
 */
#include "engine/ui/ui_system.h"

#include "engine/platform/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_batch.h"
#include "engine/ui/ui_roles.h"

namespace rw {

void UiSystem::AddCanvas(Canvas& c) {
    // A second entry would put the canvas in the tree, and so on the screen, twice.
    for (const auto& h : canvases_)
        if (h.get() == &c) return;
    canvases_.emplace_back(&c);
}

void UiSystem::RemoveCanvas(Canvas& c) {
    std::erase_if(canvases_, [&c](const Handle<Canvas>& h) { return !h || h.get() == &c; });
}

void UiSystem::SortCanvases() {
    // Null handles go first, as the sort dereferences every entry left.
    std::erase_if(canvases_, [](const Handle<Canvas>& h) { return !h; });
    // Insertion sort: stable, in place, and the list is almost always sorted.
    for (size_t i = 1; i < canvases_.size(); ++i) {
        // The strict comparison keeps ties in place: orders 0, 5, 0 become 0, 0, 5 with the two
        // zeros in their old order.
        for (size_t j = i; j > 0 && canvases_[j - 1]->sortingOrder > canvases_[j]->sortingOrder; --j)
            std::swap(canvases_[j - 1], canvases_[j]);
    }
}

void UiSystem::Layout() {
    SortCanvases();
    tree_.Clear();
    for (const auto& h : canvases_)
        if (Canvas* c = h.get(); c && c->isActiveAndEnabled() && c->isRootCanvas()) tree_.AddCanvas(*c);
}

void UiSystem::ProcessFrame() {
    const int64_t frame = Engine::Current().time().frameCount;
    if (frame == processedFrame_) return;
    // Marked before the work starts, so a call made from an event handler returns at once.
    processedFrame_ = frame;
    Layout();
    events_.Process(tree_);
    padFocus_.Process(tree_);
}

void UiSystem::BuildDrawList(UiDrawList& out) {
    out.Clear();
    Layout();
    for (const UiNode& node : tree_.nodes()) {
        GameObject* go = node.object.get();
        if (!go) continue;
        const glm::ivec4 clip = node.clipped ? ClipToPixels(node.clip) : kNoClip;
        const auto& comps = go->components();
        uint8_t present = 0;
        for (const auto& c : comps) present |= UiRoles(*c);
        if (!(present & kRoleGraphic)) continue;
        for (size_t i = 0; i < comps.size(); ++i) {
            if (!(UiRoles(*comps[i]) & kRoleGraphic) || !comps[i]->isActiveAndEnabled()) continue;
            // The role bit records a successful dynamic_cast for this type, which is what makes
            // the static one valid.
            auto* g = static_cast<Graphic*>(comps[i].get());
            scratch_.Clear();
            g->Populate(scratch_, node.rect, node.canvasScale);
            // Modifiers run in component order, each on the result of the one before, and again
            // for every graphic on the object.
            if (present & kRoleModifier)
                for (const auto& m : comps)
                    if (auto* mod = dynamic_cast<UiMeshModifier*>(m.get()); mod && m->isActiveAndEnabled())
                        mod->ModifyMesh(scratch_);
            glm::vec4 tint = g->tint();
            // Group alpha scales opacity only: a tint alpha of 0.8 under 0.5 gives 0.4.
            tint.w *= node.alpha;
            AppendToDrawList(out, scratch_, node.toScreen, tint, g->mainTexture(), clip);
        }
    }
    padFocus_.Draw(tree_, scratch_, out);
}

void BuildUiDrawList(UiDrawList& out) { UiSystem::Get().BuildDrawList(out); }

GameObject* UiObjectUnderPointer() {
    UiSystem& ui = UiSystem::Get();
    return ui.tree().Raycast(Input::mousePosition());
}

bool IsPointerOverUiObject() { return UiObjectUnderPointer() != nullptr; }

}  // namespace rw
