#pragma once
// One frame's flat list of interface objects in drawing order, with where each
// is on the screen, its clip rectangle and the canvas-group state it inherits.
// Raycasts walk it backwards, so the last drawn target wins.
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/core/game_object.h"
#include "engine/ui/ui_geometry.h"

namespace rw {

class Canvas;

struct UiNode {
    Handle<GameObject> object;
    glm::mat4 toScreen{1.0f};  // local (canvas units, origin at the pivot) to screen pixels
    UiRect rect;               // local rectangle
    glm::vec4 clip{0.0f};      // screen x0, y0, x1, y1 when `clipped`
    bool clipped = false;
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    float canvasScale = 1.0f;  // screen pixels per canvas unit
};

class UiTree {
public:
    // Room for a full game's interface, so a page shown for the first time does not grow it.
    UiTree() { nodes_.reserve(kNodesRoom); }
    void Clear() { nodes_.clear(); }
    // Appends the canvas's active objects, parents before children.
    void AddCanvas(Canvas& canvas);
    const std::vector<UiNode>& nodes() const { return nodes_; }

    // The topmost object with a raycast-target graphic under a screen point,
    // respecting clips and canvas groups that block raycasts; null when none.
    GameObject* Raycast(glm::vec2 screen) const;

private:
    void Visit(GameObject& go, const glm::mat4& parentToScreen, const UiRect& parentRect,
               const UiNode& inherited);
    static constexpr size_t kNodesRoom = 2048;
    std::vector<UiNode> nodes_;
};

// Where an object is: its local rectangle and local-to-screen matrix, computed
// from its root canvas down. False when the object is under no canvas.
bool ComputeUiPlacement(const GameObject& go, glm::mat4& toScreen, UiRect& rect);

// Screen point to an object's local coordinates (false for a degenerate matrix).
bool ScreenToLocal(const glm::mat4& toScreen, glm::vec2 screen, glm::vec2& local);

// Whether canvas groups above the object (and the object's own) let it be used.
bool UiInteractionAllowed(const GameObject& go);

}  // namespace rw
