#pragma once
// Where due notifications are shown: the desktop's notification service, or,
// for tests, a file. MakeNotificationSink picks one: when the variable
// RAILWIND_NOTIFY_FILE names a file (a test hook), each delivery appends one
// line "title<TAB>text" to it; otherwise the desktop service (libnotify over
// D-Bus), which quietly reports failure where no service answers.
#include <memory>
#include <string>

namespace rw {

class NotificationSink {
public:
    virtual ~NotificationSink() = default;
    // True when the notification was handed over.
    virtual bool Show(const std::string& title, const std::string& text) = 0;
};

class DesktopNotificationSink final : public NotificationSink {
public:
    // `appName` is how the desktop names the sender.
    explicit DesktopNotificationSink(std::string appName);
    bool Show(const std::string& title, const std::string& text) override;

private:
    std::string appName_;
};

class FileNotificationSink final : public NotificationSink {
public:
    explicit FileNotificationSink(std::string path);
    bool Show(const std::string& title, const std::string& text) override;

private:
    std::string path_;
};

inline constexpr const char* kNotifyFileVariable = "RAILWIND_NOTIFY_FILE";

std::unique_ptr<NotificationSink> MakeNotificationSink(const std::string& appName);

}  // namespace rw
