#include "game/state/country_codes.h"

#include <array>

namespace rw {

namespace {

// By the platform's language number; several codes are not the language's
// country (Basque "US", Bulgarian "BJ", Czech "HK", Faroese "FU", Greek "JR",
// Serbo-Croatian "SP"), and the score tables depend on them as they are.
constexpr std::array<const char*, static_cast<size_t>(SystemLanguage::Unknown) + 1> kCodes = {
    "ZA", "SA", "US", "BY", "BJ", "ES", "CN", "HK", "DK", "BE", "US", "EE", "FU", "FI", "FR",
    "DE", "JR", "IL", "HU", "IS", "ID", "IT", "JP", "KR", "LV", "LT", "NO", "PL", "PT", "RO",
    "RU", "SP", "SK", "SI", "ES", "SE", "TH", "TR", "UA", "VN", "CN", "CN", "Null",
};

}  // namespace

std::string ToCountryCode(SystemLanguage language) {
    const auto i = static_cast<size_t>(language);
    return i < kCodes.size() ? kCodes[i] : kCodes.back();
}

}  // namespace rw
