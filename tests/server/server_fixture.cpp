/*
 * Runs the real server binary as child processes and gives each test a store of its own. A
 * TestStore owns a temporary directory and either an SQLite path in it or a new database in a
 * shared PostgreSQL cluster. A ServerProcess starts the binary on such a store, learns its ports
 * from the output it writes to a file there, and kills it on destruction. Commands that end by
 * themselves use the same fork and wait helpers. The store must outlive the servers that use it,
 * so declare it first.
 */
#include "tests/server/server_fixture.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <random>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "protocol/score_protocol.h"
#include "server/storage/pg_connection.h"

namespace rwtest {
namespace {

// A file that does not exist gives an empty string, which the startup loop relies on while the
// child has not yet created its log.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::filesystem::path MakeTempDir() {
    // mkdtemp replaces the X's in place, so it needs a writable string, and it creates the
    // directory under a name not yet in use.
    std::string tmpl = (std::filesystem::temp_directory_path() / "rw-server-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    return tmpl;
}

std::string RandomName() {
    std::random_device device;
    // The leading letter lets the name stand unquoted in SQL; the random number and process id
    // keep parallel test programs apart.
    return "t" + std::to_string(device()) + std::to_string(getpid());
}

// The cluster the CTest fixture started (RW_PG_CLUSTER_DIR), or one of this process's own
// when the tests run alone; stopped at exit.
class Cluster {
public:
    static Cluster& Get() {
        // Started at the first call, so a run with only SQLite stores starts no cluster, and
        // destroyed at normal exit.
        static Cluster cluster;
        return cluster;
    }
    const std::string& url() const { return url_; }
    ~Cluster() {
        // `own_` is set only when this process started the cluster; one that was given is left
        // running for the other tests.
        if (own_.empty()) return;
        std::system(("'" RW_PG_CLUSTER_SCRIPT "' stop '" + (own_ / "cluster").string() + "'").c_str());
        // The overload with an error code does not throw, as a destructor must not.
        std::error_code ec;
        std::filesystem::remove_all(own_, ec);
    }

private:
    Cluster() {
        std::filesystem::path dir;
        // The `url` file is the sign of a usable cluster; a variable naming a directory without it
        // leads to a private cluster.
        if (const char* given = std::getenv("RW_PG_CLUSTER_DIR"); given && std::filesystem::exists(std::string(given) + "/url")) {
            dir = given;
        } else {
            own_ = MakeTempDir();
            dir = own_ / "cluster";
            const std::string start = "'" RW_PG_CLUSTER_SCRIPT "' start '" + dir.string() + "'";
            if (std::system(start.c_str()) != 0) throw std::runtime_error("could not start PostgreSQL");
        }
        // The trailing newlines are cut off next, since they would otherwise end up inside each
        // database URL.
        url_ = ReadFile(dir / "url");
        while (!url_.empty() && url_.back() == '\n') url_.pop_back();
    }
    std::filesystem::path own_;
    std::string url_;
};

// Needs a URL containing "/postgres?". That name with its slash is 9 characters, so the second
// part begins at the "?" and the parameters stay: "x/postgres?p=1" with "t5" becomes "x/t5?p=1".
std::string WithDatabase(const std::string& clusterUrl, const std::string& database) {
    const std::size_t at = clusterUrl.find("/postgres?");
    return clusterUrl.substr(0, at) + "/" + database + clusterUrl.substr(at + 9);
}

pid_t Spawn(const std::vector<std::string>& args, const std::filesystem::path& out, const std::filesystem::path& err) {
    std::vector<char*> argv;
    std::string binary = RW_SERVER_BINARY;
    argv.push_back(binary.data());
    // execv wants writable pointers, so they point into copies that live until the call. All of
    // this is built before fork, because the child of a program with threads should do little more
    // than open, dup2 and execv.
    std::vector<std::string> copy = args;
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(o, 1);
        dup2(e, 2);
        execv(argv[0], argv.data());
        // _exit and not exit: exit would run the static destructors in the child, and Cluster's
        // would stop the database the parent is using.
        _exit(127);
    }
    return pid;
}

// Blocks until the child ends and folds both outcomes into one number as a shell does: exit code 2
// gives 2, SIGKILL gives 128 + 9 = 137.
int Wait(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

std::string BackendName(Backend backend) { return backend == Backend::Sqlite ? "SQLite" : "PostgreSQL"; }

// The directory is made for both backends, since logs and command output go there too. The schema
// is not created here.
TestStore::TestStore(Backend backend) : backend_(backend), dir_(MakeTempDir()) {
    if (backend == Backend::Sqlite) {
        url_ = "sqlite:" + (dir_ / "scores.sqlite3").string();
        return;
    }
    database_ = RandomName();
    rwserver::PgConnection admin(Cluster::Get().url());
    admin.Exec("CREATE DATABASE " + database_, {});
    url_ = WithDatabase(Cluster::Get().url(), database_);
}

TestStore::~TestStore() {
    if (backend_ == Backend::Postgres) {
        // The test is over, so a failed drop is ignored; an exception leaving a destructor would
        // end the program.
        try {
            rwserver::PgConnection admin(Cluster::Get().url());
            // FORCE ends sessions still open on the database, which would otherwise make the drop
            // fail.
            admin.Exec("DROP DATABASE " + database_ + " WITH (FORCE)", {});
        } catch (const std::exception&) {
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

CommandResult RunServerCommand(const std::vector<std::string>& args, const std::filesystem::path& dir) {
    // Fixed names, overwritten by each command, so commands sharing a directory must run one after
    // another.
    const auto out = dir / "command.out", err = dir / "command.err";
    CommandResult result;
    result.status = Wait(Spawn(args, out, err));
    result.out = ReadFile(out);
    result.err = ReadFile(err);
    return result;
}

ServerProcess::ServerProcess(const std::string& url, const std::filesystem::path& dir, std::vector<std::string> extra) {
    static std::mutex counterMutex;
    static int counter = 0;
    int n;
    {
        std::lock_guard lock(counterMutex);
        // Gives each server its own log, so a restart or a second server in the same directory
        // does not truncate the first one's.
        n = counter++;
    }
    log_ = dir / ("server" + std::to_string(n) + ".out");
    // Port 0 lets the system pick a free port, and a rate limit of 0 keeps ordinary tests from
    // being refused.
    std::vector<std::string> args = {"serve", "--http", "127.0.0.1:0", "--db", url, "--rate-limit", "0"};
    // `extra` holds pairs of option and value. A default is replaced in place, so {"--rate-limit",
    // "5"} turns its "0" into "5"; appending it would give the option twice, which the server
    // refuses.
    for (std::size_t i = 0; i + 1 < extra.size(); i += 2) {
        const auto it = std::find(args.begin(), args.end(), extra[i]);
        if (it != args.end()) *(it + 1) = extra[i + 1];
        else args.insert(args.end(), {extra[i], extra[i + 1]});
    }
    pid_ = Spawn(args, log_, dir / ("server" + std::to_string(n) + ".err"));
    // Waits for the line with the port (the room service's line comes first), or for the child to end.
    const bool httpOn = *(std::find(args.begin(), args.end(), "--http") + 1) != "off";
    const auto portOn = [](const std::string& out, const std::string& line) -> std::optional<unsigned short> {
        const auto at = out.find(line);
        if (at == std::string::npos || out.find('\n', at) == std::string::npos) return std::nullopt;
        return static_cast<unsigned short>(std::stoi(out.substr(at + line.size())));
    };
    // 2000 tries with 10 ms between them, so a start may take about 20 seconds.
    for (int tries = 0; tries < 2000; ++tries) {
        const std::string out = ReadFile(log_);
        roomsPort_ = portOn(out, "rooms on 127.0.0.1:").value_or(0);
        // With HTTP off there is no such line, so the rooms port alone means ready.
        if (const auto port = portOn(out, "listening on 127.0.0.1:"); port || (!httpOn && roomsPort_)) {
            port_ = port.value_or(0);
            return;
        }
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // No destructor runs for an object whose constructor throws, so the child has to be ended
    // here.
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
    throw std::runtime_error("railwind-server did not start: " + ReadFile(dir / ("server" + std::to_string(n) + ".err")));
}

ServerProcess::~ServerProcess() {
    if (pid_ > 0) Stop(SIGKILL);
}

// Needs a running child, so call it once per server. Setting `pid_` to -1 tells the destructor
// that nothing is left to kill.
int ServerProcess::Stop(int signal) {
    kill(pid_, signal);
    const int status = Wait(pid_);
    pid_ = -1;
    return status;
}

// The child's whole standard output, so it also holds the startup lines with the ports.
std::string ServerProcess::AccessLog() const { return ReadFile(log_); }

// Sends all fields, so a test sets only the one it is about and the rest keep their defaults.
std::string PostFields::Encode() const {
    return rwclient::EncodeForm({{"table", table}, {"idUser", idUser}, {"name", name}, {"avatar", avatar},
                                 {"score", score}, {"country", country}, {"win", win}, {"lose", lose},
                                 {"fail", fail}, {"key", key}});
}

std::string CountryForm(const std::string& country) {
    return rwclient::EncodeForm({{"table", "useRailwind"}, {"limit", "30"}, {"country", country}});
}

std::string TableForm() { return rwclient::EncodeForm({{"table", "useRailwind"}, {"limit", "30"}}); }

ToolRun RunTool(const std::string& binary, const std::string& args) {
    // `args` is left unquoted for the shell to split. Error output joins the normal output, so
    // usage messages land in `out` as well.
    const std::string command = "'" + binary + "' " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ToolRun run{-1, ""};
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) run.out += buffer;
    const int status = pclose(pipe);
    // A tool ended by a signal gives -1, which cannot be mistaken for an exit code.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The connection is a temporary that ends with the call, so each request arrives on a new one.
rwclient::HttpResponse PostOnce(const ServerProcess& server, std::string_view path, const std::string& form) {
    return server.Connect().Post(path, form);
}

// The caller owns both objects through the optionals and must keep them while it uses the URL. The
// store is filled first because the server needs its URL and directory. The low Argon2 memory and
// pass count make password hashing cheap.
std::string StartQuickSocialServer(std::optional<TestStore>& store, std::optional<ServerProcess>& server) {
    store.emplace(Backend::Sqlite);
    server.emplace(store->url(), store->dir(),
                   std::vector<std::string>{"--argon2-memory", "64", "--argon2-passes", "1", "--sign-in-limit", "0"});
    return "http://127.0.0.1:" + std::to_string(server->port()) + "/";
}

}  // namespace rwtest
