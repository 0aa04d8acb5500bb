/*
 * Turns a position into a geocoder request and the XML reply into a country name. Numbers pass
 * through DecimalText, which keeps exponents and needless zeros out of the address, while unusable
 * input comes back as nullopt rather than as an error.
 */
#include "game/online/geocode_reply.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "protocol/geocode_protocol.h"

namespace rw {

namespace {

constexpr int kSignificantDigits = 7;
// Finer than this no position is written (about a centimetre).
constexpr int kMaxDecimals = 9;

}  // namespace

std::optional<std::string> CountryFromGeocodeXml(std::string_view body) {
    pugi::xml_document doc;
    if (!doc.load_buffer(body.data(), body.size())) return std::nullopt;
    const pugi::xml_node status = doc.select_node("//status").node();
    // The status text is a child node of the element, so it is read from the first child.
    if (!status || std::strcmp(status.first_child().value(), "OK") != 0) return std::nullopt;
    const pugi::xml_node result = doc.select_node("//result").node();
    // A component's "short_name" is the candidate; its "type" "country" marks it.
    std::optional<std::string> candidate;
    // The "type" may stand before or after the "short_name", so a component is judged once all its
    // children are read.
    for (const pugi::xml_node component : result.children("address_component")) {
        bool country = false;
        for (const pugi::xml_node child : component.children()) {
            if (std::strcmp(child.name(), "short_name") == 0) candidate = child.text().get();
            else if (std::strcmp(child.name(), "type") == 0 && std::strcmp(child.text().get(), "country") == 0)
                country = true;
        }
        if (country) return candidate;
    }
    return std::nullopt;
}

std::string DecimalText(double value) {
    // Zero has no finite logarithm, so it must leave before the digit count below.
    if (!std::isfinite(value) || value == 0) return "0";
    // Digits before the point: 48.85661 has 2, leaving 5 decimals; 0.1275 has 0, leaving 7;
    // 0.00001 would need 11 and is held to 9.
    const int whole = static_cast<int>(std::floor(std::log10(std::abs(value)))) + 1;
    const int decimals = std::clamp(kSignificantDigits - whole, 0, kMaxDecimals);
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string out = text;
    // Zeros are trimmed after a point alone; without this check a whole number such as 12345670
    // would lose its last digit.
    if (out.find('.') != std::string::npos) {
        out.erase(out.find_last_not_of('0') + 1);
        if (out.back() == '.') out.pop_back();
    }
    // A tiny negative such as -1e-12 prints as zeros with a sign and trims down to "-0".
    return out == "-0" ? "0" : out;
}

std::optional<GeoPosition> ParsePositionSetting(const std::string& text) {
    GeoPosition p;
    // A true result means the text was rejected, so the test is not negated.
    if (rwproto::ParseLatLng(text, p.latitude, p.longitude)) return std::nullopt;
    return p;
}

std::string GeocodeRequestAddress(const std::string& link, GeoPosition position) {
    return link + "?latlng=" + DecimalText(position.latitude) + "," + DecimalText(position.longitude) +
           "&sensor=true";
}

}  // namespace rw
