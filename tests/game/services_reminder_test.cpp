// The reminder to come back: the day chosen for every weekday (at least
// minDate days ahead, on an allowed weekday, wrapping past the end of the
// week), the time of day of that weekday (an unparsable one is midnight), the
// repeat interval, the language of its texts, and no reminder when no weekday
// allows one or the player switched reminders off.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/platform/local_notifications.h"
#include "game/services/call_notifications.h"
#include "game/state/modules.h"
#include "game/text/all_languages.h"
#include "tests/game/screens_fixtures.h"

namespace {

using rw::CallNotifications;
using rw::LocalDateTime;
using rw::Modules;

constexpr int kDay = CallNotifications::kSecondsPerDay;
const char* const kWeekdays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// 2026-12-20 is a Sunday; day w of that week is weekday w.
LocalDateTime OnWeekday(int w) { return {2026, 12, 20 + w, 12, 0, 0}; }

class Reminder : public ::testing::Test {
protected:
    Reminder() {
        rw::AllLanguages::FillComposites(Modules::coinBonusInvite);  // the title is a composite
        calls = engine.CreateObject("Notifications")->AddComponent<CallNotifications>();
    }
    // The scene's week, Monday first: allowed days marked 1, each at `time`.
    void Week(const char* allowed, const std::string& time = "12:00") {
        calls->dayOfWeek.clear();
        for (int i = 0; i < 7; ++i)
            calls->dayOfWeek.push_back({kWeekdays[(i + 1) % 7], allowed[i] == '1', time});
    }
    // The days until the reminder scheduled at `now` (its time is noon).
    std::optional<int> DaysAhead(const LocalDateTime& now) {
        if (!calls->Schedule(now)) return std::nullopt;
        EXPECT_EQ(calls->timeDelay % kDay, 0);
        return calls->timeDelay / kDay;
    }

