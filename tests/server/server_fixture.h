#pragma once
// The pieces the server tests stand on: a store of either kind made fresh for one
// test, railwind-server run as a child process on a loopback port, and score forms.
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/loadgen/http_client.h"

namespace rwtest {

enum class Backend { Sqlite, Postgres };
std::string BackendName(Backend backend);

// A fresh, empty store: an SQLite file in a temporary folder, or a new database in the
// PostgreSQL test cluster. Removed at the end.
class TestStore {
public:
    explicit TestStore(Backend backend);
    ~TestStore();
    TestStore(const TestStore&) = delete;
    TestStore& operator=(const TestStore&) = delete;
    const std::string& url() const { return url_; }
    const std::filesystem::path& dir() const { return dir_; }

private:
    Backend backend_;
    std::filesystem::path dir_;
    std::string database_;
    std::string url_;
};

// The output of a finished railwind-server command.
struct CommandResult {
    int status = -1;
    std::string out;
    std::string err;
};
CommandResult RunServerCommand(const std::vector<std::string>& args, const std::filesystem::path& dir);

// `railwind-server serve` on 127.0.0.1 with a free port, started and waited for.
class ServerProcess {
public:
    ServerProcess(const std::string& url, const std::filesystem::path& dir, std::vector<std::string> extra = {});
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    unsigned short port() const { return port_; }
    unsigned short roomsPort() const { return roomsPort_; }  // 0 without --rooms
    rwclient::HttpConnection Connect() const { return rwclient::HttpConnection("127.0.0.1", port_); }
    // Sends the signal and returns the exit status (128 + signal when it was killed).
    int Stop(int signal);
    std::string AccessLog() const;

private:
    pid_t pid_ = -1;
    unsigned short port_ = 0;
    unsigned short roomsPort_ = 0;
    std::filesystem::path log_;
};

// A score post; the defaults make a valid form.
struct PostFields {
    std::string table = "useRailwind";
    std::string idUser = "device-1";
    std::string name = "Ann";
    std::string avatar = "Null";
    std::string score = "100";
    std::string country = "US";
    std::string win = "0";
    std::string lose = "0";
    std::string fail = "0";
    std::string key = "00112233445566778899aabbccddeeff";
    std::string Encode() const;
};

std::string CountryForm(const std::string& country);
std::string TableForm();

// A finished run of a tool of the build: its exit status and its output (stderr too).
struct ToolRun {
    int status;
    std::string out;
};
ToolRun RunTool(const std::string& binary, const std::string& args);

// One POST on a new connection.
rwclient::HttpResponse PostOnce(const ServerProcess& server, std::string_view path, const std::string& form);

// A fresh SQLite store and a server on it for tests that sign in often (cheap
// password hashes, no sign-in limit); answers the server's address, "http://…/".
std::string StartQuickSocialServer(std::optional<TestStore>& store, std::optional<ServerProcess>& server);

}  // namespace rwtest
