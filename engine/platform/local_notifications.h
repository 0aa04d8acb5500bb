#pragma once
// Local notifications of our own: a notification scheduled by id with a due
// time, an optional repeat interval, a title and a text is kept in the
// settings store (one text entry "Notification<id>" holding JSON), so that it
// outlives the process; whoever runs later, the game itself or a command run
// by a timer while the game is closed, delivers the ones that have fallen due
// through a NotificationSink. Times are seconds since the epoch.
// Main thread only, like the store.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/notification_sink.h"

namespace rw {

struct PendingNotification {
    int id = 0;
    int64_t due = 0;            // seconds since the epoch
    int64_t repeatSeconds = 0;  // 0: delivered once, then forgotten
    std::string title;
    std::string text;
    bool operator==(const PendingNotification&) const = default;
};

class LocalNotifications {
public:
    LocalNotifications() = delete;

    static constexpr const char* kKeyPrefix = "Notification";

    // Replaces any notification of the same id; false when the store refused it.
    static bool Schedule(const PendingNotification& n);
    static bool Cancel(int id);
    // The notification kept under an id, if any (an unreadable entry counts as none).
    static std::optional<PendingNotification> Find(int id);
    // Every kept notification, by id.
    static std::vector<PendingNotification> Pending();

    // Delivers each kept notification whose due time is not after `now`, once
    // (however many of its repeats were missed). A delivered one-time
    // notification is forgotten; a repeating one moves to its first repeat
    // after `now`. One the sink could not deliver stays as it was, to be
    // tried again. Returns the notifications delivered.
    static std::vector<PendingNotification> DeliverDue(int64_t now, NotificationSink& sink);

    // The current time in seconds since the epoch.
    static int64_t Now();
};

}  // namespace rw
