#pragma once
// A fake desktop opener for tests (of UrlOpener and DesktopOpener): while it
// lives, PATH holds only a folder with an "xdg-open" that writes its
// arguments (each ended by a NUL byte) to a file, so a test sees exactly what
// a spawned opener was given.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/platform/url_opener.h"

namespace rwtest {

class FakeUrlOpener {
public:
    FakeUrlOpener() {
        dir_ = std::filesystem::temp_directory_path() / ("rw-opener-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "bin");
        const auto opener = dir_ / "bin" / rw::UrlOpener::kOpener;
        std::ofstream(opener) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > \"$RW_FAKE_OPENER_LOG\"\n";
        std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
        const char* path = std::getenv("PATH");
        oldPath_ = path ? path : "";
        setenv("PATH", (dir_ / "bin").c_str(), 1);
        setenv("RW_FAKE_OPENER_LOG", log().c_str(), 1);
    }
    ~FakeUrlOpener() {
        rw::UrlOpener::WaitAll();
        setenv("PATH", oldPath_.c_str(), 1);
        unsetenv("RW_FAKE_OPENER_LOG");
        std::filesystem::remove_all(dir_);
    }
    FakeUrlOpener(const FakeUrlOpener&) = delete;
    FakeUrlOpener& operator=(const FakeUrlOpener&) = delete;

    const std::filesystem::path& dir() const { return dir_; }
    std::string log() const { return (dir_ / "argv").string(); }
    // PATH without any opener.
    void RemoveOpener() const { setenv("PATH", (dir_ / "empty").c_str(), 1); }
    // The arguments of the last opener run, once it has finished (none when it did not run).
    std::vector<std::string> Arguments() const {
        rw::UrlOpener::WaitAll();
        std::ifstream in(log(), std::ios::binary);
        std::vector<std::string> args;
        for (std::string a; std::getline(in, a, '\0');) args.push_back(a);
        return args;
    }
    void Forget() const { std::filesystem::remove(log()); }

private:
    std::filesystem::path dir_;
    std::string oldPath_;
};

}  // namespace rwtest
