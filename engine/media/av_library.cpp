#include "engine/media/av_library.h"

#include <dlfcn.h>

#include <mutex>

extern "C" {
#include <libavutil/macros.h>
}

namespace rw {

namespace {

// The sonames of the libraries the program was built against: another major
// version has another ABI.
constexpr const char* kUtil = "libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR);
constexpr const char* kCodec = "libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR);
constexpr const char* kFormat = "libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR);
constexpr const char* kScale = "libswscale.so." AV_STRINGIFY(LIBSWSCALE_VERSION_MAJOR);

struct Loaded {
    AvLibrary library;
    std::string error;  // empty once everything is found
};

std::string Missing(const char* what) {
    const char* why = dlerror();
    return std::string("video recording needs FFmpeg (") + what + "): " + (why ? why : "not found");
}

Loaded Load() {
    Loaded out;
    // Kept open for the rest of the process: the recorder may run again.
    struct Handles {
        void* util;
        void* codec;
        void* format;
        void* scale;
    } h{};
    const std::pair<void**, const char*> files[] = {
        {&h.util, kUtil}, {&h.codec, kCodec}, {&h.format, kFormat}, {&h.scale, kScale}};
    for (const auto& [handle, soname] : files) {
        *handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
        if (!*handle) {
            out.error = Missing(soname);
            return out;
        }
    }
#define RW_AV_RESOLVE(lib, name)                                                        \
    out.library.name = reinterpret_cast<decltype(&::name)>(dlsym(h.lib, #name));        \
    if (!out.library.name) {                                                            \
        out.error = Missing(#name);                                                     \
        return out;                                                                     \
    }
    RW_AV_FUNCTIONS(RW_AV_RESOLVE)
#undef RW_AV_RESOLVE
    return out;
}

}  // namespace

std::string AvLibrary::Error(const char* what, int code) const {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return std::string(what) + ": " + text;
}

const AvLibrary* LoadAvLibrary(std::string& error) {
    static std::once_flag once;
    static Loaded loaded;
    std::call_once(once, [] { loaded = Load(); });
    if (!loaded.error.empty()) {
        error = loaded.error;
        return nullptr;
    }
    return &loaded.library;
}

}  // namespace rw
