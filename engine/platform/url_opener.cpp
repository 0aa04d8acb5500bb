/*
 * Filters addresses by prefix and content before DesktopOpener launches anything.
 */
#include "engine/platform/url_opener.h"

namespace rw {

namespace {

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

}  // namespace

bool UrlOpener::Acceptable(std::string_view url) {
    const size_t scheme = StartsWith(url, "https://") ? 8 : StartsWith(url, "http://") ? 7 : 0;
    if (scheme == 0 || url.size() == scheme) return false;
    return !DesktopOpener::HasControlByte(url);
}

bool UrlOpener::Open(const std::string& url) {
    std::string error;
    return Acceptable(url) && DesktopOpener::Launch(url, error);
}

}  // namespace rw
