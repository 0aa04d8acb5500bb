#pragma once
// Opens a web address in the desktop's browser through the desktop's opener
// (DesktopOpener: `xdg-open` spawned with the address as its one argument,
// never through a shell, so spaces, quotes or ";" in it change nothing of
// what runs). Only http and https addresses are passed on; with no opener
// installed nothing happens.
#include <string>
#include <string_view>

#include "engine/platform/desktop_open.h"

namespace rw {

class UrlOpener {
public:
    UrlOpener() = delete;

    static constexpr const char* kOpener = DesktopOpener::kOpener;

    // True when the address has the form this opener passes on: "http://" or
    // "https://" followed by at least one byte, and no control byte.
    static bool Acceptable(std::string_view url);
    // Starts the opener with the address and returns at once; false (quietly)
    // when the address is not acceptable or no opener could be started.
    // Openers that have finished by then are reaped.
    static bool Open(const std::string& url);
    // Waits for every opener started and not yet reaped (tests, exit).
    static void WaitAll() { DesktopOpener::WaitAll(); }
};

}  // namespace rw
