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

// Calls a method of the main page by name; false when nothing answered.
bool SendToMainPage(const std::string& method, const MethodArg& arg = {});

}  // namespace rw
