#pragma once
// Where the game's content folder is, found at start-up rather than compiled in,
// so that the same program runs from its build tree and once installed:
//  1. RAILWIND_CONTENT_DIR, when set and not empty (only that folder is tried);
//  2. content/ beside the program (the build tree links it there);
//  3. ../share/games/railwind-rush/content from the program's folder (an
//     installed /usr/games/railwind-rush reads /usr/share/games/railwind-rush/content).
// A folder counts when it holds text/languages.json.
#include <optional>
#include <string>
#include <vector>

namespace rw {

struct ContentSearch {
    std::optional<std::string> found;
    std::vector<std::string> tried;  // in order, for the message when none is found
};

// `programPath`: the running program's file; `override`: RAILWIND_CONTENT_DIR or null.
ContentSearch FindContentDir(const std::string& programPath, const char* override);

// The running program's file (from /proc/self/exe, else `argv0`).
std::string ProgramPath(const char* argv0);

}  // namespace rw
