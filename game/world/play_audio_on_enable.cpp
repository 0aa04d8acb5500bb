/*
 * Enabling the object hands the shared clip to Modules, coin flag off.
 */
#include "game/world/play_audio_on_enable.h"

#include "game/state/modules.h"

namespace rw {

void PlayAudioOnEnable::OnEnable() { Modules::PlayAudioClipFree(Modules::audioBonusText, false); }

}  // namespace rw
