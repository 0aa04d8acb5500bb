#pragma once
// The content checker's reading of the engine's own asset files: animation
// clips, animator controllers, sound recipes and materials, each parsed by the
// loader the game uses for it (without its cache, so a checked folder never
// stands in for the shipped one).
#include <string>

namespace rw {

// Parses the file at `path` when `rel` (its name within the content folder)
// is one of those assets, throwing ContentError on a fault; false for any
// other file.
bool CheckAssetFile(const std::string& rel, const std::string& path);

}  // namespace rw
