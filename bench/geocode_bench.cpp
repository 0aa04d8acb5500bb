// Cost of the reverse geocoder: loading the country boundaries and building their
// index (once at server start), a look-up at points spread over the globe, at
// points inside the largest countries (whose long coastlines cost the most), and a
// whole reply from the query string to the XML.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "server/geo/country_map.h"
#include "server/geo/geocode_service.h"
#include "server/server_command.h"

namespace {

using namespace rwserver;

const CountryMap& World() {
    static const CountryMap map = CountryMap::Load(DefaultGeoDataPath());
    return map;
}

void BM_GeoLoadAndIndex(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(CountryMap::Load(DefaultGeoDataPath()));
}
BENCHMARK(BM_GeoLoadAndIndex)->Unit(benchmark::kMillisecond);

void LookUps(benchmark::State& state, const std::vector<LatLng>& points) {
    const CountryMap& map = World();
    std::size_t i = 0;
    for (auto _ : state) {
        const LatLng& p = points[i++ % points.size()];
        benchmark::DoNotOptimize(map.Find(p.lat, p.lng));
    }
}

void BM_GeoFindAnywhere(benchmark::State& state) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> lat(-90, 90), lng(-180, 180);
    std::vector<LatLng> points(4096);
    for (LatLng& p : points) p = {lat(random), lng(random)};
    LookUps(state, points);
}
BENCHMARK(BM_GeoFindAnywhere);

void BM_GeoFindInLargeCountries(benchmark::State& state) {
    // Moscow, Siberia, Nunavut, Manaus, Alice Springs, Xinjiang, Greenland, Tamanrasset.
    LookUps(state, {{55.75, 37.62}, {62.0, 100.0}, {66.0, -95.0}, {-3.1, -60.0}, {-23.7, 133.9},
                    {41.8, 86.0}, {72.0, -40.0}, {22.8, 5.5}});
}
BENCHMARK(BM_GeoFindInLargeCountries);

void BM_GeoReply(benchmark::State& state) {
    const GeocodeService service(World());
    for (auto _ : state) benchmark::DoNotOptimize(service.Handle("latlng=48.85661,2.352222&sensor=true"));
}
BENCHMARK(BM_GeoReply);

}  // namespace
