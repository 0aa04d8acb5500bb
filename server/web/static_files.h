#pragma once
// The rankings page's files (HTML, CSS, JavaScript, SVG), read once at start from one
// folder into memory. Only plain names of known kinds are served, so no request can
// name a path outside the folder.
#include <map>
#include <string>
#include <string_view>

namespace rwserver {

struct StaticFile {
    std::string body;
    std::string contentType;
    std::string etag;  // quoted, from the content
};

class StaticFiles {
public:
    StaticFiles() = default;
    // Reads every file of a known kind in `folder`; throws std::runtime_error when it cannot.
    static StaticFiles Load(const std::string& folder);
    // The file for a request path such as "/rankings.js"; nullptr when there is none.
    const StaticFile* Find(std::string_view path) const;
    bool Empty() const { return files_.empty(); }

private:
    std::map<std::string, StaticFile, std::less<>> files_;
};

// The content type for a file name, or "" for a kind that is not served.
std::string_view ContentTypeOf(std::string_view name);

}  // namespace rwserver
