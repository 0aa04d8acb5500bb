// Local notifications kept in the settings store: scheduled, replaced and
// withdrawn by id; due ones delivered once through the sink, one-time ones
// forgotten, repeating ones moved past now; an undelivered one kept.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/local_notifications.h"
#include "engine/platform/prefs.h"

namespace {

using rw::LocalNotifications;
using rw::PendingNotification;

// Runs the notification store at chosen times and checks both what reaches a sink and what stays
// stored. Each fixture test works on settings held in memory: it schedules entries, hands
// DeliverDue a time and a RecordingSink, then reads the entries back with Find or Pending. The
// sink's answer decides the outcome, since an entry counts as delivered only when Show returns
// true. The last test skips the store and checks the file a sink writes.
class RecordingSink final : public rw::NotificationSink {
public:
    // When false, Show reports failure and records nothing, so shown lists just what was accepted.
    bool answers = true;
    std::vector<std::string> shown;
    bool Show(const std::string& title, const std::string& text) override {
        if (answers) shown.push_back(title + "|" + text);
        return answers;
    }
};

class LocalNotificationsTest : public ::testing::Test {
protected:
    void SetUp() override { rw::Prefs::OpenInMemory(); }
    void TearDown() override { rw::Prefs::Close(); }
    // Title and text follow from the id, so a second call with the same arguments builds an equal
    // entry to compare against.
    static PendingNotification Make(int id, int64_t due, int64_t repeat) {
        return {id, due, repeat, "Title " + std::to_string(id), "Text " + std::to_string(id)};
    }
};

TEST_F(LocalNotificationsTest, ScheduleReplacesAndCancelWithdraws) {
    ASSERT_TRUE(LocalNotifications::Schedule(Make(1, 100, 0)));
    ASSERT_TRUE(LocalNotifications::Schedule(Make(1, 200, 50)));
    ASSERT_TRUE(LocalNotifications::Schedule(Make(2, 300, 0)));
    // The whole entry is compared: the second Schedule for id 1 replaced due 100 with 200 and
    // repeat 0 with 50.
    EXPECT_EQ(LocalNotifications::Find(1), Make(1, 200, 50));
    EXPECT_EQ(LocalNotifications::Pending().size(), 2u);
    EXPECT_TRUE(LocalNotifications::Cancel(1));
    EXPECT_FALSE(LocalNotifications::Find(1));
    EXPECT_TRUE(LocalNotifications::Cancel(1)) << "withdrawing nothing is fine";
    EXPECT_EQ(LocalNotifications::Pending(), std::vector<PendingNotification>{Make(2, 300, 0)});
}

TEST_F(LocalNotificationsTest, DueOnesAreDeliveredOnce) {
    struct Case {
        const char* what;
        int64_t due, repeat, now;
        bool delivered;
        int64_t nextDue;  // -1: forgotten
    };
    // A repeating entry keeps its rhythm and lands strictly after now: from 1000 in steps of 300,
    // now 1950 gives 1000 + 4 * 300 = 2200, and now 1600, itself a repeat, gives 1900.
    const Case cases[] = {
        {"not yet due", 1000, 0, 999, false, 1000},
        {"one-time, due now", 1000, 0, 1000, true, -1},
        {"one-time, overdue", 1000, 0, 5000, true, -1},
        {"repeating, due now", 1000, 300, 1000, true, 1300},
        {"repeating, three repeats missed", 1000, 300, 1950, true, 2200},
        {"repeating, exactly on a repeat", 1000, 300, 1600, true, 1900},
    };
    for (const Case& c : cases) {
        rw::Prefs::OpenInMemory();
        LocalNotifications::Schedule(Make(1, c.due, c.repeat));
        RecordingSink sink;
        const auto delivered = LocalNotifications::DeliverDue(c.now, sink);
        EXPECT_EQ(delivered.size(), c.delivered ? 1u : 0u) << c.what;
        EXPECT_EQ(sink.shown.size(), c.delivered ? 1u : 0u) << c.what;
        const auto kept = LocalNotifications::Find(1);
        if (c.nextDue < 0) {
            EXPECT_FALSE(kept) << c.what;
        } else {
            ASSERT_TRUE(kept) << c.what;
            EXPECT_EQ(kept->due, c.nextDue) << c.what;
            EXPECT_EQ(kept->repeatSeconds, c.repeat) << c.what;
        }
        // The same time must find nothing due: a one-time entry is gone and a repeating one
        // already lies in the future.
        RecordingSink again;
        EXPECT_TRUE(LocalNotifications::DeliverDue(c.now, again).empty()) << c.what << ": a second delivery";
    }
}

TEST_F(LocalNotificationsTest, AnUnansweredDeliveryIsKeptForLater) {
    LocalNotifications::Schedule(Make(1, 100, 0));
    RecordingSink silent;
    silent.answers = false;
    EXPECT_TRUE(LocalNotifications::DeliverDue(200, silent).empty());
    EXPECT_EQ(LocalNotifications::Find(1), Make(1, 100, 0));
    RecordingSink sink;
    // The refused entry still has due 100, so a retry at the same time delivers it.
    EXPECT_EQ(LocalNotifications::DeliverDue(200, sink).size(), 1u);
    EXPECT_EQ(sink.shown, std::vector<std::string>{"Title 1|Text 1"});
}

TEST_F(LocalNotificationsTest, UnreadableEntriesAndOtherKeysAreLeftAlone) {
    // Pending must skip all four: text that isn't JSON, a negative repeat, an integer instead of
    // text, and a key whose suffix is not a number.
    rw::Prefs::SetString("Notification3", "not json");
    rw::Prefs::SetString("Notification4", R"({"due": 1, "repeat": -5, "title": "t", "text": "x"})");
    rw::Prefs::SetInt("Notification5", 7);
    rw::Prefs::SetString("NotificationX", R"({"due": 1, "repeat": 0, "title": "t", "text": "x"})");
    LocalNotifications::Schedule(Make(1, 10, 0));
    EXPECT_EQ(LocalNotifications::Pending(), std::vector<PendingNotification>{Make(1, 10, 0)});
    RecordingSink sink;
    EXPECT_EQ(LocalNotifications::DeliverDue(100, sink).size(), 1u);
    EXPECT_TRUE(rw::Prefs::HasKey("Notification3"));
    EXPECT_TRUE(rw::Prefs::HasKey("NotificationX"));
}

TEST(NotificationSinkTest, TheTestHookWritesOneLinePerDelivery) {
    const auto file = std::filesystem::temp_directory_path() / ("rw-notify-" + std::to_string(::getpid()));
    std::filesystem::remove(file);
    setenv(rw::kNotifyFileVariable, file.c_str(), 1);
    const auto sink = rw::MakeNotificationSink("Test");
    // Unset before the first Show, so the sink has to pick up the file path when it is made.
    unsetenv(rw::kNotifyFileVariable);
    ASSERT_TRUE(sink->Show("Railwind Rush", "Come back"));
    ASSERT_TRUE(sink->Show("Second", "Line"));
    std::ifstream in(file);
    std::string a, b, rest;
    std::getline(in, a);
    std::getline(in, b);
    EXPECT_EQ(a, "Railwind Rush\tCome back");
    EXPECT_EQ(b, "Second\tLine");
    EXPECT_FALSE(std::getline(in, rest));
    std::filesystem::remove(file);
}

}  // namespace
