/*
 * Produces the game's random sequence from one shared state of four words, and rounds halves to
 * even. Integer ranges and real values both draw from NextU64, so each draw shifts what later
 * callers get; nothing here locks the state.
 */
#include "engine/core/random.h"

#include <cmath>

namespace rw {

namespace {
// xoshiro256** seeded through splitmix64.
uint64_t g_state[4];

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

// Seeds the state at startup, because xoshiro started from all zeros yields only zeros.
struct Seeder {
    Seeder() { Random::InitState(0); }
} g_seeder;
}  // namespace

void Random::InitState(uint64_t seed) {
    // SplitMix advances the local copy of `seed`, so each word gets a different output.
    for (auto& s : g_state) s = SplitMix(seed);
}

uint64_t Random::NextU64() {
    const uint64_t result = Rotl(g_state[1] * 5, 7) * 9;
    const uint64_t t = g_state[1] << 17;
    g_state[2] ^= g_state[0];
    g_state[3] ^= g_state[1];
    g_state[1] ^= g_state[2];
    g_state[0] ^= g_state[3];
    g_state[2] ^= t;
    g_state[3] = Rotl(g_state[3], 45);
    return result;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Widened first, as `max - min` can overflow an int: the full int range spans 4294967295.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Rejection keeps every value equally likely.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t r;
    do r = NextU64();
    while (r >= limit);
    return static_cast<int>(min + static_cast<int64_t>(r % span));
}

float Random::value() {
    // 24 random bits over 2^24 - 1 steps reach both 0 and 1 exactly.
    const uint32_t bits = static_cast<uint32_t>(NextU64() >> 40);
    return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) { return min + (max - min) * value(); }

// std::round takes halves away from zero, so ties are redone at half scale: 2.5 gives 2 *
// round(1.25) = 2, and 3.5 gives 2 * round(1.75) = 4.
double RoundHalfEven(double x) {
    const double r = std::round(x);
    if (std::fabs(x - std::trunc(x)) == 0.5) return 2.0 * std::round(x / 2.0);
    return r;
}

// The rounded value must fit an int.
int RoundToInt(double x) { return static_cast<int>(RoundHalfEven(x)); }

}  // namespace rw
