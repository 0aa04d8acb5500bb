#pragma once
// Small flag pictures for the language list, drawn by code.
#include <string_view>

#include "engine/render/texture.h"

namespace rw {

inline constexpr int kFlagWidth = 60;
inline constexpr int kFlagHeight = 40;

// The flag shown for a language's two-letter code ("EN", "RU", ... "VN"), a
// sprite covering a kFlagWidth × kFlagHeight texture; null for another code.
SpritePtr DrawLanguageFlag(std::string_view shortCode);

}  // namespace rw
