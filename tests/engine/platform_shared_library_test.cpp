// Libraries opened when a feature first needs them: what is missing is named,
// and a failed load stays failed with the same reason.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/shared_library.h"

namespace {

// Checks run-time loading at two levels: opening a library and looking up a function in it, then
// LoadOnce, which runs a loader the first time and afterwards repeats its result. Errors come back
// through a string that starts with the feature and what it lacks.
TEST(SharedLibrary, AMissingLibraryOrFunctionIsNamedInTheError) {
    std::string error;
    EXPECT_EQ(rw::OpenSharedLibrary("librw-not-installed.so.0", "the test feature", error), nullptr);
    // Finding the text at position 0 makes this a prefix check; the reason after the colon is left
    // open.
    EXPECT_EQ(error.rfind("the test feature needs librw-not-installed.so.0: ", 0), 0u) << error;

    error.clear();
    void* libc = rw::OpenSharedLibrary("libc.so.6", "the test feature", error);
    ASSERT_NE(libc, nullptr) << error;
    EXPECT_TRUE(error.empty());

    size_t (*length)(const char*) = nullptr;
    ASSERT_TRUE(rw::FindFunction(libc, "strlen", "the test feature", length, error)) << error;
    EXPECT_EQ(length("railwind"), 8u);

    void (*missing)() = nullptr;
    EXPECT_FALSE(rw::FindFunction(libc, "rw_no_such_function", "the test feature", missing, error));
    EXPECT_EQ(missing, nullptr);
    EXPECT_EQ(error.rfind("the test feature needs rw_no_such_function: ", 0), 0u) << error;
}

// LoadOnce is chosen by type, so the failing and the working library each need their own.
struct FailingLibrary {};
int g_failingLoads = 0;
bool LoadFailing(FailingLibrary&, std::string& error) {
    ++g_failingLoads;
    error = "the test feature needs libgone.so.1: not found";
    return false;
}

struct WorkingLibrary {
    int value = 0;
};
int g_workingLoads = 0;
bool LoadWorking(WorkingLibrary& library, std::string&) {
    ++g_workingLoads;
    library.value = 42;
    return true;
}

TEST(SharedLibrary, ALibraryIsLoadedOnceAndAFailureIsReportedOnEveryCall) {
    for (int call = 0; call < 3; ++call) {
        std::string error;
        EXPECT_EQ(rw::LoadOnce<FailingLibrary>(LoadFailing, error), nullptr);
        // The string is new in each round, so on the second and third calls the reason must come
        // from the remembered failure.
        EXPECT_EQ(error, "the test feature needs libgone.so.1: not found") << "call " << call;

        error.clear();
        const WorkingLibrary* working = rw::LoadOnce<WorkingLibrary>(LoadWorking, error);
        ASSERT_NE(working, nullptr);
        EXPECT_EQ(working->value, 42);
        EXPECT_TRUE(error.empty());
    }
    EXPECT_EQ(g_failingLoads, 1);
    EXPECT_EQ(g_workingLoads, 1);
}

}  // namespace
