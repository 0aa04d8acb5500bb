#include "engine/platform/desktop_open.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>

extern char** environ;

namespace rw {

bool OpenWithDesktop(const std::string& path, std::string& error) {
    // A path starting with '-' would read as an option of the opener.
    if (path.empty() || path.front() == '-') {
        error = "not a path to open: " + path;
        return false;
    }
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(path.c_str()), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        error = "cannot start xdg-open: " + std::string(std::strerror(rc));
        return false;
    }
    // Reap the opener when it ends so it leaves no zombie behind.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

}  // namespace rw
