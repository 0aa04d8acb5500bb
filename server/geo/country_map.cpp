/*
 * Finds the country at a latitude and longitude from a packed file of boundary rings. Load reads
 * the file and hands its bytes to FromBytes, which decodes and checks the rings, then calls
 * BuildIndex to sort their edges into a grid of one-degree cells. Find picks the cell of the point
 * and runs an even-odd test on just the rings listed there, without changing the map. Malformed
 * input throws while loading, so no partly built map is returned.
 */
#include "server/geo/country_map.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace rwserver {
namespace {

constexpr int kColumns = 360;
constexpr int kRows = 180;
// The explicit length keeps the two trailing zero bytes; without it the view would stop at the
// first one.
constexpr std::string_view kMagic{"RWGEO1\0\0", 8};

// Reads the packed file front to back; every read is checked against its end.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    std::uint32_t U32() {
        const std::string_view b = Take(4);
        std::uint32_t v = 0;
        // The lowest byte comes first in the file, so the loop starts from the last: 01 02 00 00
        // gives 513.
        for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b[i]);
        return v;
    }
    std::uint8_t U8() { return static_cast<std::uint8_t>(Take(1)[0]); }
    // Seven bits per byte, low group first, with the high bit meaning more follow. The lowest bit
    // of the result is the sign, which keeps small negative steps short: byte 03 gives -2, byte 04
    // gives 2, and AC 02 is 300 before the sign step, so 150.
    std::int64_t Signed() {
        std::uint64_t z = 0;
        for (int shift = 0;; shift += 7) {
            if (shift > 63) Fail("a number runs too long");
            const auto b = static_cast<unsigned char>(Take(1)[0]);
            z |= static_cast<std::uint64_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) break;
        }
        return static_cast<std::int64_t>(z >> 1) ^ -static_cast<std::int64_t>(z & 1);
    }
    std::string_view Take(std::size_t n) {
        if (bytes_.size() - at_ < n) Fail("the file ends early");
        const std::string_view out = bytes_.substr(at_, n);
        at_ += n;
        return out;
    }
    bool AtEnd() const { return at_ == bytes_.size(); }
    [[noreturn]] static void Fail(const std::string& why) {
        throw std::runtime_error("country boundaries: " + why);
    }

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

std::int32_t Unit(std::int64_t v, std::int64_t limit) {
    if (v < -limit || v > limit) Reader::Fail("a point lies outside the globe");
    return static_cast<std::int32_t>(v);
}

}  // namespace

CountryMap CountryMap::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read country boundaries " + file.string());
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return FromBytes(bytes);
}

CountryMap CountryMap::FromBytes(std::string_view bytes) {
    Reader r(bytes);
    if (r.Take(kMagic.size()) != kMagic) Reader::Fail("not a boundary file");
    CountryMap map;
    const std::uint32_t units = r.U32();
    // The upper bound keeps 180 * units at 1.8 billion or less, so each coordinate fits in an
    // int32.
    if (units == 0 || units > 10'000'000) Reader::Fail("bad unit");
    map.units_ = units;
    const std::int64_t limitX = 180LL * units, limitY = 90LL * units;
    const std::uint32_t countries = r.U32();
    for (std::uint32_t c = 0; c < countries; ++c) {
        Country country;
        country.code = std::string(r.Take(2));
        country.name = std::string(r.Take(r.U8()));
        const std::uint32_t rings = r.U32();
        for (std::uint32_t k = 0; k < rings; ++k) {
            const std::uint32_t count = r.U32();
            // A point takes at least two bytes, so a count above the file size cannot be true.
            if (count < 3 || count > bytes.size()) Reader::Fail("a ring has a bad point count");
            // The bounding box starts inside out, so the first point sets all four sides. c is the
            // index this country gets in countries_ once its rings are read.
            Ring ring{static_cast<std::uint32_t>(map.points_.size()), count, INT32_MAX, INT32_MAX, INT32_MIN,
                      INT32_MIN, c};
            std::int64_t x = 0, y = 0;
            for (std::uint32_t i = 0; i < count; ++i) {
                // Points are stored as steps from the previous one, starting at 0,0 for each ring:
                // steps (5,3) and (-2,1) give points (5,3) and (3,4).
                x += r.Signed();
                y += r.Signed();
                const Point p{Unit(x, limitX), Unit(y, limitY)};
                ring.minX = std::min(ring.minX, p.x);
                ring.maxX = std::max(ring.maxX, p.x);
                ring.minY = std::min(ring.minY, p.y);
                ring.maxY = std::max(ring.maxY, p.y);
                map.points_.push_back(p);
            }
            map.rings_.push_back(ring);
        }
        map.countries_.push_back(std::move(country));
    }
    if (!r.AtEnd()) Reader::Fail("bytes follow the last country");
    map.BuildIndex();
    return map;
}

