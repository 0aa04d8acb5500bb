#pragma once
// Names of content files (clips, controllers, sounds) as written in other
// content: they become paths under the content folder, so only plain names
// are accepted.
#include <string>

namespace rw {

// Letters, digits, "_", "-", "." and "/" between non-empty parts; never "."
// or ".." as a part, never a leading or trailing "/".
bool IsSafeContentName(const std::string& name);

}  // namespace rw
