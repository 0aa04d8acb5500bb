#pragma once
// Country boundaries in memory with a spatial index, for reverse geocoding: which
// country holds a point. The index is a one-degree grid; each cell lists, for every
// ring whose box meets it, the ring's edges that reach the cell's latitude band, so a
// look-up tests a few dozen edges instead of whole coastlines.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace rwserver {

struct Country {
    std::string code;  // ISO 3166-1 alpha-2
    std::string name;  // as Natural Earth writes it
};

class CountryMap {
public:
    // Reads a file made by tools/geodata/gen.py; throws std::runtime_error when it
    // cannot be read or is not such a file.
    static CountryMap Load(const std::filesystem::path& file);
    static CountryMap FromBytes(std::string_view bytes);

    // The country at latitude `lat` and longitude `lon` (degrees), or null at sea
    // and for numbers outside -90..90 and -180..180.
    const Country* Find(double lat, double lon) const;

    std::size_t countryCount() const { return countries_.size(); }
    std::size_t pointCount() const { return points_.size(); }

private:
    struct Point {
        std::int32_t x, y;  // longitude, latitude in units
    };
    struct Ring {
        std::uint32_t first, count;
        std::int32_t minX, minY, maxX, maxY;
        std::uint32_t country;
    };
    // A ring's edges in one latitude band: edges_[edgeBegin, edgeEnd) hold the
    // indices (into points_) of the edges' first points.
    struct BandEntry {
        std::uint32_t ring, edgeBegin, edgeEnd;
    };

    void BuildIndex();
    bool RingHolds(const BandEntry& entry, double x, double y) const;

    double units_ = 1;
    std::vector<Country> countries_;
    std::vector<Point> points_;
    std::vector<Ring> rings_;
    std::vector<std::uint32_t> edges_;
    std::vector<BandEntry> entries_;
    // cellStart_[c] .. cellStart_[c + 1]: the entries of cell c in cellEntries_,
    // in ring order (and so grouped by country).
    std::vector<std::uint32_t> cellStart_;
    std::vector<std::uint32_t> cellEntries_;
};

}  // namespace rwserver
