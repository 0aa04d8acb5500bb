/*
 * Turns the query string of a reverse-geocoding request into an XML reply. GeocodeService::Handle
 * parses the query with ParseGeocodeQuery, looks the position up in the map and lets StatusXml or
 * CountryXml write the document. The service holds a reference to the map and no state of its own,
 * so the map must outlive it.
 */
#include "server/geo/geocode_service.h"

#include <string>

#include "protocol/geocode_protocol.h"
#include "server/scores/score_form.h"

namespace rwserver {
namespace {

constexpr std::size_t kMaxQueryBytes = 512;
constexpr const char* kXmlType = "application/xml; charset=utf-8";

// Works a character at a time, so an ampersand it writes is not escaped again. The bytes of
// multi-byte UTF-8 letters take the default branch and stay whole.
void AppendEscaped(std::string& out, std::string_view text) {
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            default: out += c;
        }
    }
}

}  // namespace

// Each turn cuts one pair off the front: "sensor=false&latlng=48.8,2.3" first yields
// "sensor=false", which is skipped, then the latlng pair. Keys are compared as sent, without
// percent decoding, and a second latlng is refused even when it repeats the first.
ParsedQuery ParseGeocodeQuery(std::string_view query) {
    if (query.size() > kMaxQueryBytes) return {std::nullopt, "the query is too long"};
    std::optional<std::string> latlng;
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
        const std::size_t eq = pair.find('=');
        if (pair.substr(0, eq) != "latlng") continue;
        if (latlng) return {std::nullopt, "latlng is given twice"};
        // A key without "=" gets an empty value here: with eq at npos, eq + 1 would wrap to 0 and
        // the key itself would be taken as the value.
        latlng = DecodeFormValue(eq == std::string_view::npos ? std::string_view{} : pair.substr(eq + 1));
        if (!latlng) return {std::nullopt, "latlng has a broken percent escape"};
    }
    if (!latlng) return {std::nullopt, "latlng=LATITUDE,LONGITUDE is missing"};
    LatLng at;
    if (const char* error = rwproto::ParseLatLng(*latlng, at.lat, at.lng)) return {std::nullopt, error};
    return {at, nullptr};
}

bool GeocodeService::Serves(std::string_view path) { return path == rwproto::kGeocodePath; }

// A malformed query is a 400 with the reason in the document. A valid position for which Find
// returns null is still a 200, told apart by its status element.
Reply GeocodeService::Handle(std::string_view query) const {
    const ParsedQuery parsed = ParseGeocodeQuery(query);
    if (!parsed.position) return {400, StatusXml(rwproto::kStatusInvalid, parsed.error), kXmlType};
    const Country* country = map_.Find(parsed.position->lat, parsed.position->lng);
    if (!country) return {200, StatusXml(rwproto::kStatusZeroResults), kXmlType};
    return {200, CountryXml(*country), kXmlType};
}

std::string StatusXml(std::string_view status, std::string_view message) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<GeocodeResponse>\n <status>";
    out += status;
    out += "</status>\n";
    if (!message.empty()) {
        out += " <error_message>";
        AppendEscaped(out, message);
        out += "</error_message>\n";
    }
    return out + "</GeocodeResponse>\n";
}

std::string CountryXml(const Country& country) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<GeocodeResponse>\n <status>";
    out += rwproto::kStatusOk;
    out += "</status>\n <result>\n  <type>country</type>\n  <type>political</type>\n  <formatted_address>";
    AppendEscaped(out, country.name);
    out += "</formatted_address>\n  <address_component>\n   <long_name>";
    AppendEscaped(out, country.name);
    out += "</long_name>\n   <short_name>";
    AppendEscaped(out, country.code);
    out += "</short_name>\n   <type>country</type>\n   <type>political</type>\n  </address_component>\n"
           " </result>\n</GeocodeResponse>\n";
    return out;
}

}  // namespace rwserver
