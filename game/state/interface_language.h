#pragma once
// The one place a language change reaches the whole interface: every page
// and box that shows texts lists an operation "ChangeAllLanguage" that sets
// its captions and fonts again, and this calls it on every object of every
// interface tree (the roots carrying a Canvas, and the main page), shown or
// hidden, so pages and boxes added to the interface later are reached too.
#include <initializer_list>

#include "engine/core/game_object.h"

namespace rw {

// `alsoReach`: boxes the caller knows of, reached as well when they sit
// outside every interface tree (null ones are skipped).
void ChangeAllLanguageOfInterface(std::initializer_list<GameObject*> alsoReach = {});

}  // namespace rw
