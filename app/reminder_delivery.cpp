/*
 * Delivers due reminders, either once as a command with an exit code or repeatedly from the
 * running game through one kept sink.
 */
#include "app/reminder_delivery.h"

#include <cstdio>

#include "engine/platform/local_notifications.h"
#include "engine/platform/prefs.h"
#include "game/text/all_languages.h"

namespace rw {

int DeliverReminders(const Options& options) {
    if (const std::string problem = Prefs::ArgumentProblem(options.prefsDir); !problem.empty()) {
        std::fprintf(stderr, "railwind-rush: %s\n", problem.c_str());
        return 2;
    }
    Prefs::Open(options.prefsDir);
    const auto sink = MakeNotificationSink(AllLanguages::gameName);
    for (const PendingNotification& n : LocalNotifications::DeliverDue(LocalNotifications::Now(), *sink))
        std::printf("delivered reminder %d: %s: %s\n", n.id, n.title.c_str(), n.text.c_str());
    Prefs::Close();
    // Buffered output may fail only at this flush, which then makes the exit code 1.
    return std::fflush(stdout) == 0 ? 0 : 1;
}

void ReminderPump::AtClock(double clock) {
    if (clock < next_) return;
    // Counted from now, not from the old due time: with every_ at 60, a call at 75 sets 135, so
    // missed intervals are not made up.
    next_ = clock + every_;
    if (!sink_) sink_ = MakeNotificationSink(AllLanguages::gameName);
    LocalNotifications::DeliverDue(LocalNotifications::Now(), *sink_);
}

}  // namespace rw
