#pragma once
// The first-run gesture guide panel (Modules::panelGameGuide) and its parts
// "TextGuide" (the instruction), "ArrowGuide" (turned about the screen axis)
// and "IconItemBuy" (points at the head-start button).
#include <string>
#include <vector>

#include "engine/core/game_object.h"

namespace rw {

// The named part of the guide panel, or null.
GameObject* GuidePart(const char* name);
// Writes `value` into "TextGuide", with `font` when given.
void SetGuideLabel(const std::string& value, const std::string* font);
// Writes the current language's entry of a text list into "TextGuide", in
// that language's body font.
void SetGuideText(const std::vector<std::string>& texts);

}  // namespace rw
