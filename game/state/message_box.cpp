#include "game/state/message_box.h"

#include "engine/anim/animator.h"

namespace rw {

void OpenWithTrigger(GameObject* box) {
    if (!box) return;
    box->SetActive(true);
    if (auto* animator = box->GetComponent<Animator>()) animator->SetTrigger("TriOpen");
}

}  // namespace rw
