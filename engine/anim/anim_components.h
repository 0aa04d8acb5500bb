#pragma once
// Makes the animation components known to content files by type name.

namespace rw {

// Registers "Animation" and "Animator" with the ComponentRegistry.
void RegisterAnimComponents();

}  // namespace rw
