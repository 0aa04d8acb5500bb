#pragma once
// Turns a finished fragmented MP4 into an ordinary one: the same packets,
// one index at the end and the given tags (tags of any name kept as given).
// The new file is written beside the old one and then takes its name, so at
// every moment one whole, playable file stands under `path`.
#include <string>

struct AVDictionary;

namespace rw {

struct AvLibrary;

// False with the reason in `error`; `path` is then left as it was.
bool RewriteMp4WithIndex(const AvLibrary& av, const std::string& path, const AVDictionary* tags, std::string& error);

}  // namespace rw
