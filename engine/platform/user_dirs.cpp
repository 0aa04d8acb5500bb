/*
 * Finds the videos folder by trying the environment variable, then the xdg-user-dir program, then
 * "Videos" under HOME. Each answer must be an absolute path, and the result is empty when none
 * qualifies. The folder is not created or checked for existence.
 */
#include "engine/platform/user_dirs.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

extern char** environ;

namespace rw {

namespace {

// Strips trailing line ends, then rejects relative paths: "/a/b\n" gives "/a/b", "videos" gives
// "".
std::string AbsoluteOrEmpty(std::string path) {
    while (!path.empty() && (path.back() == '\n' || path.back() == '\r')) path.pop_back();
    return !path.empty() && path.front() == '/' ? path : std::string();
}

// The first line `xdg-user-dir VIDEOS` prints; "" when it is not installed.
std::string AskXdgUserDir() {
    int fds[2];
    if (pipe(fds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::string program = "xdg-user-dir", kind = "VIDEOS";
    char* argv[] = {program.data(), kind.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end must be closed before reading, or read would never see the end of the
    // output.
    close(fds[1]);
    std::string out;
    if (rc == 0) {
        char buf[512];
        ssize_t n;
        while ((n = read(fds[0], buf, sizeof buf)) > 0 && out.size() < 4096) out.append(buf, static_cast<size_t>(n));
        int status = 0;
        // Reaps the child so it does not stay a zombie; output from a failed run is then dropped.
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) out.clear();
    }
    close(fds[0]);
    return AbsoluteOrEmpty(out.substr(0, out.find('\n')));
}

}  // namespace

std::string UserVideosDirectory() {
    if (const char* env = std::getenv("XDG_VIDEOS_DIR")) {
        if (std::string dir = AbsoluteOrEmpty(env); !dir.empty()) return dir;
    }
    const char* home = std::getenv("HOME");
    const std::string homeDir = home ? AbsoluteOrEmpty(home) : std::string();
    // xdg-user-dir answers HOME itself when no videos folder is set up.
    if (std::string dir = AskXdgUserDir(); !dir.empty() && dir != homeDir) return dir;
    return homeDir.empty() ? std::string() : homeDir + "/Videos";
}

}  // namespace rw
