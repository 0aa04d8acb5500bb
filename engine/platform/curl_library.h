#pragma once
// libcurl's functions, loaded the first time an HTTP request is made (with
// curl's global set-up): a run that never goes online does not map libcurl
// and its TLS and authentication libraries. Loaded once per process.
#include <string>

#include <curl/curl.h>

namespace rw {

// Each function the HTTP client calls, by its name without "curl_".
#define RW_CURL_FUNCTIONS(X) \
    X(global_init)           \
    X(multi_init)            \
    X(multi_setopt)          \
    X(multi_cleanup)         \
    X(multi_add_handle)      \
    X(multi_remove_handle)   \
    X(multi_perform)         \
    X(multi_info_read)       \
    X(easy_init)             \
    X(easy_setopt)           \
    X(easy_getinfo)          \
    X(easy_cleanup)          \
    X(easy_strerror)         \
    X(slist_append)          \
    X(slist_free_all)

struct CurlLibrary {
#define RW_CURL_POINTER(name) decltype(&::curl_##name) name = nullptr;
    RW_CURL_FUNCTIONS(RW_CURL_POINTER)
#undef RW_CURL_POINTER
};

// The loaded functions, or null with the reason in `error`.
const CurlLibrary* LoadCurlLibrary(std::string& error);

}  // namespace rw
