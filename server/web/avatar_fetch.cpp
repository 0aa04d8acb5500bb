/*
 * Fetches pictures on worker threads and keeps recent ones in memory. Register ties an address to
 * a short check value, and Get turns that value back into the address, so an address must be
 * registered before it can be asked for. Get answers from memory when it can and otherwise queues
 * a job, which Work downloads with FetchPicture, stores through Keep and then answers. One mutex
 * guards the queue, both maps and their order lists. It is released before downloads and
 * callbacks, so neither a slow server nor a callback that calls Get again can block the others.
 */
#include "server/web/avatar_fetch.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstring>

#include "server/scores/score_service.h"

namespace rwserver {
namespace {

bool IsPublicV4(std::uint32_t a) {
    const auto in = [a](std::uint32_t net, int bits) { return (a >> (32 - bits)) == (net >> (32 - bits)); };
    return !(in(0x00000000, 8) || in(0x0a000000, 8) || in(0x7f000000, 8) || in(0x64400000, 10) ||
             in(0xa9fe0000, 16) || in(0xac100000, 12) || in(0xc0a80000, 16) || in(0xc0000000, 24) ||
             in(0xc6120000, 15) || in(0xe0000000, 3));
}

struct FetchState {
    const AvatarOptions* options;
    std::string body;
    bool tooLarge = false;
};

std::size_t Collect(char* data, std::size_t size, std::size_t count, void* user) {
    auto* state = static_cast<FetchState*>(user);
    const std::size_t bytes = size * count;
    // Tested before appending, so the body never grows past the cap; a body of exactly maxBytes
    // still passes. This also stops a server that sends no length or a wrong one.
    if (state->body.size() + bytes > state->options->maxBytes) {
        state->tooLarge = true;
        return 0;  // ends the transfer
    }
    state->body.append(data, bytes);
    return bytes;
}

// Checked at every connection, after name lookup, so a name that resolves to an
// inside address is refused too.
curl_socket_t OpenChecked(void* user, curlsocktype, curl_sockaddr* address) {
    const auto* options = static_cast<const AvatarOptions*>(user);
    if (!options->privateAddresses && !IsPublicAddress(&address->addr)) return CURL_SOCKET_BAD;
    return socket(address->family, address->socktype, address->protocol);
}

}  // namespace

bool IsPublicAddress(const void* sockaddr) {
    const auto* any = static_cast<const struct sockaddr*>(sockaddr);
    if (any->sa_family == AF_INET) {
        const auto* v4 = static_cast<const sockaddr_in*>(sockaddr);
        return IsPublicV4(ntohl(v4->sin_addr.s_addr));
    }
    if (any->sa_family != AF_INET6) return false;
    const auto* v6 = static_cast<const sockaddr_in6*>(sockaddr);
    const unsigned char* b = v6->sin6_addr.s6_addr;
    static constexpr unsigned char kMapped[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
    if (std::memcmp(b, kMapped, 12) == 0)
        return IsPublicV4(std::uint32_t{b[12]} << 24 | std::uint32_t{b[13]} << 16 | std::uint32_t{b[14]} << 8 | b[15]);
    // Fifteen zero bytes and a last byte of 0 or 1 match :: and ::1 in one test.
    const bool unspecifiedOrLoopback = std::all_of(b, b + 15, [](unsigned char c) { return c == 0; }) && b[15] <= 1;
    const bool uniqueLocal = (b[0] & 0xfe) == 0xfc;
    // Only the top ten bits count, so fe80 to febf match and fec0 does not.
    const bool linkLocal = b[0] == 0xfe && (b[1] & 0xc0) == 0x80;
    const bool multicast = b[0] == 0xff;
    return !(unspecifiedOrLoopback || uniqueLocal || linkLocal || multicast);
}

std::string_view PictureType(std::string_view body) {
    if (body.starts_with("\x89PNG\r\n\x1a\n")) return "image/png";
    if (body.starts_with("\xff\xd8\xff")) return "image/jpeg";
    if (body.starts_with("GIF87a") || body.starts_with("GIF89a")) return "image/gif";
    // Bytes 4 to 7 hold the RIFF length and are skipped. The size test comes first because substr
    // throws when the body is shorter than 8 bytes.
    if (body.size() >= 12 && body.starts_with("RIFF") && body.substr(8, 4) == "WEBP") return "image/webp";
    return {};
}

bool FetchPicture(const std::string& url, const AvatarOptions& options, Picture& out) {
    CURL* curl = curl_easy_init();
    if (!curl) return false;
    FetchState state{&options, {}, false};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_PROXY, "");  // never through a proxy set in the environment
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, options.timeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, options.timeoutMs);
    // Ends the transfer early when the server declares too large a length; Collect handles the
    // undeclared case.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &state);
    curl_easy_setopt(curl, CURLOPT_OPENSOCKETFUNCTION, OpenChecked);
    curl_easy_setopt(curl, CURLOPT_OPENSOCKETDATA, const_cast<AvatarOptions*>(&options));
    const CURLcode result = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    if (result != CURLE_OK || status != 200 || state.tooLarge) return false;
    // The type comes from the bytes, not from the other server's header.
    const std::string_view type = PictureType(state.body);
    if (type.empty()) return false;
    // `type` points at a string literal, not into the body, so it stays valid after the body is
    // moved.
    out = {std::move(state.body), std::string(type)};
    return true;
}

