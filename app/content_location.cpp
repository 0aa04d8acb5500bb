/*
 * Builds a list of candidate folders, then takes the first one holding the marker file. Each
 * folder tried is recorded, so main can name them all when the search fails.
 */
#include "app/content_location.h"

#include <filesystem>
#include <system_error>

namespace rw {
namespace fs = std::filesystem;

namespace {

bool HoldsContent(const fs::path& dir) {
    // The error_code form makes a missing or unreadable path count as false instead of throwing.
    std::error_code ec;
    return fs::is_regular_file(dir / "text" / "languages.json", ec);
}

}  // namespace

ContentSearch FindContentDir(const std::string& programPath, const char* override) {
    ContentSearch search;
    std::vector<fs::path> candidates;
    if (override && *override) {
        candidates.emplace_back(override);
    } else {
        const fs::path dir = fs::path(programPath).parent_path();
        candidates.push_back(dir / "content");
        candidates.push_back(dir / ".." / "share" / "games" / "railwind-rush" / "content");
    }
    for (const fs::path& c : candidates) {
        // Normalising works on the text alone: /usr/games/../share becomes /usr/share, which also
        // reads better in the failure message.
        const fs::path clean = c.lexically_normal();
        search.tried.push_back(clean.string());
        if (HoldsContent(clean)) {
            search.found = clean.string();
            break;
        }
    }
    return search;
}

std::string ProgramPath(const char* argv0) {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) return self.string();
    return fs::absolute(argv0 ? argv0 : "", ec).string();
}

}  // namespace rw
