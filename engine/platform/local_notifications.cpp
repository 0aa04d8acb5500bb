/*
 * Keeps notifications as JSON text entries in Prefs and hands the due ones to a sink. Schedule
 * writes an entry under a key made from the id; Find and Pending read entries back through Parse,
 * which drops malformed ones. DeliverDue works on the list from Pending, then cancels or
 * reschedules what the sink has shown.
 */
#include "engine/platform/local_notifications.h"

#include <ctime>
#include <nlohmann/json.hpp>

#include "engine/platform/prefs.h"

namespace rw {

namespace {

std::string KeyOf(int id) { return LocalNotifications::kKeyPrefix + std::to_string(id); }

std::optional<PendingNotification> Parse(int id, const std::string& stored) {
    // With exceptions off, bad JSON gives a discarded value, which is no object. The try below
    // catches missing fields and wrong types.
    const nlohmann::json j = nlohmann::json::parse(stored, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    try {
        PendingNotification n;
        n.id = id;
        n.due = j.at("due").get<int64_t>();
        n.repeatSeconds = j.at("repeat").get<int64_t>();
        n.title = j.at("title").get<std::string>();
        n.text = j.at("text").get<std::string>();
        // DeliverDue divides by the interval and moves the due time forward by it, so a negative
        // one is refused.
        if (n.repeatSeconds < 0) return std::nullopt;
        return n;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

// The id of a key "Notification<digits>", or nullopt for another key.
std::optional<int> IdOfKey(const std::string& key) {
    const std::string prefix = LocalNotifications::kKeyPrefix;
    // The bare prefix is no key of ours, and at most nine digits keep the id within an int.
    if (key.size() <= prefix.size() || key.compare(0, prefix.size(), prefix) != 0 ||
        key.size() - prefix.size() > 9)
        return std::nullopt;
    int id = 0;
    for (size_t i = prefix.size(); i < key.size(); ++i) {
        if (key[i] < '0' || key[i] > '9') return std::nullopt;
        id = id * 10 + (key[i] - '0');
    }
    return id;
}

}  // namespace

bool LocalNotifications::Schedule(const PendingNotification& n) {
    const nlohmann::json j = {{"due", n.due}, {"repeat", n.repeatSeconds}, {"title", n.title}, {"text", n.text}};
    return Prefs::SetString(KeyOf(n.id), j.dump());
}

// An id with no entry counts as cancelled, so false means the deletion failed.
bool LocalNotifications::Cancel(int id) { return !Prefs::HasKey(KeyOf(id)) || Prefs::DeleteKey(KeyOf(id)); }

std::optional<PendingNotification> LocalNotifications::Find(int id) {
    const auto entry = Prefs::Find(KeyOf(id));
    if (!entry || entry->kind != Prefs::kTextKind) return std::nullopt;
    return Parse(id, entry->value);
}

std::vector<PendingNotification> LocalNotifications::Pending() {
    std::vector<PendingNotification> out;
    for (const Prefs::Entry& e : Prefs::Entries()) {
        const auto id = IdOfKey(e.key);
        if (!id || e.kind != Prefs::kTextKind) continue;
        if (auto n = Parse(*id, e.value)) out.push_back(std::move(*n));
    }
    return out;
}

std::vector<PendingNotification> LocalNotifications::DeliverDue(int64_t now, NotificationSink& sink) {
    std::vector<PendingNotification> delivered;
    // Pending returns its own list, so entries can be deleted or rewritten during the loop.
    for (PendingNotification& n : Pending()) {
        if (n.due > now || !sink.Show(n.title, n.text)) continue;
        delivered.push_back(n);
        if (n.repeatSeconds == 0) {
            Cancel(n.id);
            continue;
        }
        // Skips missed repeats in one step: due 100, repeat 60 and now 250 give (150 / 60 + 1) *
        // 60 = 180, so the next due time is 280. The + 1 keeps it after now even when now falls
        // exactly on a repeat.
        n.due += ((now - n.due) / n.repeatSeconds + 1) * n.repeatSeconds;
        Schedule(n);
    }
    return delivered;
}

int64_t LocalNotifications::Now() { return static_cast<int64_t>(std::time(nullptr)); }

}  // namespace rw
