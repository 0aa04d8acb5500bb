#pragma once
// PNG files of drawn frames.
#include <cstdint>
#include <string>
#include <vector>

namespace rw {

// Writes RGBA rows from top to bottom; false when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgbaTopDown);

}  // namespace rw
