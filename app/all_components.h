#pragma once

namespace rw {

// Makes every component type of the engine, the game and the app's own
// scenes known to content files.
void RegisterAllComponents();

}  // namespace rw
