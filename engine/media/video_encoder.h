#pragma once
// Writes BGRA frames as an H.264 video in an MP4 file (libavcodec with x264,
// libavformat, libswscale for the colour conversion; loaded when the first
// file is opened, av_library.h). While frames come in the file is fragmented,
// one fragment per key frame (every second) written through to the system at
// once, so a file cut short by a crash still plays up to its last fragment. Finishing rewrites it as an ordinary MP4 with its
// index and tags. Not thread-safe: one thread opens, feeds and finishes it.
#include <cstdint>
#include <memory>
#include <string>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct AVStream;
struct SwsContext;

namespace rw {

struct AvLibrary;

class VideoEncoder {
public:
    // Creates the file at `path` for frames of width × height (odd sizes lose
    // their last column or row: 4:2:0 video needs even ones) shown at `fps`
    // frames per second; null with the reason in `error` (FFmpeg's libraries
    // missing among them).
    static std::unique_ptr<VideoEncoder> Open(const std::string& path, int width, int height, int fps,
                                              std::string& error);
    ~VideoEncoder();
    VideoEncoder(const VideoEncoder&) = delete;
    VideoEncoder& operator=(const VideoEncoder&) = delete;

    // Adds one frame of width × height BGRA pixels, rows bottom-up as OpenGL
    // reads them. Each frame lasts 1/fps; false on an encoder or write error.
    bool AddFrame(const uint8_t* bgraBottomUp);
    // A tag of the file (e.g. "title"), written when the file is finished.
    void SetMetadata(const std::string& key, const std::string& value);
    // Flushes the encoder and rewrites the file with its index and tags; the
    // file is complete only after this returned true (after a failure the
    // fragmented file stays as it was).
    bool Finish(std::string& error);

    int64_t framesAdded() const { return frames_; }

private:
    explicit VideoEncoder(const AvLibrary& av) : av_(&av) {}
    bool Drain(std::string& error);

    const AvLibrary* av_;
    std::string path_;
    AVFormatContext* format_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    AVStream* stream_ = nullptr;
    AVFrame* frame_ = nullptr;
    AVPacket* packet_ = nullptr;
    SwsContext* sws_ = nullptr;
    int srcWidth_ = 0, srcHeight_ = 0;
    int64_t frames_ = 0;
    bool finished_ = false;
};

}  // namespace rw
