// A broken engine invariant stops the program with where and what, in every
// build type, instead of running on with corrupted bookkeeping.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/expects.h"
#include "engine/core/handle.h"

namespace {

TEST(ExpectsDeathTest, AHeldConditionGoesOn) {
    int steps = 0;
    // The side effect is deliberate: steps would stay 0 if the check were compiled out, and reach
    // 2 if the condition were evaluated twice.
    RW_EXPECTS(++steps == 1);
    EXPECT_EQ(steps, 1) << "the condition is evaluated exactly once";
}

TEST(ExpectsDeathTest, ABrokenConditionAbortsWithFileLineAndCondition) {
    // In this style the child process runs the test binary afresh, which does not depend on the
    // threads alive at the fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const int slot = 3;
    const int size = 2;
    EXPECT_DEATH(RW_EXPECTS(slot < size), "core_expects_test\\.cpp:[0-9]+: broken invariant: slot < size");
}

TEST(ExpectsDeathTest, AnObjectRegisteredTwiceIsCaught) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Plain : rw::Object {};
    // The second Add finds the slot already set. The abort happens in the child process, so this
    // process's registry is left as it was.
    EXPECT_DEATH(
        {
            Plain object;
            rw::ObjectRegistry::Add(&object);
            rw::ObjectRegistry::Add(&object);
        },
        "broken invariant: obj->slot_ == 0");
}

TEST(ExpectsDeathTest, NoEngineIsCaught) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // An engine still alive from elsewhere would make Current() succeed, so its absence is checked
    // first.
    ASSERT_FALSE(rw::Engine::HasCurrent());
    EXPECT_DEATH(rw::Engine::Current(), "broken invariant: g_current != nullptr");
}

}  // namespace
