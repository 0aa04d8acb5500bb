#include "engine/platform/url_opener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <vector>

extern char** environ;

namespace rw {

namespace {

std::vector<pid_t>& Running() {
    static std::vector<pid_t> running;
    return running;
}

void Reap(bool wait) {
    auto& running = Running();
    std::erase_if(running, [wait](pid_t pid) {
        int status = 0;
        return waitpid(pid, &status, wait ? 0 : WNOHANG) != 0;
    });
}

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

}  // namespace

bool UrlOpener::Acceptable(std::string_view url) {
    const size_t scheme = StartsWith(url, "https://") ? 8 : StartsWith(url, "http://") ? 7 : 0;
    if (scheme == 0 || url.size() == scheme) return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b < 0x20 || b == 0x7f;
    });
}

bool UrlOpener::Open(const std::string& url) {
    Reap(false);
    if (!Acceptable(url)) return false;
    std::string program = kOpener;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    // The opener's output is its own business; the game's terminal stays quiet.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, kOpener, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return false;
    Running().push_back(pid);
    return true;
}

void UrlOpener::WaitAll() { Reap(true); }

}  // namespace rw
