#pragma once
// Moving between the page containers of Modules: a page is shown and its
// component (on the page's child "MainCamera") started with CallStart; a page
// the game does not have yet leaves the player on the menu, through the main
// page's reset.
#include "engine/core/game_object.h"

namespace rw {

// Shows `page`, hides `from` and starts the page; without the page, shows the
// main page and resets it to the menu (hiding `from` unless it is the main page).
void OpenPageOrMenu(const Handle<GameObject>& page, GameObject* from);

// Back from `from` to the main page (the component under its child
// "CamContent", or the container itself): shows it and hides `from`; after a
// finished run the main page resets to the menu. With `play` a run starts at
// once: autoTapPlay is set, and the reset, or else the main page's
// CheckTapNow, starts it.
void ReturnToMainPage(GameObject* from, bool play);

}  // namespace rw
