#pragma once
// Uploaded pictures are outside input: only PNG and JPEG up to a size and a side are
// decoded, and what is kept is always a new baseline JPEG of the centre square scaled
// to at most kPictureSide on a side, so nothing of the upload's own bytes (metadata,
// trailing data, another format in disguise) is ever served.
#include <optional>
#include <string>
#include <string_view>

namespace rwserver {

struct PictureResult {
    std::string jpeg;   // the re-encoded picture; empty on failure
    std::string error;  // why the upload was refused
};

PictureResult ReencodePicture(std::string_view upload);

}  // namespace rwserver