// Needs points_ and rings_ complete. Each ring gets one entry per latitude row it touches, holding
// a range of edges_, and that entry is then listed in every cell of the row that the ring's box
// covers.
void CountryMap::BuildIndex() {
    const auto units = static_cast<std::int64_t>(units_);
    const auto row = [&](std::int64_t y) {
        // Adding 90 degrees first makes the value non-negative, so the division rounds down: with
        // 1000 units, y = -500 lands in row 89. The clamp puts the pole itself in the last row.
        return static_cast<int>(std::clamp<std::int64_t>((y + 90 * units) / units, 0, kRows - 1));
    };
    const auto column = [&](std::int64_t x) {
        return static_cast<int>(std::clamp<std::int64_t>((x + 180 * units) / units, 0, kColumns - 1));
    };
    std::vector<std::pair<std::uint32_t, std::uint32_t>> cellOfEntry;  // (cell, entry)
    std::vector<std::vector<std::uint32_t>> bands;
    for (std::uint32_t k = 0; k < rings_.size(); ++k) {
        const Ring& ring = rings_[k];
        const int rowLow = row(ring.minY), rowHigh = row(ring.maxY);
        bands.assign(static_cast<std::size_t>(rowHigh - rowLow + 1), {});
        for (std::uint32_t j = 0; j < ring.count; ++j) {
            const Point a = points_[ring.first + j];
            const Point b = points_[ring.first + (j + 1 == ring.count ? 0 : j + 1)];
            // An edge goes into every row it touches, so one from 0.5 to 2.3 degrees north is in
            // rows 90, 91 and 92.
            for (int r = row(std::min(a.y, b.y)); r <= row(std::max(a.y, b.y)); ++r) bands[r - rowLow].push_back(j);
        }
        for (int r = rowLow; r <= rowHigh; ++r) {
            const auto& band = bands[r - rowLow];
            if (band.empty()) continue;
            const auto entry = static_cast<std::uint32_t>(entries_.size());
            entries_.push_back({k, static_cast<std::uint32_t>(edges_.size()),
                                static_cast<std::uint32_t>(edges_.size() + band.size())});
            edges_.insert(edges_.end(), band.begin(), band.end());
            // All these cells share the row's full edge list, because RingHolds counts crossings
            // east of the point even outside its cell.
            for (int c = column(ring.minX); c <= column(ring.maxX); ++c)
                cellOfEntry.emplace_back(static_cast<std::uint32_t>(r * kColumns + c), entry);
        }
    }
    // A stable counting sort by cell keeps each cell's entries in ring order.
    cellStart_.assign(kRows * kColumns + 1, 0);
    // Counting one slot ahead makes the running sum give start offsets: counts 2, 0, 1 become 0,
    // 2, 2, 3.
    for (const auto& [cell, entry] : cellOfEntry) ++cellStart_[cell + 1];
    for (std::size_t c = 1; c < cellStart_.size(); ++c) cellStart_[c] += cellStart_[c - 1];
    cellEntries_.resize(cellOfEntry.size());
    std::vector<std::uint32_t> next(cellStart_.begin(), cellStart_.end() - 1);
    for (const auto& [cell, entry] : cellOfEntry) cellEntries_[next[cell]++] = entry;
}

// Casts a ray east and flips the answer at each edge crossed. The entry must belong to the row
// that holds y, since only its edges are tried.
bool CountryMap::RingHolds(const BandEntry& entry, double x, double y) const {
    const Ring& ring = rings_[entry.ring];
    if (x < ring.minX || x > ring.maxX || y < ring.minY || y > ring.maxY) return false;
    bool inside = false;
    for (std::uint32_t e = entry.edgeBegin; e < entry.edgeEnd; ++e) {
        const std::uint32_t j = edges_[e];
        const Point a = points_[ring.first + j];
        const Point b = points_[ring.first + (j + 1 == ring.count ? 0 : j + 1)];
        // An end exactly at y counts as below, so a ray through a corner is not counted twice
        // where the border passes on. It also skips level edges, which would divide by zero below.
        if ((a.y > y) == (b.y > y)) continue;
        // Differences are taken as doubles because two int32 coordinates can lie too far apart for
        // an int32. From (0,0) to (10,10) with y = 5 the crossing is at 5, so x = 3 flips.
        const double crossX = a.x + (y - a.y) * (static_cast<double>(b.x) - a.x) / (static_cast<double>(b.y) - a.y);
        if (x < crossX) inside = !inside;
    }
    return inside;
}

const Country* CountryMap::Find(double lat, double lon) const {
    // Written as a negated range so that NaN, which fails every comparison, is refused too.
    if (!(lat >= -90 && lat <= 90 && lon >= -180 && lon <= 180)) return nullptr;
    const double x = lon * units_, y = lat * units_;
    // Must match the rows and columns of BuildIndex, including 90 and 180 degrees falling in the
    // last ones. Latitude 48.5, longitude 2.25 gives row 138, column 182, cell 49862.
    const int r = std::min(static_cast<int>(lat + 90), kRows - 1);
    const int c = std::min(static_cast<int>(lon + 180), kColumns - 1);
    const auto cell = static_cast<std::size_t>(r * kColumns + c);
    // Holes are rings of their own: a country holds the point when an odd number
    // of its rings do. A cell's entries come grouped by country.
    std::uint32_t country = UINT32_MAX;
    bool odd = false;
    for (std::uint32_t i = cellStart_[cell]; i < cellStart_[cell + 1]; ++i) {
        const BandEntry& entry = entries_[cellEntries_[i]];
        const std::uint32_t owner = rings_[entry.ring].country;
        if (owner != country) {
            // A new owner means the previous country's rings are all counted. On the first entry
            // odd is false, so the UINT32_MAX placeholder is never used as an index.
            if (odd) return &countries_[country];
            country = owner;
            odd = false;
        }
        if (RingHolds(entry, x, y)) odd = !odd;
    }
    // The last country in the cell has no successor to trigger the check above; an empty cell ends
    // here with nullptr.
    return odd ? &countries_[country] : nullptr;
}

}  // namespace rwserver
