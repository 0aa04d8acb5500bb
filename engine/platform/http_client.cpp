/*
 * Runs HTTP transfers side by side on one curl multi handle, which moves forward only when Poll is
 * called. The request methods fill an HttpTransfer and pass it to Start, which sets up an easy
 * handle and adds the transfer to active_. Poll lets curl work, finds the transfer behind each
 * finished handle through its private pointer and has Finish settle the outcome. A request that
 * cannot start comes back already done, with its error set.
 */
#include "engine/platform/http_client.h"

#include <algorithm>
#include <filesystem>

#include "engine/platform/curl_library.h"
#include "engine/platform/picture.h"
#include "protocol/form_encoding.h"

namespace rw {
namespace {

// The system's CA bundle: naming the file (and no folder) keeps curl's CA
// cache on, so only the first TLS connection pays for loading it.
constexpr const char* kCaBundle = "/etc/ssl/certs/ca-certificates.crt";

CURLM* Multi(void* m) { return static_cast<CURLM*>(m); }
CURL* Easy(void* e) { return static_cast<CURL*>(e); }

constexpr const char* kCannotStart = "the HTTP client could not start a request";

}  // namespace

HttpClient::HttpClient() = default;

// Loads curl and creates the multi handle on first use. If multi_init fails, curl_ is kept, so the
// next request retries only that step.
bool HttpClient::Ready(std::string& error) {
    if (multi_) return true;
    if (!curl_ && !(curl_ = LoadCurlLibrary(error))) return false;
    multi_ = curl_->multi_init();
    if (!multi_) {
        error = kCannotStart;
        return false;
    }
    curl_->multi_setopt(Multi(multi_), CURLMOPT_MAX_TOTAL_CONNECTIONS, kMaxConnections);
    return true;
}

HttpClient::~HttpClient() {
    for (const auto& t : active_) {
        // Easy handles leave the multi handle and are freed before multi_cleanup. Callers may
        // still hold these transfers, so each is marked done with an error and nobody waits on it
        // for ever.
        curl_->multi_remove_handle(Multi(multi_), Easy(t->easy_));
        Release(*t);
        t->error_ = "the client was closed";
        t->done_ = true;
    }
    if (multi_) curl_->multi_cleanup(Multi(multi_));
}

std::string HttpClient::FormEncode(const FormFields& fields) { return rwproto::EncodeForm(fields); }

HttpTransferPtr HttpClient::PostForm(const std::string& url, const FormFields& fields, HeaderLines headers) {
    auto t = std::make_shared<HttpTransfer>(HttpTransfer::Kind::Text, url);
    t->postBody_ = FormEncode(fields);
    t->headers_ = std::move(headers);
    return Start(std::move(t), true);
}

HttpTransferPtr HttpClient::PostBody(const std::string& url, std::string body, const std::string& contentType,
                                     HeaderLines headers) {
    auto t = std::make_shared<HttpTransfer>(HttpTransfer::Kind::Text, url);
    t->postBody_ = std::move(body);
    t->headers_ = std::move(headers);
    t->headers_.push_back("Content-Type: " + contentType);
    return Start(std::move(t), true);
}

HttpTransferPtr HttpClient::GetText(const std::string& url, HeaderLines headers) {
    auto t = std::make_shared<HttpTransfer>(HttpTransfer::Kind::Text, url);
    t->headers_ = std::move(headers);
    return Start(std::move(t), false);
}

void HttpClient::Release(HttpTransfer& t) {
    curl_->easy_cleanup(Easy(t.easy_));
    t.easy_ = nullptr;
    // curl does not copy the header list, so it is freed only after the handle that uses it.
    curl_->slist_free_all(static_cast<curl_slist*>(t.headerList_));
    t.headerList_ = nullptr;
}

HttpTransferPtr HttpClient::GetPicture(const std::string& url) {
    return Start(std::make_shared<HttpTransfer>(HttpTransfer::Kind::Picture, url), false);
}

HttpTransferPtr HttpClient::Start(std::shared_ptr<HttpTransfer> t, bool post) {
    t->cap_ = t->kind_ == HttpTransfer::Kind::Picture ? limits_.maxPictureBytes : limits_.maxTextBytes;
    std::string error;
    CURL* easy = Ready(error) ? curl_->easy_init() : nullptr;
    if (!easy) {
        // Ready explains its own failures; when easy_init is what failed, error is still empty and
        // the general text is used.
        t->error_ = error.empty() ? kCannotStart : error;
        t->done_ = true;
        return t;
    }
    curl_->easy_setopt(easy, CURLOPT_URL, t->url_.c_str());
    curl_->easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_->easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_->easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_->easy_setopt(easy, CURLOPT_MAXREDIRS, limits_.maxRedirects);
    curl_->easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_->easy_setopt(easy, CURLOPT_TIMEOUT_MS, limits_.timeoutMs);
    curl_->easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, limits_.connectTimeoutMs);
    // This refuses a reply whose announced length is over the cap; OnBody enforces the cap as the
    // bytes arrive.
    curl_->easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->cap_));
    // Looked up once per process, at the first request that gets this far.
    static const bool hasCaBundle = std::filesystem::exists(kCaBundle);
    if (hasCaBundle) {
        curl_->easy_setopt(easy, CURLOPT_CAPATH, nullptr);
        curl_->easy_setopt(easy, CURLOPT_CAINFO, kCaBundle);
    }
    curl_->easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpClient::OnBody);
    // curl keeps a bare pointer here and in CURLOPT_PRIVATE; the shared pointer in active_ keeps
    // the transfer alive until Poll drops it.
    curl_->easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
    curl_->easy_setopt(easy, CURLOPT_PRIVATE, t.get());
    if (post) {
        // The body lives in the transfer for as long as the handle does.
        curl_->easy_setopt(easy, CURLOPT_POSTFIELDS, t->postBody_.c_str());
        // With the size given, curl does not measure the body as a C string, so zero bytes inside
        // it are sent too.
        curl_->easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->postBody_.size()));
    }
    curl_slist* headers = nullptr;
    for (const std::string& line : t->headers_) headers = curl_->slist_append(headers, line.c_str());
    t->headerList_ = headers;
    if (headers) curl_->easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    t->easy_ = easy;
    if (curl_->multi_add_handle(Multi(multi_), easy) != CURLM_OK) {
        // The transfer is not in active_ yet, so neither Poll nor the destructor would free its
        // handle.
        Release(*t);
        t->error_ = kCannotStart;
        t->done_ = true;
        return t;
    }
    active_.push_back(t);
    return t;
}

