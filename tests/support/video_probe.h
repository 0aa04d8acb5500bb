#pragma once
// Reads a video file back with libavformat/libavcodec and decodes every
// picture: what a player would find in it and show.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace rwtest {

struct VideoFacts {
    bool opened = false;
    int width = 0, height = 0;
    std::string codec;
    int64_t frames = 0;              // pictures a player shows (decoded, not discarded)
    std::vector<double> timestamps;  // their presentation times in seconds, sorted
    double duration = 0;             // the video stream's duration in seconds
    std::map<std::string, std::string> tags;
    // Mean luma of the top and bottom eighths of the first picture.
    double topLuma = -1, bottomLuma = -1;
    // Mean blue-difference and red-difference chroma of the first picture.
    double meanCb = -1, meanCr = -1;
};

VideoFacts ProbeVideo(const std::string& path);

}  // namespace rwtest
