#pragma once
// The one random generator of the game: seedable, with the same sequence on
// every machine for the same seed (its own mapping, not the standard library's
// distributions, which differ between implementations).
#include <cstdint>

namespace rw {

class Random {
public:
    static void InitState(uint64_t seed);
    // Whole numbers in [min, max); max <= min gives min.
    static int Range(int min, int max);
    // Real numbers in [min, max], both ends included.
    static float Range(float min, float max);
    // A real number in [0, 1], both ends included.
    static float value();
    static uint64_t NextU64();
};

// Nearest whole number, halves to the even neighbour.
int RoundToInt(double x);
double RoundHalfEven(double x);

}  // namespace rw