// The room left is the cap minus the bytes held, and the min keeps that from wrapping below zero.
// With a cap of 100 and 90 bytes held, a block of 10 is stored and one of 11 ends the transfer.
size_t HttpClient::OnBody(char* data, size_t size, size_t count, void* user) {
    auto& t = *static_cast<HttpTransfer*>(user);
    const size_t n = size * count;
    // A body past its cap ends the transfer (curl then reports a write error).
    if (n > t.cap_ - std::min(t.cap_, t.body_.size())) {
        t.overCap_ = true;
        return 0;
    }
    t.body_.append(data, n);
    return n;
}

void HttpClient::Poll() {
    // This also covers a client that has made no request, whose curl_ and multi_ are still null.
    if (active_.empty()) return;
    int running = 0;
    curl_->multi_perform(Multi(multi_), &running);
    int queued = 0;
    while (CURLMsg* msg = curl_->multi_info_read(Multi(multi_), &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        HttpTransfer* t = nullptr;
        curl_->easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
        if (t) Finish(*t, msg->data.result);
    }
    // Finish only marks transfers as done; removing them after the loop keeps the list's
    // references while messages are being handled.
    std::erase_if(active_, [](const auto& t) { return t->done_; });
}

void HttpClient::Finish(HttpTransfer& t, int result) {
    CURL* easy = Easy(t.easy_);
    // The status must be read before Release frees the handle; it feeds the range check below.
    curl_->easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &t.status_);
    curl_->multi_remove_handle(Multi(multi_), easy);
    Release(t);
    t.done_ = true;
    // Tested first because curl reports the stop forced by OnBody as a plain write error, which
    // would hide the real reason.
    if (t.overCap_) {
        t.error_ = "the reply is longer than " + std::to_string(t.cap_) + " bytes";
    } else if (result != CURLE_OK) {
        t.error_ = curl_->easy_strerror(static_cast<CURLcode>(result));
    } else if (t.status_ < 200 || t.status_ > 299) {
        t.error_ = "the server answered with status " + std::to_string(t.status_);
    } else if (t.kind_ == HttpTransfer::Kind::Picture) {
        std::string reason;
        t.picture_ = DecodePicture(reinterpret_cast<const uint8_t*>(t.body_.data()), t.body_.size(), &reason,
                                   limits_.maxPictureSide);
        if (!t.picture_) t.error_ = "the picture cannot be used: " + reason;
        t.body_.clear();  // the pixels are what a picture request keeps
    }
    // A failed transfer keeps its error and status but not the body, not even the text of an error
    // page.
    if (t.failed()) t.body_.clear();
}

// The result is a copy, so a later Poll can shrink active_ without disturbing the caller's list.
std::vector<HttpTransferPtr> HttpClient::InFlight() const { return {active_.begin(), active_.end()}; }

WaitUntil UntilDone(HttpTransferPtr transfer) {
    // The condition holds the transfer itself, so it stays valid after Poll has dropped it from
    // active_.
    return WaitUntil{[transfer = std::move(transfer)] { return transfer->done(); }};
}

}  // namespace rw
