#include "game/state/country_codes.h"

#include <array>

namespace rw {

namespace {

// By the platform's language number: the country where the language is most at
// home ("US" for English, "ES" for Catalan and Basque, "RS" for Serbo-Croatian).
constexpr std::array<const char*, static_cast<size_t>(SystemLanguage::Unknown) + 1> COUTRY_CODES = {
    "ZA", "SA", "ES", "BY", "BG", "ES", "CN", "CZ", "DK", "BE", "US", "EE", "FO", "FI", "FR",
    "DE", "GR", "IL", "HU", "IS", "ID", "IT", "JP", "KR", "LV", "LT", "NO", "PL", "PT", "RO",
    "RU", "RS", "SK", "SI", "ES", "SE", "TH", "TR", "UA", "VN", "CN", "CN", "Null",
};

}  // namespace

std::string ToCountryCode(SystemLanguage language) {
    const auto i = static_cast<size_t>(language);
    return i < COUTRY_CODES.size() ? COUTRY_CODES[i] : COUTRY_CODES.back();
}

}  // namespace rw
