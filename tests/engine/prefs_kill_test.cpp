// A save that returned survives the process being killed at any moment: a
// child saves in a burst and is killed with SIGKILL at a random moment once
// its first save has returned, then the store must open cleanly and hold
// every save the child saw return.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "engine/platform/prefs.h"
#include "prefs_test_support.h"

using rw::Prefs;
using rw::PrefsOpenResult;

namespace {

constexpr int kTrials = 100;
// After its first save each child lives at most this long, so the loop is bounded.
constexpr int kMaxDelayUs = 20000;
// How long to wait for a child's first save before giving up on it.
constexpr int kFirstSaveWaitMs = 30000;

std::string Key(int trial, int i) { return "t" + std::to_string(trial) + "-" + std::to_string(i); }
std::string Value(int i) { return std::string(1 + i % 300, static_cast<char>('a' + i % 26)); }

// Saves without end, reporting each save that returned on `fd`: single
// entries and, every third save, an entry with its check copy in one write.
[[noreturn]] void SaveBurst(const std::string& dir, int trial, int fd) {
    if (Prefs::Open(dir) != PrefsOpenResult::Opened) _exit(1);
    for (int i = 0;; ++i) {
        const std::string key = Key(trial, i), value = Value(i);
        const bool ok = i % 3 == 0 ? Prefs::SetStrings({{key, value}, {key + "mh", value}})
                                   : Prefs::SetString(key, value);
        if (!ok || write(fd, &i, sizeof i) != sizeof i) _exit(2);
    }
}

TEST(PrefsKill, EverySaveThatReturnedSurvivesASigkill) {
    rwtest::TempDir dir;
    std::mt19937 rng(20261224);
    std::uniform_int_distribution<int> delay(0, kMaxDelayUs);
    for (int trial = 0; trial < kTrials; ++trial) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        std::fflush(nullptr);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            SaveBurst(dir.str(), trial, fds[1]);
        }
        close(fds[1]);
        pollfd first{fds[0], POLLIN, 0};
        const bool started = poll(&first, 1, kFirstSaveWaitMs) == 1;
        if (started) usleep(static_cast<useconds_t>(delay(rng)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "trial " << trial << ": the child stopped by itself, status "
                                         << WEXITSTATUS(status);
        std::vector<int> returned;
        for (int i; read(fds[0], &i, sizeof i) == sizeof i;) returned.push_back(i);
        close(fds[0]);
        ASSERT_TRUE(started && !returned.empty()) << "trial " << trial << ": the child saved nothing";

        ::testing::internal::CaptureStderr();
        const PrefsOpenResult opened = Prefs::Open(dir.str());
        const std::string err = ::testing::internal::GetCapturedStderr();
        ASSERT_EQ(opened, PrefsOpenResult::Opened) << "trial " << trial << ": " << err;
        EXPECT_EQ(err, "") << "trial " << trial;
        for (int i : returned) {
            ASSERT_EQ(Prefs::GetString(Key(trial, i)), Value(i)) << "trial " << trial << " save " << i;
            if (i % 3 == 0) {
                ASSERT_EQ(Prefs::GetString(Key(trial, i) + "mh"), Value(i));
            }
        }
        Prefs::Close();
    }
}

}  // namespace
