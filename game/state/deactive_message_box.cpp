/*
 * Hides its own object or plays the message sound, both registered by name in Reflect because
 * animation events, not code here, call them.
 */
#include "game/state/deactive_message_box.h"

#include "engine/core/game_object.h"
#include "game/state/modules.h"

namespace rw {

void DeactiveMessageBox::DeactiveBox() { gameObject()->SetActive(false); }

void DeactiveMessageBox::PlayAudioShow() { Modules::PlayAudioClipFree(Modules::audioShowMessage, false); }

void DeactiveMessageBox::Reflect(Reflector& r) {
    r.Method("DeactiveBox", &DeactiveMessageBox::DeactiveBox);
    r.Method("PlayAudioShow", &DeactiveMessageBox::PlayAudioShow);
}

}  // namespace rw
