/*
 * Collects facts about a video file from two sources: the container and stream headers give size,
 * codec, duration and tags, while decoding the whole stream gives the picture count, times and
 * mean colours. A file that cannot be read or has no video stream returns the defaults with opened
 * false. When no decoder can be set up, opened is true but frames stays 0.
 */
#include "tests/support/video_probe.h"

#include <algorithm>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
}

namespace rwtest {

namespace {

// Mean of rows y0 to y1 of a plane `width` samples wide.
double MeanOfPlane(const AVFrame* f, int plane, int width, int y0, int y1) {
    double sum = 0;
    // Rows may be padded, so they are linesize bytes apart, not width. Row y1 is left out and must
    // lie above y0 in number, or the mean divides by zero. Each sample is read as one byte.
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < width; ++x) sum += f->data[plane][static_cast<size_t>(y) * f->linesize[plane] + x];
    return sum / (static_cast<double>(y1 - y0) * width);
}

double MeanLuma(const AVFrame* f, int y0, int y1) { return MeanOfPlane(f, 0, f->width, y0, y1); }

// Takes every picture the decoder has ready.
void Receive(AVCodecContext* dec, AVFrame* frame, const AVStream* st, VideoFacts& facts) {
    // Any nonzero result ends the loop, whether the decoder wants more input, is drained or
    // failed.
    while (avcodec_receive_frame(dec, frame) == 0) {
        if (facts.frames == 0) {
            // 720 rows give bands 0 to 89 and 630 to 719; a picture under 8 rows still gets one
            // row.
            const int eighth = std::max(1, frame->height / 8);
            facts.topLuma = MeanLuma(frame, 0, eighth);
            facts.bottomLuma = MeanLuma(frame, frame->height - eighth, frame->height);
            // 4:2:0: the chroma planes are half as wide and half as high.
            const int cw = (frame->width + 1) / 2, ch = (frame->height + 1) / 2;
            facts.meanCb = MeanOfPlane(frame, 1, cw, 0, ch);
            facts.meanCr = MeanOfPlane(frame, 2, cw, 0, ch);
        }
        ++facts.frames;
        facts.timestamps.push_back(static_cast<double>(frame->best_effort_timestamp) * av_q2d(st->time_base));
        av_frame_unref(frame);
    }
}

void DecodeAll(AVFormatContext* fmt, int index, VideoFacts& facts) {
    const AVStream* st = fmt->streams[index];
    const AVCodec* codec = avcodec_find_decoder(st->codecpar->codec_id);
    AVCodecContext* dec = codec ? avcodec_alloc_context3(codec) : nullptr;
    if (!dec || avcodec_parameters_to_context(dec, st->codecpar) < 0 || avcodec_open2(dec, codec, nullptr) < 0) {
        // The context may be null here, which avcodec_free_context accepts.
        avcodec_free_context(&dec);
        return;
    }
    AVPacket* pkt = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    while (av_read_frame(fmt, pkt) >= 0) {
        // Packets of other streams and those the decoder rejects are passed over, and reading goes
        // on.
        if (pkt->stream_index == index && avcodec_send_packet(dec, pkt) >= 0) Receive(dec, frame, st, facts);
        av_packet_unref(pkt);
    }
    // A null packet makes the decoder give up pictures it held back for reordering; without it the
    // last ones could be missing from the count.
    if (avcodec_send_packet(dec, nullptr) >= 0) Receive(dec, frame, st, facts);
    std::sort(facts.timestamps.begin(), facts.timestamps.end());
    av_frame_free(&frame);
    av_packet_free(&pkt);
    avcodec_free_context(&dec);
}

}  // namespace

VideoFacts ProbeVideo(const std::string& path) {
    VideoFacts facts;
    AVFormatContext* fmt = nullptr;
    if (avformat_open_input(&fmt, path.c_str(), nullptr, nullptr) < 0) return facts;
    if (avformat_find_stream_info(fmt, nullptr) < 0) {
        avformat_close_input(&fmt);
        return facts;
    }
    const int index = av_find_best_stream(fmt, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (index >= 0) {
        facts.opened = true;
        const AVStream* st = fmt->streams[index];
        facts.width = st->codecpar->width;
        facts.height = st->codecpar->height;
        facts.codec = avcodec_get_name(st->codecpar->codec_id);
        // An unknown duration is a negative marker value, so the field keeps its 0.
        if (st->duration > 0) facts.duration = static_cast<double>(st->duration) * av_q2d(st->time_base);
        for (const AVDictionaryEntry* e = nullptr; (e = av_dict_get(fmt->metadata, "", e, AV_DICT_IGNORE_SUFFIX));)
            facts.tags[e->key] = e->value;
        DecodeAll(fmt, index, facts);
    }
    avformat_close_input(&fmt);
    return facts;
}

}  // namespace rwtest
