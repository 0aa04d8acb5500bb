/*
 * Registers AudioSource so that content can name it as a type.
 */
#include "engine/audio/audio_components.h"

#include "engine/audio/audio_source.h"
#include "engine/core/component_registry.h"

namespace rw {

void RegisterAudioComponents() { ComponentRegistry::Register<AudioSource>(); }

}  // namespace rw
