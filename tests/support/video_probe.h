#pragma once
// Reads a video file back with libavformat/libavcodec: what a player would
// find in it.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace rwtest {

struct VideoFacts {
    bool opened = false;
    int width = 0, height = 0;
    std::string codec;
    int64_t packets = 0;             // video packets, one per frame
    std::vector<double> timestamps;  // presentation times in seconds, sorted
    std::map<std::string, std::string> tags;
    // Mean luma of the top and bottom eighths of the first decoded picture.
    double topLuma = -1, bottomLuma = -1;
};

VideoFacts ProbeVideo(const std::string& path);

}  // namespace rwtest
