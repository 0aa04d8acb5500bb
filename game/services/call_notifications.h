#pragma once
// The reminder to come back: when its object starts it withdraws the reminder
// of the previous start and schedules a new one (id 1) at least minDate days
// ahead, on a weekday whose entry allows reminders, at that weekday's time of
// day, titled and worded in the chosen language. Nothing is scheduled when
// the player has switched reminders off or no weekday allows one.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/platform/device.h"

namespace rw {

// One weekday of the reminder's week (the scene's first entry is Monday).
struct DayOfWeek {
    std::string dayName;  // for the scene's author only
    bool alowRemind = false;
    // The time of day, e.g. "18:30", "6:05 PM" or "2024-05-01 18:30:00"; a
    // text that does not parse counts as midnight.
    std::string time;

    void Reflect(Reflector& r) {
        r.Field("dayName", dayName);
        r.Field("alowRemind", alowRemind);
        r.Field("time", time);
    }
};

class CallNotifications final : public Component {
    RW_COMPONENT(CallNotifications)

public:
    static constexpr int kReminderId = 1;
    static constexpr int kSecondsPerDay = 86400;
    // CountToDate's answer when no weekday allows a reminder.
    static constexpr int kNoAllowedDay = -1;

    std::vector<DayOfWeek> dayOfWeek;
    int minDate = 4;  // below 1 counts as 1: a reminder is never for today
    int timeDelay = 10;
    bool loopRemind = true;

    // The days to wait beyond minDate so that the reminder falls on an allowed
    // weekday: entries are scanned from index minDateRemind − 1 (taken round
    // the week) onwards, wrapping past the end of the list; kNoAllowedDay
    // when no entry allows one.
    int CountToDate(int minDateRemind) const;
    // Seconds from now's time of day to entry `index`'s (negative when that
    // time has passed today); an index outside the list counts as midnight.
    int SecondOnDate(int index) const;
    // Schedules the reminder from the local date and time `now`; false when
    // none is scheduled (reminders off, no allowed day).
    bool Schedule(const LocalDateTime& now);

    // Schedules again from the current local time (reminders switched on or off).
    void Reschedule();

    void Start() override;
    void Reflect(Reflector& r) override;

    // Seconds since midnight of a time-of-day text, or nullopt when it does not parse.
    static std::optional<int> ParseTimeOfDay(const std::string& text);
    // Sunday 0 … Saturday 6.
    static int WeekdayOf(const LocalDateTime& date);

private:
    LocalDateTime now_;
};

}  // namespace rw
