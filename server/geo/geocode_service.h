#pragma once
// The reverse geocoder at /geocode/xml: "latlng=LAT,LON" (other parameters such as
// "sensor" are accepted and ignored) answered in XML with the country at that point.
// Coordinates are never logged or kept.
#include <optional>
#include <string_view>

#include "server/geo/country_map.h"
#include "server/http/reply.h"

namespace rwserver {

struct LatLng {
    double lat = 0, lng = 0;
};

// The position in a query string, or the reason it has none.
struct ParsedQuery {
    std::optional<LatLng> position;
    const char* error = nullptr;
};
ParsedQuery ParseGeocodeQuery(std::string_view query);

class GeocodeService {
public:
    explicit GeocodeService(const CountryMap& map) : map_(map) {}

    static bool Serves(std::string_view path);
    // Answers a GET whose query string (after "?") is `query`.
    Reply Handle(std::string_view query) const;

private:
    const CountryMap& map_;
};

// The XML documents of the replies.
std::string CountryXml(const Country& country);
std::string StatusXml(std::string_view status, std::string_view message = {});

}  // namespace rwserver
