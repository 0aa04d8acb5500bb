#pragma once
// A page of one language's texts (titles in its bold font, notes in its body
// font, its flag), for looking at a translation on screen or in a screenshot.
#include <string>

namespace rw {

class GameObject;

// The index of a two-letter language code in AllLanguages::listLangShort, or
// -1 when no language has it.
int LanguageIndex(const std::string& shortCode);

// Builds the page as a canvas named "TextPage" in the current engine, from
// the loaded text tables; `language` must be a valid language index.
GameObject* BuildTextPage(int language);

}  // namespace rw
