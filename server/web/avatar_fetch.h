#pragma once
// Players' pictures for the rankings page, fetched by the server so that a browser
// never loads an address a player typed. Only addresses the server has put into a
// table it served are fetched, from public addresses only (unless told otherwise),
// without redirects, with a size and time cap; the pictures are kept in memory.
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <list>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

namespace rwserver {

struct Picture {
    std::string body;
    std::string contentType;  // image/png, image/jpeg, image/gif or image/webp
};

struct AvatarOptions {
    bool privateAddresses = false;       // also fetch from loopback and private networks
    std::size_t maxBytes = 256 * 1024;   // a larger picture is refused
    long timeoutMs = 5000;               // for one whole fetch
    std::size_t keptPictures = 512;      // pictures kept in memory
    std::size_t knownAddresses = 16384;  // addresses the page may ask for
    std::size_t maxWaiting = 64;         // fetches queued at once; more are refused
    int workers = 2;
};

class AvatarFetcher {
public:
    // Called once with the picture, or with nullptr when there is none; from any thread.
    using Done = std::function<void(const Picture*)>;

    explicit AvatarFetcher(AvatarOptions options = {});
    ~AvatarFetcher();
    AvatarFetcher(const AvatarFetcher&) = delete;
    AvatarFetcher& operator=(const AvatarFetcher&) = delete;

    // Makes `url` fetchable and returns the check value that names it.
    std::string Register(const std::string& url);
    // The picture registered under `check`.
    void Get(std::string_view check, Done done);

private:
    struct Job {
        std::string url;
        Done done;
    };
    void Work();
    void Keep(const std::string& url, Picture picture);

    AvatarOptions options_;
    std::mutex mutex_;
    std::condition_variable queued_;
    std::vector<Job> queue_;
    bool stopping_ = false;
    // check → address, oldest first for forgetting
    std::unordered_map<std::string, std::string> known_;
    std::list<std::string> knownOrder_;
    // address → picture, least recently used first
    std::list<std::pair<std::string, Picture>> pictures_;
    std::unordered_map<std::string, std::list<std::pair<std::string, Picture>>::iterator> pictureIndex_;
    std::vector<std::thread> workers_;
};

// True for an address a picture may be fetched from: not loopback, private, link-local,
// multicast or unspecified (IPv4 and IPv6, IPv4-mapped included).
bool IsPublicAddress(const void* sockaddr);
// The picture type from its first bytes, or "" when it is no picture of a known kind.
std::string_view PictureType(std::string_view body);
// Fetches one picture; false when it cannot be had within the options' caps.
bool FetchPicture(const std::string& url, const AvatarOptions& options, Picture& out);

}  // namespace rwserver