AvatarFetcher::AvatarFetcher(AvatarOptions options) : options_(options) {
    // Must run before the threads start, as they use curl at once.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    for (int i = 0; i < options_.workers; ++i) workers_.emplace_back([this] { Work(); });
}

AvatarFetcher::~AvatarFetcher() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    queued_.notify_all();
    for (auto& worker : workers_) worker.join();
    // The workers are gone, so the queue needs no lock here. Jobs they left behind are still
    // answered, which keeps the promise that each accepted callback runs.
    for (Job& job : queue_) job.done(nullptr);
    curl_global_cleanup();
}

std::string AvatarFetcher::Register(const std::string& url) {
    std::string check = HashDeviceKey(url).substr(0, 16);
    std::lock_guard lock(mutex_);
    if (known_.emplace(check, url).second) {
        // Only a new address joins the order list, so known_ and knownOrder_ hold the same keys; a
        // repeated one keeps its old place.
        knownOrder_.push_back(check);
        if (knownOrder_.size() > options_.knownAddresses) {
            known_.erase(knownOrder_.front());
            knownOrder_.pop_front();
        }
    }
    return check;
}

void AvatarFetcher::Get(std::string_view check, Done done) {
    std::unique_lock lock(mutex_);
    const auto address = known_.find(std::string(check));
    if (address == known_.end()) {
        lock.unlock();
        return done(nullptr);
    }
    if (const auto kept = pictureIndex_.find(address->second); kept != pictureIndex_.end()) {
        pictures_.splice(pictures_.end(), pictures_, kept->second);
        // Copied under the lock, because a worker may drop the kept picture as soon as the lock is
        // released.
        const Picture picture = kept->second->second;
        lock.unlock();
        return done(&picture);
    }
    if (stopping_ || queue_.size() >= options_.maxWaiting) {
        lock.unlock();
        return done(nullptr);
    }
    queue_.push_back({address->second, std::move(done)});
    lock.unlock();
    queued_.notify_one();
}

void AvatarFetcher::Work() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            queued_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // Stopping wins over waiting jobs, so shutdown waits at most for the downloads already
            // running.
            if (stopping_) return;
            job = std::move(queue_.front());
            queue_.erase(queue_.begin());
        }
        Picture picture;
        if (!FetchPicture(job.url, options_, picture)) {
            job.done(nullptr);
            continue;
        }
        Keep(job.url, picture);
        job.done(&picture);
    }
}

void AvatarFetcher::Keep(const std::string& url, Picture picture) {
    std::lock_guard lock(mutex_);
    // Two jobs for one address can both finish. The first picture stays; a second list entry would
    // leave the index out of step with the list.
    if (pictureIndex_.contains(url)) return;
    pictures_.emplace_back(url, std::move(picture));
    pictureIndex_[url] = std::prev(pictures_.end());
    if (pictures_.size() > options_.keptPictures) {
        pictureIndex_.erase(pictures_.front().first);
        pictures_.pop_front();
    }
}

}  // namespace rwserver
