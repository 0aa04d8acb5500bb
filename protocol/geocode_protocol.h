#pragma once
// The reverse geocoder's wire format, shared by the game and railwind-server: a GET
// of kGeocodePath with "latlng=LAT,LON&sensor=true", answered with an XML document
// whose <status> is kStatusOk (with one result naming the country) or
// kStatusZeroResults; a bad query gets kStatusInvalid with HTTP 400.
#include <string_view>

namespace rwproto {

inline constexpr std::string_view kGeocodePath = "/geocode/xml";
inline constexpr std::string_view kStatusOk = "OK";
inline constexpr std::string_view kStatusZeroResults = "ZERO_RESULTS";
inline constexpr std::string_view kStatusInvalid = "INVALID_REQUEST";

}  // namespace rwproto
