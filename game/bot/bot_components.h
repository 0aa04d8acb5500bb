#pragma once

namespace rw {

// Registers the bot player's component type.
void RegisterBotComponents();

}  // namespace rw
