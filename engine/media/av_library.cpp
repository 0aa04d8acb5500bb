/*
 * Fills a table of FFmpeg function pointers at run time. Load opens the four libraries and only
 * then looks up the listed functions by name, so the first library or function that can't be had
 * ends the load with false. LoadAvLibrary passes Load to LoadOnce and gives callers a read-only
 * table.
 */
#include "engine/media/av_library.h"

#include <utility>

#include "engine/platform/shared_library.h"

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

constexpr const char* kWhat = "video recording (FFmpeg)";

bool Load(AvLibrary& av, std::string& error) {
    struct Handles {
        void* util;
        void* codec;
        void* format;
        void* scale;
    } h{};
    const std::pair<void**, const char*> files[] = {
        {&h.util, kUtil}, {&h.codec, kCodec}, {&h.format, kFormat}, {&h.scale, kScale}};
    for (const auto& [handle, soname] : files)
        if (!(*handle = OpenSharedLibrary(soname, kWhat, error))) return false;
// The entry X(codec, avcodec_open2) looks up "avcodec_open2" in h.codec and stores it in
// av.avcodec_open2, so an entry's first word must be a member of Handles.
#define RW_AV_RESOLVE(lib, name) \
    if (!FindFunction(h.lib, #name, kWhat, av.name, error)) return false;
    RW_AV_FUNCTIONS(RW_AV_RESOLVE)
#undef RW_AV_RESOLVE
    return true;
}

}  // namespace

std::string AvLibrary::Error(const char* what, int code) const {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return std::string(what) + ": " + text;
}

const AvLibrary* LoadAvLibrary(std::string& error) { return LoadOnce<AvLibrary>(Load, error); }

}  // namespace rw
