/*
 * Loads the files of one folder into a map keyed by request path, then answers lookups from that
 * map alone. ContentTypeOf is the gate: Load skips any name it gives no type, so such a file can
 * never be found later.
 */
#include "server/web/static_files.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "server/scores/score_service.h"

namespace rwserver {
namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kTypes = {{
    {".html", "text/html; charset=utf-8"},
    {".css", "text/css; charset=utf-8"},
    {".js", "text/javascript; charset=utf-8"},
    {".svg", "image/svg+xml"},
    {".json", "application/json; charset=utf-8"},
}};

// Lower-case letters, digits and '-', then one extension.
bool IsPlainName(std::string_view name) {
    const std::size_t dot = name.find('.');
    // Exactly one dot, and not in front: "rankings.js" passes, while ".html", "app.min.js" and
    // "readme" do not.
    if (dot == 0 || dot == std::string_view::npos || name.find('.', dot + 1) != std::string_view::npos) return false;
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.'; });
}

}  // namespace

std::string_view ContentTypeOf(std::string_view name) {
    if (!IsPlainName(name)) return {};
    for (const auto& [extension, type] : kTypes)
        if (name.ends_with(extension)) return type;
    return {};
}

StaticFiles StaticFiles::Load(const std::string& folder) {
    StaticFiles files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        const std::string_view type = ContentTypeOf(name);
        if (type.empty() || !entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream body;
        body << in.rdbuf();
        // Also catches a file that could not be opened, so a half-loaded page stops the start.
        if (!in) throw std::runtime_error("cannot read " + entry.path().string());
        StaticFile file{body.str(), std::string(type), ""};
        file.etag = '"' + HashDeviceKey(file.body).substr(0, 20) + '"';
        // The leading slash makes the key equal to the request path, so Find needs no rewriting.
        files.files_.emplace("/" + name, std::move(file));
    }
    // When the folder cannot be opened the iterator is already at its end and the loop is skipped;
    // the error shows only here.
    if (ec) throw std::runtime_error("cannot read the folder " + folder + ": " + ec.message());
    return files;
}

const StaticFile* StaticFiles::Find(std::string_view path) const {
    const auto it = files_.find(path);
    return it == files_.end() ? nullptr : &it->second;
}

}  // namespace rwserver
