#pragma once
// The text forms of saved values: lists joined by ";", track depths in
// thousandths with a leading "-" when negative.
#include <string>
#include <vector>

namespace rw {

// Stored when no language code is known, and the default of the setting.
inline constexpr const char* kDefaultLanguageCode = "EN";

// Parts in order joined by ";" (none after the last).
std::string JoinParts(const std::vector<std::string>& parts);
// Splits at every ";" ("" gives one empty part).
std::vector<std::string> SplitParts(const std::string& text);
// The depth × 1000 rounded to a whole number (halves to even), in decimal.
std::string DepthText(float depth);
// Back from DepthText's form: every "-" is dropped when the text starts with
// one, and the value is then negative.
float DepthFromText(std::string text);

}  // namespace rw
