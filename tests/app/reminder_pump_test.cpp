// The running game's look for due reminders: not at once (the start replaces
// the reminder first), then once every interval of the program's clock,
// delivering a due one once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/reminder_delivery.h"
#include "engine/platform/local_notifications.h"
#include "engine/platform/prefs.h"

namespace {

std::string Delivered(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(ReminderPump, LooksOnceAnIntervalAndDeliversADueReminderOnce) {
    const auto file = std::filesystem::temp_directory_path() / ("rw-pump-" + std::to_string(::getpid()));
    std::filesystem::remove(file);
    setenv(rw::kNotifyFileVariable, file.c_str(), 1);
    rw::Prefs::OpenInMemory();
    rw::LocalNotifications::Schedule({1, rw::LocalNotifications::Now() - 1, 0, "Title", "Text"});
    rw::ReminderPump pump(60.0);
    pump.AtClock(0.0);
    pump.AtClock(59.9);
    EXPECT_EQ(Delivered(file), "") << "not in the first interval";
    pump.AtClock(60.0);
    EXPECT_EQ(Delivered(file), "Title\tText\n");
    rw::LocalNotifications::Schedule({2, rw::LocalNotifications::Now() - 1, 0, "Second", "One"});
    pump.AtClock(100.0);
    EXPECT_EQ(Delivered(file), "Title\tText\n") << "the next look is a minute on";
    pump.AtClock(120.0);
    EXPECT_EQ(Delivered(file), "Title\tText\nSecond\tOne\n");
    unsetenv(rw::kNotifyFileVariable);
    rw::Prefs::Close();
    std::filesystem::remove(file);
}

}  // namespace
