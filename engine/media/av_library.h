#pragma once
// FFmpeg's functions, loaded from its shared libraries the first time a
// recording needs them: a run that records nothing never maps the codec
// libraries and what they pull in, which would otherwise cost every start
// its largest share of dynamic linking. Thread-safe; loaded once per process.
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace rw {

// Each function the recorder calls, with the library that holds it.
#define RW_AV_FUNCTIONS(X)                                                                               \
    X(util, av_strerror)                                                                                 \
    X(util, av_log_set_level)                                                                            \
    X(util, av_dict_set)                                                                                 \
    X(util, av_dict_copy)                                                                                \
    X(util, av_dict_free)                                                                                \
    X(util, av_opt_set)                                                                                  \
    X(util, av_frame_alloc)                                                                              \
    X(util, av_frame_free)                                                                               \
    X(util, av_frame_get_buffer)                                                                         \
    X(util, av_frame_make_writable)                                                                      \
    X(codec, avcodec_find_encoder_by_name)                                                               \
    X(codec, avcodec_find_encoder)                                                                       \
    X(codec, avcodec_alloc_context3)                                                                     \
    X(codec, avcodec_free_context)                                                                       \
    X(codec, avcodec_open2)                                                                              \
    X(codec, avcodec_parameters_from_context)                                                            \
    X(codec, avcodec_parameters_copy)                                                                    \
    X(codec, avcodec_send_frame)                                                                         \
    X(codec, avcodec_receive_packet)                                                                     \
    X(codec, av_packet_alloc)                                                                            \
    X(codec, av_packet_free)                                                                             \
    X(codec, av_packet_unref)                                                                            \
    X(codec, av_packet_rescale_ts)                                                                       \
    X(format, avformat_alloc_output_context2)                                                            \
    X(format, avformat_new_stream)                                                                       \
    X(format, avformat_write_header)                                                                     \
    X(format, avformat_free_context)                                                                     \
    X(format, avformat_open_input)                                                                       \
    X(format, avformat_find_stream_info)                                                                 \
    X(format, avformat_close_input)                                                                      \
    X(format, av_read_frame)                                                                             \
    X(format, av_interleaved_write_frame)                                                                \
    X(format, av_write_trailer)                                                                          \
    X(format, avio_open)                                                                                 \
    X(format, avio_closep)                                                                               \
    X(scale, sws_getContext)                                                                             \
    X(scale, sws_freeContext)                                                                            \
    X(scale, sws_scale)

struct AvLibrary {
#define RW_AV_POINTER(lib, name) decltype(&::name) name = nullptr;
    RW_AV_FUNCTIONS(RW_AV_POINTER)
#undef RW_AV_POINTER

    // An FFmpeg error code as text, after what was being done.
    std::string Error(const char* what, int code) const;
};

// The loaded functions, or null with the reason (which library or function
// is missing) in `error`. A failed load is reported the same way every time.
const AvLibrary* LoadAvLibrary(std::string& error);

}  // namespace rw
