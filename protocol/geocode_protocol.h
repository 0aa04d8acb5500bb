#pragma once
// The reverse geocoder's wire format, shared by the game and railwind-server: a GET
// of kGeocodePath with "latlng=LAT,LON&sensor=true", answered with an XML document
// whose <status> is kStatusOk (with one result naming the country) or
// kStatusZeroResults; a bad query gets kStatusInvalid with HTTP 400.
#include <charconv>
#include <cmath>
#include <string_view>

namespace rwproto {

inline constexpr std::string_view kGeocodePath = "/geocode/xml";
inline constexpr std::string_view kStatusOk = "OK";
inline constexpr std::string_view kStatusZeroResults = "ZERO_RESULTS";
inline constexpr std::string_view kStatusInvalid = "INVALID_REQUEST";

// Reads "LAT,LON" (decimal degrees, blanks around each number allowed) into
// `lat` and `lon`; nullptr when it is one, otherwise why not.
inline const char* ParseLatLng(std::string_view text, double& lat, double& lon) {
    const auto number = [](std::string_view t, double& v) {
        while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
        while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
        const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::fixed);
        return !t.empty() && ec == std::errc{} && end == t.data() + t.size() && std::isfinite(v);
    };
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) return "latlng needs LATITUDE,LONGITUDE";
    if (!number(text.substr(0, comma), lat) || !number(text.substr(comma + 1), lon))
        return "latlng needs two decimal numbers";
    if (lat < -90 || lat > 90) return "the latitude must lie from -90 to 90";
    if (lon < -180 || lon > 180) return "the longitude must lie from -180 to 180";
    return nullptr;
}

}  // namespace rwproto
