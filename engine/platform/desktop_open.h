#pragma once
// Opens a file, folder or web address with the desktop's opener (`xdg-open`,
// found on PATH). What is opened reaches the opener as the one argument of a
// spawned process, never through a shell, so spaces, quotes or ";" in it
// change nothing of what runs. The opener runs on its own; finished openers
// are reaped at the next open. Web addresses go through UrlOpener, which
// checks them first.
#include <string>
#include <string_view>

namespace rw {

class DesktopOpener {
public:
    DesktopOpener() = delete;

    static constexpr const char* kOpener = "xdg-open";

    // True for an absolute path without control bytes: nothing the opener
    // could read as an option or an address.
    static bool Acceptable(std::string_view path);
    // True when `text` holds a control byte (below 0x20, or 0x7f).
    static bool HasControlByte(std::string_view text);
    // Starts the opener with `path` and returns at once; false with the
    // reason in `error` when the path is not acceptable or no opener starts.
    static bool Open(const std::string& path, std::string& error);
    // Starts the opener with `argument` as it is, once the caller has checked
    // it; false with the reason in `error` when no opener starts.
    static bool Launch(const std::string& argument, std::string& error);
    // Waits for every opener started and not yet reaped (tests, exit).
    static void WaitAll();
};

}  // namespace rw
