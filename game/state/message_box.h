#pragma once
// Message boxes and effect panels pop in through their animator's "TriOpen"
// trigger (the message_box controller).
#include <cstdint>
#include <glm/vec3.hpp>
#include <string>

#include "engine/core/game_object.h"

namespace rw {

// Shows the box and starts its opening animation; a null box is skipped.
void OpenWithTrigger(GameObject* box);

// Opens the box and calls the method that fills it and starts it.
void OpenAndStart(GameObject* box, const char* startMethod);

// A copy of an interface template as a child of `parent`, not rotated, at
// `localPosition` in the parent's space; the caller fills and shows it. A
// reused copy is one kept from an earlier destroyed copy when there is one
// (Engine::InstantiateReused), for notices shown over and over during play.
enum class Copy { New, Reused };
GameObject* CopyInto(const GameObject& source, Transform* parent, const glm::vec3& localPosition,
                     Copy kind = Copy::New);

// Shows the child of `parent` named `name` and hides its other children (a
// picture chosen among several drawn in a template); null skips.
void ShowOnlyChild(GameObject* parent, const std::string& name);

// Destroys every copy made into `parent` (null skips).
void DestroyChildren(GameObject* parent);

// Starts the box's closing animation ("TriClose"), at whose end it hides.
void CloseWithTrigger(GameObject* box);

// True when the back key or a controller's B went down in this frame and not in
// `shownFrame`, the frame the box was opened (the key that opened a box does not
// close it).
bool BackKeyCloses(int64_t shownFrame);

}  // namespace rw
