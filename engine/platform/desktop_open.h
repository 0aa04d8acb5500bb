#pragma once
// Opens a file or folder with the desktop's opener (xdg-open), passing the
// path as its one argument: no shell ever sees it. The opener runs on its
// own; its exit is collected without waiting here.
#include <string>

namespace rw {

// True when the opener was started; `error` tells why not otherwise.
bool OpenWithDesktop(const std::string& path, std::string& error);

}  // namespace rw
