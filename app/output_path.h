#pragma once
// Outputs named on the command line are checked before a run starts, so a
// long run never ends by failing to write its result.
#include <optional>
#include <string>

namespace rw {

// Why a file could not be written at `path` (its directory is missing or not
// writable, or the path is a directory or a read-only file), or nullopt when
// it can. Nothing is created.
std::optional<std::string> OutputPathProblem(const std::string& path);

}  // namespace rw
