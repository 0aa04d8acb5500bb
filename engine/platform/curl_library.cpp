/*
 * Resolves libcurl's functions into one CurlLibrary table and runs curl's global set-up before
 * LoadOnce hands the table out.
 */
#include "engine/platform/curl_library.h"

#include "engine/platform/shared_library.h"

namespace rw {

namespace {

// The soname of the library the program was built against.
constexpr const char* kSoname = "libcurl.so.4";
constexpr const char* kWhat = "the HTTP client";

bool Load(CurlLibrary& curl, std::string& error) {
    void* handle = OpenSharedLibrary(kSoname, kWhat, error);
    if (!handle) return false;
// Each name becomes one lookup, so easy_init is sought as "curl_easy_init"; the first one not
// found ends Load before global_init runs.
#define RW_CURL_RESOLVE(name) \
    if (!FindFunction(handle, "curl_" #name, kWhat, curl.name, error)) return false;
    RW_CURL_FUNCTIONS(RW_CURL_RESOLVE)
#undef RW_CURL_RESOLVE
    if (const CURLcode rc = curl.global_init(CURL_GLOBAL_DEFAULT); rc != CURLE_OK) {
        error = std::string(kWhat) + ": libcurl did not start: " + curl.easy_strerror(rc);
        return false;
    }
    return true;
}

}  // namespace

const CurlLibrary* LoadCurlLibrary(std::string& error) { return LoadOnce<CurlLibrary>(Load, error); }

}  // namespace rw
