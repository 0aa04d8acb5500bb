// The seedable generator and the rounding rule.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/random.h"

TEST(Random, WholeRangesExcludeTheUpperEndAndRealRangesIncludeBoth) {
    // A fixed seed makes the draws repeatable, so whether all four values turn up does not vary
    // from run to run.
    rw::Random::InitState(1);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(rw::Random::Range(0, 4));
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
    // An empty or reversed whole range has nothing to draw from and gives back its first argument.
    EXPECT_EQ(rw::Random::Range(5, 5), 5);
    EXPECT_EQ(rw::Random::Range(5, 2), 5);
    for (int i = 0; i < 2000; ++i) {
        const float f = rw::Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_EQ(rw::Random::Range(2.5f, 2.5f), 2.5f);
}

TEST(Random, SameSeedSameSequence) {
    std::vector<int> a, b;
    // Seeding again must restart the sequence from its beginning, whatever was drawn before.
    rw::Random::InitState(7);
    for (int i = 0; i < 50; ++i) a.push_back(rw::Random::Range(0, 1000));
    rw::Random::InitState(7);
    for (int i = 0; i < 50; ++i) b.push_back(rw::Random::Range(0, 1000));
    EXPECT_EQ(a, b);
    rw::Random::InitState(8);
    std::vector<int> c;
    for (int i = 0; i < 50; ++i) c.push_back(rw::Random::Range(0, 1000));
    EXPECT_NE(a, c);
}

TEST(Random, RoundingSendsHalvesToTheEvenNeighbour) {
    // 1.5 and 2.5 both go to 2, where rounding halves away from zero would give 2 and 3. A double
    // holds 1000000.5 exactly, so that case is a true tie.
    const std::pair<double, int> cases[] = {{0.5, 0},  {1.5, 2},   {2.5, 2},  {-0.5, 0}, {-1.5, -2},
                                            {2.4, 2},  {2.6, 3},   {-2.6, -3}, {7.0, 7}, {1e6 + 0.5, 1000000}};
    for (auto [x, want] : cases) EXPECT_EQ(rw::RoundToInt(x), want) << x;
}
