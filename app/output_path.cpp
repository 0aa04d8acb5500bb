/*
 * Judges from file status and access rights whether an output file could be written, and returns
 * the first obstacle found as text.
 */
#include "app/output_path.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "engine/core/printable.h"

namespace rw {

std::optional<std::string> OutputPathProblem(const std::string& path) {
    namespace fs = std::filesystem;
    // With ec passed, a failed lookup does not throw; only the returned status is used.
    std::error_code ec;
    const fs::path file(path);
    const fs::file_status status = fs::status(file, ec);
    if (fs::is_directory(status)) return "it is a directory";
    // A bare name such as "out.json" has no parent part, so the current directory is checked.
    const fs::path parent = file.has_parent_path() ? file.parent_path() : fs::path(".");
    const std::string dir = "'" + Printable(parent.string()) + "'";
    const fs::file_status parentStatus = fs::status(parent, ec);
    if (!fs::exists(parentStatus)) return "directory " + dir + " does not exist";
    if (!fs::is_directory(parentStatus)) return dir + " is not a directory";
    if (fs::exists(status)) {
        if (::access(path.c_str(), W_OK) != 0) return "the file is not writable";
    } else if (::access(parent.c_str(), W_OK | X_OK) != 0) {
        // Creating a new entry takes both write and search permission on the directory.
        return "directory " + dir + " is not writable";
    }
    return std::nullopt;
}

}  // namespace rw
