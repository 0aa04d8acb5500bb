#pragma once
// The two-letter code the game derives from the device's interface language:
// the player's country for the score tables and, where it names one of the
// game's languages, the language chosen at the first start.
#include <string>

#include "engine/platform/device.h"

namespace rw {

// A language missing from the table gives "Null".
std::string ToCountryCode(SystemLanguage language);

}  // namespace rw
