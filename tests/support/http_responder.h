#pragma once
// A small HTTP server on loopback for tests: it answers each path with a
// scripted reply (status, body, plain or chunked, after a delay, or held
// until the test releases it) and records every request it read. Each
// connection gets its own thread and is closed after one reply.
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace rw::test {

struct ScriptedReply {
    int status = 200;
    std::string body{};
    std::string contentType = "text/plain";
    bool chunked = false;     // no Content-Length; the body in chunks
    double delaySeconds = 0;  // before the reply is written
    bool held = false;        // written only after Release() (never, if not released)
    std::string location{};   // a Location header (for redirects) when not empty
};

struct RecordedRequest {
    std::string method;
    std::string path;
    std::string body{};
    // The body read as an URL-encoded form, in order, decoded.
    std::vector<std::pair<std::string, std::string>> form;
    std::string Field(const std::string& name) const;
    bool Has(const std::string& name) const;
};

class HttpResponder {
public:
    HttpResponder();
    ~HttpResponder();
    HttpResponder(const HttpResponder&) = delete;
    HttpResponder& operator=(const HttpResponder&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:PORT/"
    std::string base() const;
    std::string Url(const std::string& path) const { return base() + path; }

    // The reply for a path ("/GetScoreCountryRW.php"), whatever the query
    // after it; unknown paths get 404.
    void Reply(const std::string& path, ScriptedReply reply);
    // Lets every held reply go, now and from then on.
    void Release();

    std::vector<RecordedRequest> Requests() const;
    // The requests to a path, whatever their query (kept in their `path`).
    std::vector<RecordedRequest> RequestsTo(const std::string& path) const;

private:
    void AcceptLoop();
    void Serve(int fd);
    ScriptedReply ReplyFor(const std::string& path) const;

    int listenFd_ = -1;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool releasedFlag_ = false;
    bool stopping_ = false;
    std::map<std::string, ScriptedReply> replies_;
    std::vector<RecordedRequest> requests_;
    std::vector<int> openFds_;
    std::vector<std::thread> connections_;
    std::thread acceptor_;
};

// Decodes an URL-encoded form ("a=1&b=x+y").
std::vector<std::pair<std::string, std::string>> DecodeForm(const std::string& body);

}  // namespace rw::test
