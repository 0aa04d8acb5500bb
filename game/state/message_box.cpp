/*
 * Shared steps for message boxes: opening and closing them through animator triggers, copying
 * objects into a parent, and choosing or clearing children. Null boxes and parents are skipped by
 * the open, close and child helpers, but CopyInto needs a real source.
 */
#include "game/state/message_box.h"

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/platform/input.h"

namespace rw {

void OpenWithTrigger(GameObject* box) {
    if (!box) return;
    box->SetActive(true);
    if (auto* animator = box->GetComponent<Animator>()) animator->SetTrigger("TriOpen");
}

void OpenAndStart(GameObject* box, const char* startMethod) {
    if (!box) return;
    OpenWithTrigger(box);
    box->SendMessage(startMethod);
}

GameObject* CopyInto(const GameObject& source, Transform* parent, const glm::vec3& localPosition, Copy kind) {
    GameObject* copy = kind == Copy::Reused ? Engine::Current().InstantiateReused(source, parent, false)
                                            : Instantiate(source, parent, false);
    // glm::quat takes w first, so this is the identity: the copy drops the source's own rotation.
    copy->transform()->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    copy->transform()->SetLocalPosition(localPosition);
    return copy;
}

// If no child has the name, all of them end up hidden.
void ShowOnlyChild(GameObject* parent, const std::string& name) {
    if (!parent) return;
    for (Transform* child : parent->transform()->children())
        child->gameObject()->SetActive(child->gameObject()->name() == name);
}

void DestroyChildren(GameObject* parent) {
    if (!parent) return;
    for (Transform* child : parent->transform()->children()) Destroy(child->gameObject());
}

// With an Animator the box stays active here, so that its closing animation can play; without one
// it is hidden at once.
void CloseWithTrigger(GameObject* box) {
    if (!box) return;
    if (auto* animator = box->GetComponent<Animator>()) animator->SetTrigger("TriClose");
    else box->SetActive(false);
}

// Ignores the key in the frame the box was shown, so the press that opened it cannot also close
// it.
bool BackKeyCloses(int64_t shownFrame) {
    return Input::GetKeyDown(KeyCode::Cancel) && Time::frameCount() != shownFrame;
}

}  // namespace rw
