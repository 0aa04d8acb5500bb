#pragma once
// Opens a file or folder with the desktop's opener (`xdg-open`, found on
// PATH). The path reaches the opener as the one argument of a spawned
// process, never through a shell, so spaces, quotes or ";" in it change
// nothing of what runs. The opener runs on its own; finished openers are
// reaped at the next open.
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
    // Starts the opener with `path` and returns at once; false with the
    // reason in `error` when the path is not acceptable or no opener starts.
    static bool Open(const std::string& path, std::string& error);
    // Waits for every opener started and not yet reaped (tests, exit).
    static void WaitAll();
};

}  // namespace rw
