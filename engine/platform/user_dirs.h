#pragma once
// The user's standard folders as the desktop names them.
#include <string>

namespace rw {

// The videos folder: $XDG_VIDEOS_DIR, else what `xdg-user-dir VIDEOS` says,
// else ~/Videos; "" when none is known (no HOME). Only absolute paths count.
std::string UserVideosDirectory();

}  // namespace rw
