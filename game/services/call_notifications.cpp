/*
 * Works out when the next come-back reminder is due and hands it to the platform's local
 * notifications. Schedule drives the work: it withdraws the old reminder, turns today's date into
 * a weekday, searches the week's entries for the first allowed day and converts that entry's time
 * into a delay in seconds. It stores the given time in now_ before anything else, because
 * SecondOnDate measures from it. The helpers at the top do the calendar arithmetic and the digit
 * reading behind this.
 */
#include "game/services/call_notifications.h"

#include <algorithm>
#include <cctype>
#include <ctime>

#include "engine/platform/local_notifications.h"
#include "engine/ui/text.h"
#include "game/state/localized_label.h"
#include "game/state/modules.h"
#include "game/text/all_languages.h"

namespace rw {

namespace {

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
int64_t DaysFromCivil(int y, int m, int d) {
    // January and February count with the year before, so a leap day ends the shifted year and
    // needs no case of its own.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // The last constant moves day 0 to 1970-01-01: that date gives era 4 and doe 135080, and 4 *
    // 146097 + 135080 - 719468 is 0.
    return era * 146097 + doe - 719468;
}

int SecondsOfDay(const LocalDateTime& t) { return t.hour * 3600 + t.minute * 60 + t.second; }

// Seconds since the epoch of a local date and time.
int64_t EpochOf(const LocalDateTime& t) {
    std::tm tm{};
    tm.tm_year = t.year - 1900;
    tm.tm_mon = t.month - 1;
    tm.tm_mday = t.day;
    tm.tm_hour = t.hour;
    tm.tm_min = t.minute;
    tm.tm_sec = t.second;
    // -1 lets mktime decide whether summer time applies on that date.
    tm.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&tm));
}

// Reads digits at `pos` (at most `most` of them) into `out`; false when none.
bool ReadNumber(const std::string& s, size_t& pos, int most, int& out) {
    const size_t start = pos;
    out = 0;
    while (pos < s.size() && pos - start < static_cast<size_t>(most) && std::isdigit(static_cast<unsigned char>(s[pos])))
        out = out * 10 + (s[pos++] - '0');
    return pos > start;
}

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

int CallNotifications::WeekdayOf(const LocalDateTime& date) {
    // 1970-01-01 was a Thursday (4).
    const int64_t days = DaysFromCivil(date.year, date.month, date.day);
    // The second modulo keeps dates before 1970 in 0 to 6: 1969-12-27 is day -5, so -1 becomes 6,
    // a Saturday.
    return static_cast<int>(((days + 4) % 7 + 7) % 7);
}

std::optional<int> CallNotifications::ParseTimeOfDay(const std::string& text) {
    // The time is the last word holding ":" (a date may come first, joined by
    // a space or "T"), optionally followed by AM or PM.
    std::string s = text;
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
    std::string meridiem;
    if (s.size() >= 2) {
        const std::string tail = Upper(s.substr(s.size() - 2));
        if (tail == "AM" || tail == "PM") {
            meridiem = tail;
            s.resize(s.size() - 2);
            while (!s.empty() && s.back() == ' ') s.pop_back();
        }
    }
    const size_t colon = s.find(':');
    if (colon == std::string::npos) return std::nullopt;
    // The hour starts after the last blank or T before the colon: "2024-05-01 6:05 PM" is read
    // from "6:05" and gives 18 * 3600 + 5 * 60 = 65100.
    const size_t sep = s.find_last_of(" T", colon);
    size_t pos = sep == std::string::npos ? 0 : sep + 1;
    int hour = 0, minute = 0, second = 0;
    if (!ReadNumber(s, pos, 2, hour) || pos >= s.size() || s[pos++] != ':' || !ReadNumber(s, pos, 2, minute))
        return std::nullopt;
    if (pos < s.size() && s[pos] == ':') {
        ++pos;
        if (!ReadNumber(s, pos, 2, second)) return std::nullopt;
    }
    // Anything left after the time refuses the whole text, so "18:30x" does not parse.
    if (pos != s.size() || minute > 59 || second > 59) return std::nullopt;
    if (!meridiem.empty()) {
        if (hour < 1 || hour > 12) return std::nullopt;
        // The modulo turns 12 into 0 first, so 12 AM is hour 0 and 12 PM is hour 12.
        hour = hour % 12 + (meridiem == "PM" ? 12 : 0);
    }
    if (hour > 23) return std::nullopt;
    return hour * 3600 + minute * 60 + second;
}

int CallNotifications::CountToDate(int minDateRemind) const {
    const int count = static_cast<int>(dayOfWeek.size());
    if (count == 0) return kNoAllowedDay;
    const int first = ((minDateRemind - 1) % count + count) % count;
    for (int k = 0; k < count; ++k)
        if (dayOfWeek[(first + k) % count].alowRemind) return k;
    return kNoAllowedDay;
}

int CallNotifications::SecondOnDate(int index) const {
    const bool inside = index >= 0 && index < static_cast<int>(dayOfWeek.size());
    const int at = inside ? ParseTimeOfDay(dayOfWeek[index].time).value_or(0) : 0;
    return at - SecondsOfDay(now_);
}

bool CallNotifications::Schedule(const LocalDateTime& now) {
    now_ = now;
    // Cancelling comes before the checks, so switching reminders off and calling Reschedule also
    // withdraws the pending one.
    LocalNotifications::Cancel(kReminderId);
    if (Modules::remindersOn == 0) return false;
    const int least = std::max(minDate, 1);
    const int w = WeekdayOf(now);
    // With Monday as the first of seven entries, a Wednesday (3) and minDate 4 give 7, so the scan
    // starts at index 6, the Sunday four days ahead.
    const int k = CountToDate(least + w);
    if (k == kNoAllowedDay) return false;
    const int n = least + k;
    // The reminder day's own entry gives the time of day.
    const int count = static_cast<int>(dayOfWeek.size());
    // The index repeats the one CountToDate stopped at. From Wednesday 20:00 to an allowed Sunday
    // at "18:30" this is 4 * 86400 - 5400 = 340200 seconds; n is at least 1, so a time of day
    // already past still lies ahead.
    timeDelay = n * kSecondsPerDay + SecondOnDate((least + w - 1 + k) % count);
    if (Text* log = Modules::textDebug ? Modules::textDebug->GetComponent<Text>() : nullptr)
        log->text += "=====\nRimind after: " + std::to_string(n) + " days count down: " + std::to_string(timeDelay) +
                     " secs\n======\n";
    PendingNotification reminder;
    reminder.id = kReminderId;
    reminder.due = EpochOf(now) + timeDelay;
    reminder.repeatSeconds = loopRemind ? timeDelay : 0;
    reminder.title = InLanguage(AllLanguages::notifiTitle);
    reminder.text = InLanguage(AllLanguages::notifiContent);
    return LocalNotifications::Schedule(reminder);
}

void CallNotifications::Start() { Reschedule(); }

void CallNotifications::Reschedule() { Schedule(Device::Now()); }

void CallNotifications::Reflect(Reflector& r) {
    r.Field("dayOfWeek", dayOfWeek);
    r.Field("minDate", minDate);
    r.Field("timeDelay", timeDelay);
    r.Field("loopRemind", loopRemind);
    r.Method("Reschedule", &CallNotifications::Reschedule);
}

}  // namespace rw
