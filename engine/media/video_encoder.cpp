#include "engine/media/video_encoder.h"

#include "engine/media/av_library.h"
#include "engine/media/mp4_rewrite.h"

namespace rw {

std::unique_ptr<VideoEncoder> VideoEncoder::Open(const std::string& path, int width, int height, int fps,
                                                 std::string& error) {
    const int w = width & ~1, h = height & ~1;
    if (w <= 0 || h <= 0 || fps <= 0) {
        error = "video size or rate out of range";
        return nullptr;
    }
    const AvLibrary* av = LoadAvLibrary(error);
    if (!av) return nullptr;
    // libav reports errors to us; its progress notes would flood the log.
    av->av_log_set_level(AV_LOG_ERROR);
    std::unique_ptr<VideoEncoder> enc(new VideoEncoder(*av));
    enc->path_ = path;
    enc->srcWidth_ = width;
    enc->srcHeight_ = height;
    int rc = av->avformat_alloc_output_context2(&enc->format_, nullptr, "mp4", path.c_str());
    if (rc < 0 || !enc->format_) {
        error = av->Error("mp4 output", rc);
        return nullptr;
    }
    const AVCodec* codec = av->avcodec_find_encoder_by_name("libx264");
    if (!codec) codec = av->avcodec_find_encoder(AV_CODEC_ID_H264);
    if (!codec) {
        error = "no H.264 encoder in this libavcodec";
        return nullptr;
    }
    enc->stream_ = av->avformat_new_stream(enc->format_, nullptr);
    enc->codec_ = av->avcodec_alloc_context3(codec);
    enc->frame_ = av->av_frame_alloc();
    enc->packet_ = av->av_packet_alloc();
    if (!enc->stream_ || !enc->codec_ || !enc->frame_ || !enc->packet_) {
        error = "out of memory for the encoder";
        return nullptr;
    }
    AVCodecContext* c = enc->codec_;
    c->width = w;
    c->height = h;
    c->time_base = AVRational{1, fps};
    c->framerate = AVRational{fps, 1};
    c->pix_fmt = AV_PIX_FMT_YUV420P;
    // A key frame, and so a fragment of the file, every second.
    c->gop_size = fps;
    // Two encoder threads: the game's own threads keep the other cores.
    c->thread_count = 2;
    if (enc->format_->oformat->flags & AVFMT_GLOBALHEADER) c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    av->av_opt_set(c->priv_data, "preset", "veryfast", 0);
    av->av_opt_set(c->priv_data, "crf", "23", 0);
    if ((rc = av->avcodec_open2(c, codec, nullptr)) < 0) {
        error = av->Error("H.264 encoder", rc);
        return nullptr;
    }
    if ((rc = av->avcodec_parameters_from_context(enc->stream_->codecpar, c)) < 0) {
        error = av->Error("stream parameters", rc);
        return nullptr;
    }
    enc->stream_->time_base = c->time_base;
    enc->frame_->format = c->pix_fmt;
    enc->frame_->width = w;
    enc->frame_->height = h;
    if ((rc = av->av_frame_get_buffer(enc->frame_, 0)) < 0) {
        error = av->Error("frame buffer", rc);
        return nullptr;
    }
    enc->sws_ = av->sws_getContext(w, h, AV_PIX_FMT_BGRA, w, h, AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr,
                               nullptr);
    if (!enc->sws_) {
        error = "no BGRA to YUV conversion";
        return nullptr;
    }
    if ((rc = av->avio_open(&enc->format_->pb, path.c_str(), AVIO_FLAG_WRITE)) < 0) {
        error = av->Error(path.c_str(), rc);
        return nullptr;
    }
    // The header goes out at once and each fragment after it as soon as it
    // is whole.
    enc->format_->flags |= AVFMT_FLAG_FLUSH_PACKETS;
    AVDictionary* options = nullptr;
    av->av_dict_set(&options, "movflags", "frag_keyframe+empty_moov+default_base_moof", 0);
    rc = av->avformat_write_header(enc->format_, &options);
    av->av_dict_free(&options);
    if (rc < 0) {
        error = av->Error("mp4 header", rc);
        return nullptr;
    }
    return enc;
}

VideoEncoder::~VideoEncoder() {
    // An unfinished file is closed as it is: fragmented, without its tags.
    if (format_ && format_->pb) av_->avio_closep(&format_->pb);
    av_->sws_freeContext(sws_);
    av_->av_packet_free(&packet_);
    av_->av_frame_free(&frame_);
    av_->avcodec_free_context(&codec_);
    av_->avformat_free_context(format_);
}

bool VideoEncoder::AddFrame(const uint8_t* bgraBottomUp) {
    if (finished_ || av_->av_frame_make_writable(frame_) < 0) return false;
    // Start at the last row and step backwards: the picture comes out upright.
    const int stride = srcWidth_ * 4;
    const uint8_t* src[1] = {bgraBottomUp + static_cast<size_t>(stride) * (srcHeight_ - 1)};
    const int srcStride[1] = {-stride};
    av_->sws_scale(sws_, src, srcStride, 0, codec_->height, frame_->data, frame_->linesize);
    frame_->pts = frames_++;
    if (av_->avcodec_send_frame(codec_, frame_) < 0) return false;
    std::string ignored;
    return Drain(ignored);
}

void VideoEncoder::SetMetadata(const std::string& key, const std::string& value) {
    av_->av_dict_set(&format_->metadata, key.c_str(), value.c_str(), 0);
}

bool VideoEncoder::Drain(std::string& error) {
    for (;;) {
        const int rc = av_->avcodec_receive_packet(codec_, packet_);
        if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return true;
        if (rc < 0) {
            error = av_->Error("encoding", rc);
            return false;
        }
        // Every frame lasts one frame time. x264 leaves the duration out, and
        // the MP4's edit list would then end before the last frame, which
        // players drop.
        if (packet_->duration <= 0) packet_->duration = 1;
        // The muxer picks its own stream time base at the header.
        av_->av_packet_rescale_ts(packet_, codec_->time_base, stream_->time_base);
        packet_->stream_index = stream_->index;
        const int wr = av_->av_interleaved_write_frame(format_, packet_);
        if (wr < 0) {
            error = av_->Error("writing", wr);
            return false;
        }
    }
}

bool VideoEncoder::Finish(std::string& error) {
    if (finished_) return true;
    finished_ = true;
    int rc = av_->avcodec_send_frame(codec_, nullptr);
    if (rc < 0) {
        error = av_->Error("flushing", rc);
        return false;
    }
    if (!Drain(error)) return false;
    if ((rc = av_->av_write_trailer(format_)) < 0) {
        error = av_->Error("last fragment", rc);
        return false;
    }
    if ((rc = av_->avio_closep(&format_->pb)) < 0) {
        error = av_->Error("closing", rc);
        return false;
    }
    return RewriteMp4WithIndex(*av_, path_, format_->metadata, error);
}

}  // namespace rw
