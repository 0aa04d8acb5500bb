#include "game/state/message_box.h"

#include "engine/anim/animator.h"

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

void CloseWithTrigger(GameObject* box) {
    if (!box) return;
    if (auto* animator = box->GetComponent<Animator>()) animator->SetTrigger("TriClose");
    else box->SetActive(false);
}

}  // namespace rw
