#pragma once
// Moving between the page containers of Modules: a page is shown and its
// component (on the page's child "MainCamera") started with CallStart; a page
// the game does not have yet (none, or a container without its "MainCamera")
// leaves the player on the menu, through the main page's reset. The main page
// itself sits on the main camera, where messages for it are sent.
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/reflect.h"

namespace rw {

// Shows `page`, hides `from` and starts the page; without the page, shows the
// main page and resets it to the menu (hiding `from` unless it is the main page).
void OpenPageOrMenu(const Handle<GameObject>& page, GameObject* from);

// The object the main page sits on (the main camera's), or null.
GameObject* MainPageObject();
// Calls a method of the main page by name; false when nothing answered.
bool SendToMainPage(const std::string& method, const MethodArg& arg = {});

// Back from `from` to the main page's container: shows it and hides `from`; after a
// finished run the main page resets to the menu. With `play` a run starts at
// once: autoTapPlay is set, and the reset, or else the main page's
// CheckTapNow, starts it.
void ReturnToMainPage(GameObject* from, bool play);

}  // namespace rw
