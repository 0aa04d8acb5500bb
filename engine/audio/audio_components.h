#pragma once
// Makes the audio components known to content files by type name.

namespace rw {

// Registers "AudioSource" with the ComponentRegistry.
void RegisterAudioComponents();

}  // namespace rw
