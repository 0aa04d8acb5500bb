/*
 * Converts lists and depths to text and back; a list part must not itself contain ";", or it
 * returns as two.
 */
#include "game/state/save_text.h"

#include <algorithm>

#include "engine/core/random.h"
#include "game/state/modules.h"

namespace rw {

std::string JoinParts(const std::vector<std::string>& parts) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) out += ';';
        out += parts[i];
    }
    return out;
}

std::vector<std::string> SplitParts(const std::string& text) {
    // Starting with one part makes "a;" split into "a" and "".
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == ';') parts.emplace_back();
        else parts.back() += c;
    }
    return parts;
}

// Widening to double before scaling keeps the product from being rounded to float. A depth of
// -12.5 is stored as "-12500".
std::string DepthText(float depth) { return std::to_string(RoundToInt(static_cast<double>(depth) * 1000.0)); }

float DepthFromText(std::string text) {
    // The sign is taken off first, so IntParseFast sees plain digits: "-12500" becomes 12500, then
    // 12.5, then -12.5.
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) text.erase(std::remove(text.begin(), text.end(), '-'), text.end());
    const float value = static_cast<float>(Modules::IntParseFast(text)) / 1000.0f;
    return negative ? -value : value;
}

}  // namespace rw
