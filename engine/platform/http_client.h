#pragma once
// HTTP requests on libcurl's multi interface, stepped once a frame on the main
// thread: a frame does one non-blocking perform and reads what finished, so a
// request never holds the game up. A coroutine waits for a request with
//   co_await UntilDone(transfer);
//
// Replies are outside input: bodies are capped (a longer body fails the
// request), pictures are decoded with a cap on their sides, only http and https
// are spoken (redirects included), and a request that gets no complete answer
// within the transfer timeout fails. A failed request, or one answered with a
// status outside 200..299, completes with an empty body. libcurl is loaded at
// the first request (curl_library.h); without it every request fails saying so.
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/coroutine.h"
#include "engine/core/engine.h"
#include "engine/render/texture.h"

namespace rw {

struct CurlLibrary;

struct HttpLimits {
    long timeoutMs = 60000;         // the whole transfer, connection included
    long connectTimeoutMs = 15000;  // TCP connect and TLS handshake
    size_t maxTextBytes = size_t{1} << 20;
    size_t maxPictureBytes = size_t{4} << 20;
    int maxPictureSide = 2048;
    long maxRedirects = 3;
};

// Form fields in the order they are sent.
using FormFields = std::vector<std::pair<std::string, std::string>>;
// Further request header lines ("Name: value"), e.g. an authorization; the
// client never logs or dumps them.
using HeaderLines = std::vector<std::string>;

// One request and, once done, its outcome.
class HttpTransfer {
public:
    enum class Kind { Text, Picture };

    HttpTransfer(Kind kind, std::string url) : kind_(kind), url_(std::move(url)) {}

    bool done() const { return done_; }
    bool failed() const { return !error_.empty(); }
    // The reply's body of a text request; empty while running, after a
    // failure and for pictures.
    const std::string& body() const { return body_; }
    // The decoded picture of a picture request; null unless it succeeded.
    const TexturePtr& picture() const { return picture_; }
    // Why the request failed ("" when it did not), for logs and tests; it never
    // quotes the reply.
    const std::string& error() const { return error_; }
    long status() const { return status_; }
    const std::string& url() const { return url_; }
    Kind kind() const { return kind_; }

private:
    friend class HttpClient;
    Kind kind_;
    std::string url_;
    std::string postBody_;
    HeaderLines headers_;
    void* headerList_ = nullptr;
    std::string body_;
    TexturePtr picture_;
    std::string error_;
    long status_ = 0;
    bool done_ = false;
    size_t cap_ = 0;
    bool overCap_ = false;
    void* easy_ = nullptr;
};
using HttpTransferPtr = std::shared_ptr<const HttpTransfer>;

class HttpClient final : public EngineSystem {
public:
    HttpClient();
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The client of the current engine.
    static HttpClient& Current() { return Engine::Current().GetSystem<HttpClient>(); }

    // A POST of the fields as an URL-encoded form, with a text reply.
    HttpTransferPtr PostForm(const std::string& url, const FormFields& fields, HeaderLines headers = {});
    // A POST of raw bytes with their content type (e.g. a picture), with a text reply.
    HttpTransferPtr PostBody(const std::string& url, std::string body, const std::string& contentType,
                             HeaderLines headers = {});
    // A GET with a text reply.
    HttpTransferPtr GetText(const std::string& url, HeaderLines headers = {});
    // A GET of a PNG or JPEG picture.
    HttpTransferPtr GetPicture(const std::string& url);

    // One non-blocking step of every transfer; finished ones complete.
    void Poll();
    void BeginFrame() override { Poll(); }

    // The requests still running, oldest first.
    std::vector<HttpTransferPtr> InFlight() const;
    size_t inFlightCount() const { return active_.size(); }

    // Connections open at once; further requests wait their turn (a table of
    // avatars does not open a socket per row).
    static constexpr long kMaxConnections = 8;

    // Applies to requests started afterwards.
    void SetLimits(const HttpLimits& limits) { limits_ = limits; }
    const HttpLimits& limits() const { return limits_; }

    // "a=1&b=x+y": names and values percent-encoded, blanks as "+".
    static std::string FormEncode(const FormFields& fields);

private:
    HttpTransferPtr Start(std::shared_ptr<HttpTransfer> t, bool post);
    // libcurl loaded and the multi handle made, at the first request; false
    // with the reason in `error`.
    bool Ready(std::string& error);
    void Finish(HttpTransfer& t, int result);
    void Release(HttpTransfer& t);
    static size_t OnBody(char* data, size_t size, size_t count, void* user);

    const CurlLibrary* curl_ = nullptr;
    void* multi_ = nullptr;
    HttpLimits limits_;
    std::vector<std::shared_ptr<HttpTransfer>> active_;
};

// Waits until the request is done.
WaitUntil UntilDone(HttpTransferPtr transfer);

}  // namespace rw
