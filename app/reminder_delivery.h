#pragma once
// Delivery of the reminders kept in the settings store: at once for
// --deliver-reminders (the game closed, run from a timer), and now and then
// while the game runs.
#include <memory>

#include "app/options.h"
#include "engine/platform/notification_sink.h"

namespace rw {

// --deliver-reminders: opens the store in options.prefsDir, delivers every
// due reminder and prints one line for each. 0, or 2 with one line on stderr
// when the store's directory cannot be used.
int DeliverReminders(const Options& options);

// While the game runs: every `every` seconds of the program's clock, the due
// reminders are delivered (the sink is made at the first delivery). The first
// look comes `every` seconds in: by then the start has replaced the reminder,
// and a player who has just come back needs none.
class ReminderPump {
public:
    explicit ReminderPump(double every = 60.0) : every_(every), next_(every) {}
    void AtClock(double clock);

private:
    double every_;
    double next_;
    std::unique_ptr<NotificationSink> sink_;
};

}  // namespace rw
