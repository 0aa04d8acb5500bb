#pragma once
// An FFmpeg error code as text, after what was being done.
#include <string>

extern "C" {
#include <libavutil/error.h>
}

namespace rw {

inline std::string AvError(const char* what, int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return std::string(what) + ": " + text;
}

}  // namespace rw