    rwtest::ScreensState state;
    rw::Engine engine;
    CallNotifications* calls = nullptr;
};

TEST_F(Reminder, WeekdaysAreCountedFromSunday) {
    for (int w = 0; w < 7; ++w) EXPECT_EQ(CallNotifications::WeekdayOf(OnWeekday(w)), w) << kWeekdays[w];
    EXPECT_EQ(CallNotifications::WeekdayOf({2024, 2, 29}), 4) << "a leap day, a Thursday";
    EXPECT_EQ(CallNotifications::WeekdayOf({2000, 1, 1}), 6);
}

TEST_F(Reminder, TheDayIsTheFirstAllowedOneAtLeastMinDateAhead) {
    struct Case {
        const char* what;
        const char* allowed;  // Monday first
        int minDate;
        int days[7];          // from Sunday ... Saturday
    };
    const Case cases[] = {
        {"every day allowed", "1111111", 4, {4, 4, 4, 4, 4, 4, 4}},
        {"only Monday, wrapping into the next week", "1000000", 4, {8, 7, 6, 5, 4, 10, 9}},
        {"only Sunday, the list's last entry", "0000001", 4, {7, 6, 5, 4, 10, 9, 8}},
        {"weekends only", "0000011", 4, {6, 5, 4, 4, 9, 8, 7}},
        {"a fortnight ahead", "1111111", 14, {14, 14, 14, 14, 14, 14, 14}},
        {"ten days, past the week's end", "0010000", 10, {10, 16, 15, 14, 13, 12, 11}},
        {"tomorrow at the soonest", "1111111", 0, {1, 1, 1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        Week(c.allowed);
        calls->minDate = c.minDate;
        for (int w = 0; w < 7; ++w) {
            const auto days = DaysAhead(OnWeekday(w));
            ASSERT_TRUE(days) << c.what << ", " << kWeekdays[w];
            EXPECT_EQ(*days, c.days[w]) << c.what << ", from " << kWeekdays[w];
            // The reminder falls on an allowed weekday (Monday is entry 0).
            EXPECT_EQ(c.allowed[(w + *days + 6) % 7], '1') << c.what << ", from " << kWeekdays[w];
        }
    }
}

TEST_F(Reminder, NoAllowedDayMeansNoReminder) {
    Week("1111111");
    ASSERT_TRUE(calls->Schedule(OnWeekday(3)));
    ASSERT_TRUE(rw::LocalNotifications::Find(CallNotifications::kReminderId));
    for (const char* week : {"0000000", ""}) {
        if (*week) Week(week);
        else calls->dayOfWeek.clear();
        EXPECT_EQ(calls->CountToDate(7), CallNotifications::kNoAllowedDay) << "week '" << week << "'";
        for (int w = 0; w < 7; ++w) EXPECT_FALSE(calls->Schedule(OnWeekday(w))) << kWeekdays[w];
        EXPECT_FALSE(rw::LocalNotifications::Find(CallNotifications::kReminderId)) << "the old one is withdrawn";
    }
}

TEST_F(Reminder, TheTimeOfDayComesFromTheReminderDaysEntry) {
    struct Case {
        const char* what;
        const char* time;
        int seconds;  // of the day; the clock reads 12:00:00
    };
    const Case cases[] = {
        {"earlier today", "09:30", 9 * 3600 + 30 * 60},
        {"later, with seconds", "18:15:30", 18 * 3600 + 15 * 60 + 30},
        {"an afternoon hour", "6:05 PM", 18 * 3600 + 5 * 60},
        {"midnight hour", "12:10 am", 10 * 60},
        {"a date first", "2024-05-01 18:30:00", 18 * 3600 + 30 * 60},
        {"ISO joined", "2024-05-01T07:00", 7 * 3600},
        {"not a time", "soon", 0},
        {"empty", "", 0},
        {"hour out of range", "25:00", 0},
        {"minutes out of range", "10:75", 0},
        {"13 PM", "13:00 PM", 0},
        {"trailing words", "10:00 tomorrow", 0},
    };
    for (const Case& c : cases) {
        Week("1111111", c.time);
        calls->minDate = 4;
        ASSERT_TRUE(calls->Schedule(OnWeekday(1)));
        EXPECT_EQ(calls->timeDelay, 4 * kDay + c.seconds - 12 * 3600) << c.what;
        EXPECT_EQ(calls->SecondOnDate(0), c.seconds - 12 * 3600) << c.what;
    }
    // Only the reminder day's entry counts: Friday from a Monday, four days on.
    Week("1111111", "soon");
    calls->dayOfWeek[4].time = "20:00";
    ASSERT_TRUE(calls->Schedule(OnWeekday(1)));
    EXPECT_EQ(calls->timeDelay, 4 * kDay + 8 * 3600);
    EXPECT_EQ(calls->SecondOnDate(99), -12 * 3600) << "outside the list: midnight";
}

TEST_F(Reminder, TheStoredReminderRepeatsByItsOwnDelay) {
    Week("1111111", "20:00");
    Modules::indexLanguage = 7;  // Japanese
    for (bool loop : {true, false}) {
        calls->loopRemind = loop;
        ASSERT_TRUE(calls->Schedule(OnWeekday(2)));
        const auto n = rw::LocalNotifications::Find(CallNotifications::kReminderId);
        ASSERT_TRUE(n);
        EXPECT_EQ(n->repeatSeconds, loop ? calls->timeDelay : 0) << "not one week";
        EXPECT_EQ(calls->timeDelay, 4 * kDay + 8 * 3600);
        ASSERT_EQ(rw::AllLanguages::notifiTitle.size(), 11u);
        EXPECT_EQ(n->title, rw::AllLanguages::notifiTitle[7]);
        EXPECT_EQ(n->text, rw::AllLanguages::notifiContent[7]);
    }
    const auto first = rw::LocalNotifications::Find(CallNotifications::kReminderId)->due;
    ASSERT_TRUE(calls->Schedule(OnWeekday(3)));
    EXPECT_EQ(rw::LocalNotifications::Find(CallNotifications::kReminderId)->due - first, kDay)
        << "a start a day later pushes the one reminder a day on";
    EXPECT_EQ(rw::LocalNotifications::Pending().size(), 1u);
}

TEST_F(Reminder, SwitchedOffNothingIsScheduled) {
    Week("1111111");
    ASSERT_TRUE(calls->Schedule(OnWeekday(0)));
    Modules::remindersOn = 0;
    EXPECT_FALSE(calls->Schedule(OnWeekday(0)));
    EXPECT_TRUE(rw::LocalNotifications::Pending().empty());
}

}  // namespace
