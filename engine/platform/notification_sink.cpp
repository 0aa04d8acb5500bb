/*
 * Shows a notification through libnotify or appends it as a line to a file. The environment is
 * read when the sink is made, which fixes the choice for that sink. Neither sink opens anything
 * before Show.
 */
#include "engine/platform/notification_sink.h"

#include <libnotify/notify.h>

#include <cstdlib>
#include <fstream>

namespace rw {

DesktopNotificationSink::DesktopNotificationSink(std::string appName) : appName_(std::move(appName)) {}

bool DesktopNotificationSink::Show(const std::string& title, const std::string& text) {
    // libnotify's setup is process-wide, so later calls skip it; a failed one is tried again next
    // time.
    if (!notify_is_initted() && !notify_init(appName_.c_str())) return false;
    NotifyNotification* n = notify_notification_new(title.c_str(), text.c_str(), nullptr);
    if (!n) return false;
    GError* error = nullptr;
    const bool shown = notify_notification_show(n, &error);
    if (error) g_error_free(error);
    g_object_unref(G_OBJECT(n));
    return shown;
}

FileNotificationSink::FileNotificationSink(std::string path) : path_(std::move(path)) {}

bool FileNotificationSink::Show(const std::string& title, const std::string& text) {
    std::ofstream out(path_, std::ios::app);
    out << title << '\t' << text << '\n';
    // Flushing first lets a failed open or a failed buffered write reach the result.
    return static_cast<bool>(out.flush());
}

std::unique_ptr<NotificationSink> MakeNotificationSink(const std::string& appName) {
    const char* file = std::getenv(kNotifyFileVariable);
    if (file && *file) return std::make_unique<FileNotificationSink>(file);
    return std::make_unique<DesktopNotificationSink>(appName);
}

}  // namespace rw
