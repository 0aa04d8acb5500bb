#pragma once
// Runs the built game binary and captures what it leaves behind.
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace rwtest {

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct GameRun {
    int status = -1;      // exit status
    std::string stderrText;
    std::string stdoutText;
};

// `args` is appended to the binary's path as written (quote paths yourself);
// `env` goes before it, e.g. "env -u DISPLAY" or "NAME=value".
// Without a --prefs of its own, each run gets a fresh, empty settings store, so
// runs never touch the user's store and start from the same saved state.
inline GameRun RunGame(const std::string& args, const std::string& env = "") {
    static int runs = 0;
    const auto tmp = std::filesystem::temp_directory_path();
    const std::string tag = std::to_string(::getpid()) + "-" + std::to_string(++runs);
    const std::string errFile = (tmp / ("rw-stderr-" + tag)).string();
    const std::string outFile = (tmp / ("rw-stdout-" + tag)).string();
    std::string extra;
    const auto prefs = tmp / ("rw-prefs-" + tag);
    const bool ownStore = args.find("--prefs") == std::string::npos;
    if (ownStore) {
        std::filesystem::remove_all(prefs);
        extra = " --prefs " + prefs.string();
    }
    const std::string cmd =
        env + " " + std::string(RW_GAME_BINARY) + " " + args + extra + " 2>" + errFile + " >" + outFile;
    GameRun r;
    const int raw = std::system(cmd.c_str());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.stderrText = ReadFile(errFile);
    r.stdoutText = ReadFile(outFile);
    std::filesystem::remove(errFile);
    std::filesystem::remove(outFile);
    if (ownStore) std::filesystem::remove_all(prefs);
    return r;
}

// Writes protected entries ("KEY VALUE", the value quoted for the shell where
// needed) into the settings store in `dir` with the store tool, keyed by the
// device that `deviceEnv` names.
inline bool StoreProtected(const std::string& dir, const std::string& deviceEnv,
                           std::initializer_list<const char*> entries) {
    for (const char* entry : entries) {
        const std::string cmd =
            deviceEnv + " " + RW_PREFS_BINARY + " --prefs " + dir + " set " + entry + " --protected >/dev/null";
        if (std::system(cmd.c_str()) != 0) return false;
    }
    return true;
}

// A fresh folder for one test's files.
inline std::string ScratchDir(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / ("rw-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

}  // namespace rwtest
