// railwind-loadgen: posts scores and reads tables (the game's reads, or the rankings
// page's JSON) against a railwind-server on this machine, bounded in request count and
// time, and prints throughput and p50/p99 latency.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "protocol/score_protocol.h"
#include "tools/loadgen/http_client.h"

namespace {

using Clock = std::chrono::steady_clock;

const char* const kUsage =
    "usage: railwind-loadgen --port PORT [--host 127.0.0.1] [--mode post|read|web] [--connections N]\n"
    "                        [--requests N] [--seconds S] [--devices N]\n"
    "Only loopback addresses (127.0.0.0/8) are accepted.\n";

enum class Mode { Post, Read, Web };

struct Options {
    std::string host = "127.0.0.1";
    unsigned short port = 0;
    Mode mode = Mode::Post;
    int connections = 64;
    // A total shared by all connections, not a quota for each.
    long long requests = 100'000;
    double seconds = 10;
    int devices = 10'000;  // distinct devices the posts spread over
};

// One per thread, written without a lock by that thread alone and read by main only after the
// join.
struct Worker {
    std::vector<double> latencies;  // milliseconds
    long long failures = 0;
};

bool ParseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i], value = argv[i + 1];
        try {
            if (name == "--host") o.host = value;
            else if (name == "--port") o.port = static_cast<unsigned short>(std::stoi(value));
            else if (name == "--mode" && value == "post") o.mode = Mode::Post;
            else if (name == "--mode" && value == "read") o.mode = Mode::Read;
            else if (name == "--mode" && value == "web") o.mode = Mode::Web;
            else if (name == "--connections") o.connections = std::clamp(std::stoi(value), 1, 4096);
            else if (name == "--requests") o.requests = std::clamp(std::stoll(value), 1LL, 100'000'000LL);
            else if (name == "--seconds") o.seconds = std::clamp(std::stod(value), 0.1, 600.0);
            else if (name == "--devices") o.devices = std::clamp(std::stoi(value), 1, 10'000'000);
            else return false;
        } catch (const std::exception&) {
            return false;
        }
    }
    return argc % 2 == 1 && o.port != 0 && o.host.starts_with("127.");
}

// A device's post: its secret is made from its number, so repeated posts are accepted.
std::string PostForm(long long device, long long score) {
    // Two 16-digit hexadecimal halves and the terminator make 33. Device 1 gets 9e3779b97f4a7c15
    // followed by 0000000000000002.
    char key[33];
    std::snprintf(key, sizeof key, "%016llx%016llx", static_cast<unsigned long long>(device) * 0x9e3779b97f4a7c15ULL,
                  static_cast<unsigned long long>(device) + 1);
    static const char* const kCountries[] = {"US", "DE", "FR", "JP", "VN", "BR", "Null"};
    return rwclient::EncodeForm({{"table", std::string(rwproto::kScoreTable)},
                                 {"idUser", "loadgen-" + std::to_string(device)},
                                 {"name", "Player " + std::to_string(device)},
                                 {"avatar", "Null"},
                                 {"score", std::to_string(score)},
                                 {"country", kCountries[device % 7]},
                                 {"win", std::to_string(device % 3)},
                                 {"lose", std::to_string(device % 2)},
                                 {"fail", "0"},
                                 {"key", key}});
}

void Run(const Options& o, int index, std::atomic<long long>& issued, Clock::time_point deadline, Worker& w) {
    rwclient::HttpConnection connection(o.host, o.port);
    const std::string countryForm = rwclient::EncodeForm(
        {{"table", std::string(rwproto::kScoreTable)}, {"limit", "30"}, {"country", index % 2 ? "US" : "DE"}});
    const std::string raceForm = rwclient::EncodeForm({{"table", std::string(rwproto::kScoreTable)}, {"limit", "30"}});
    const std::string countryPage = std::string("/api/rankings?table=country&country=") + (index % 2 ? "US" : "DE");
    for (long long n; (n = issued.fetch_add(1)) < o.requests && Clock::now() < deadline;) {
        const auto start = Clock::now();
        rwclient::HttpResponse reply;
        switch (o.mode) {
            case Mode::Post:
                reply = connection.Post(rwproto::kPostScorePath, PostForm(n % o.devices, n));
                if (reply.body != rwproto::kDone) ++w.failures;
                break;
            case Mode::Read:
                reply = n % 2 ? connection.Post(rwproto::kCountryTablePath, countryForm)
                              : connection.Post(rwproto::kMultiplayerTablePath, raceForm);
                if (reply.status != 200) ++w.failures;
                break;
            case Mode::Web:
                reply = connection.Get(n % 2 ? countryPage : std::string("/api/rankings?table=race"));
                if (reply.status != 200) ++w.failures;
                break;
        }
        w.latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
}

// Expects ascending order. The index is cut to a whole number: with 10 samples, 0.50 picks index 5
// and 0.99 picks index 9. The minimum keeps p = 1 inside the vector, and no samples give 0.
double Percentile(std::vector<double>& sorted, double p) {
    if (sorted.empty()) return 0;
    return sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(p * static_cast<double>(sorted.size())))];
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!ParseOptions(argc, argv, o)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    std::vector<Worker> workers(static_cast<std::size_t>(o.connections));
    std::atomic<long long> issued{0};
    std::atomic<int> broken{0};
    const auto start = Clock::now();
    const auto deadline = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(o.seconds));
    std::vector<std::thread> threads;
    for (int i = 0; i < o.connections; ++i)
        threads.emplace_back([&, i] {
            try {
                Run(o, i, issued, deadline, workers[static_cast<std::size_t>(i)]);
            } catch (const std::exception& e) {
                if (broken.fetch_add(1) == 0) std::fprintf(stderr, "railwind-loadgen: %s\n", e.what());
            }
        });
    for (auto& t : threads) t.join();
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    std::vector<double> all;
    long long failures = 0;
    for (const Worker& w : workers) {
        all.insert(all.end(), w.latencies.begin(), w.latencies.end());
        failures += w.failures;
    }
    std::sort(all.begin(), all.end());
    std::printf("%s: %zu requests in %.2f s = %.0f/s, p50 %.2f ms, p99 %.2f ms, %lld failed replies, %d broken connections\n",
                o.mode == Mode::Post ? "posts" : o.mode == Mode::Read ? "table reads" : "page table reads", all.size(), elapsed, static_cast<double>(all.size()) / elapsed,
                Percentile(all, 0.50), Percentile(all, 0.99), failures, broken.load());
    return failures == 0 && broken == 0 ? 0 : 1;
}
