/*
 * Starts the desktop opener as a child process and keeps its pid in one process-wide list until
 * waitpid has answered for it. Open checks a path and passes it to Launch, which first collects
 * finished children without blocking and then spawns the new one. WaitAll goes through the same
 * list with blocking waits.
 */
#include "engine/platform/desktop_open.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>
#include <vector>

extern char** environ;

namespace rw {

namespace {

std::vector<pid_t>& Running() {
    static std::vector<pid_t> running;
    return running;
}

void Reap(bool wait) {
    std::erase_if(Running(), [wait](pid_t pid) {
        int status = 0;
        // With WNOHANG, waitpid returns 0 for a child still running, which keeps it listed; a pid
        // or -1 drops the entry.
        return waitpid(pid, &status, wait ? 0 : WNOHANG) != 0;
    });
}

}  // namespace

bool DesktopOpener::HasControlByte(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        // Where char is signed, bytes from 0x80 up are negative and would pass for control bytes
        // without the cast.
        const auto b = static_cast<unsigned char>(c);
        return b < 0x20 || b == 0x7f;
    });
}

bool DesktopOpener::Acceptable(std::string_view path) {
    return !path.empty() && path.front() == '/' && !HasControlByte(path);
}

bool DesktopOpener::Open(const std::string& path, std::string& error) {
    if (!Acceptable(path)) {
        error = "not a path to open";
        return false;
    }
    return Launch(path, error);
}

bool DesktopOpener::Launch(const std::string& argument, std::string& error) {
    Reap(false);
    std::string program = kOpener, arg = argument;
    char* argv[] = {program.data(), arg.data(), nullptr};
    // The opener's output is its own business; the game's terminal stays quiet.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, kOpener, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        // posix_spawnp returns the error number itself, so the text comes from rc and not from
        // errno.
        error = std::string("cannot start ") + kOpener + ": " + std::strerror(rc);
        return false;
    }
    Running().push_back(pid);
    return true;
}

void DesktopOpener::WaitAll() { Reap(true); }

}  // namespace rw
