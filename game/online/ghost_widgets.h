#pragma once
// The parts of the score-to-beat panel and of its overtaking badge, found by
// their child names: the picture "Avatar" and the name "TextHighScore".
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace rw {

// The child's Text or Image; null when the parent, the child or the widget is missing.
Text* ChildText(GameObject* parent, const char* name);
Image* ChildImage(GameObject* parent, const char* name);

// A name as the panels show it: ASCII letters in upper case, the rest as is.
std::string UpperName(std::string name);

}  // namespace rw
