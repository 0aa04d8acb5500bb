#pragma once
// Reading the reverse geocoder's XML reply and building its request.
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/location.h"

namespace rw {

// The short name of the first address component of the first result that is
// typed "country", when the reply's status is "OK"; nullopt otherwise (another
// status, no such component, a body that is not XML).
std::optional<std::string> CountryFromGeocodeXml(std::string_view body);

// The player's position setting "LAT,LON" (decimal degrees); nullopt for
// anything else or numbers off the globe.
std::optional<GeoPosition> ParsePositionSetting(const std::string& text);

// "<link>?latlng=LAT,LON&sensor=true".
std::string GeocodeRequestAddress(const std::string& link, GeoPosition position);

// A decimal number with a decimal point, never an exponent, at most 7
// significant digits, without trailing zeros ("48.85661", "-0.1275", "90").
std::string DecimalText(double value);

}  // namespace rw
