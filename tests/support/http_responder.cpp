/*
 * Answers HTTP requests on loopback from scripted replies. One thread accepts connections and
 * starts a thread for each, which reads a single request, records it, looks up its reply, waits if
 * the script says so, writes the answer and closes the socket. The mutex guards the scripts, the
 * records, the open sockets and both flags, and the condition variable wakes waiting threads on
 * release or shutdown. Destruction raises the stop flag, shuts the sockets down and joins the
 * accepting thread before the others.
 */
#include "tests/support/http_responder.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <stdexcept>

#include "protocol/form_encoding.h"

namespace rw::test {
namespace {

// A request's path without its query string.
std::string WithoutQuery(const std::string& path) { return path.substr(0, path.find('?')); }

// A broken escape stays as it came, so a test can see what was sent.
std::string DecodePart(const std::string& s) { return rwproto::DecodeFormValue(s).value_or(s); }

// One send may take only part of the data, so this repeats from where the last one ended.
// MSG_NOSIGNAL turns a peer that has gone into an error return, where SIGPIPE would end the test
// process.
bool SendAll(int fd, const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
        const ssize_t n = send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

// The name must be given in lower case: it is searched in a lowered copy, but the value is cut
// from the original and keeps its case. Starting the search at a line break keeps the request line
// and the tails of longer names from matching. An absent header gives an empty string.
std::string HeaderValue(const std::string& head, const std::string& lowerName) {
    std::string lower = head;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    const size_t at = lower.find("\r\n" + lowerName + ":");
    if (at == std::string::npos) return {};
    const size_t from = at + lowerName.size() + 3;
    // The last header has no line break after it, since the head is cut before the blank line. The
    // count is then larger than what is left, and substr stops at the end.
    const size_t end = head.find("\r\n", from);
    std::string v = head.substr(from, end - from);
    v.erase(0, v.find_first_not_of(' '));
    return v;
}

const char* Reason(int status) {
    switch (status) {
        case 200: return "OK";
        case 302: return "Found";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        default: return "Status";
    }
}

}  // namespace

// A piece without '=' becomes a name with an empty value, so "a=1&b" gives (a, 1) and (b, empty).
// A trailing '&' adds a pair with both parts empty, and an empty body gives no pairs.
std::vector<std::pair<std::string, std::string>> DecodeForm(const std::string& body) {
    std::vector<std::pair<std::string, std::string>> out;
    size_t start = 0;
    while (start <= body.size() && !body.empty()) {
        size_t end = body.find('&', start);
        if (end == std::string::npos) end = body.size();
        const std::string pair = body.substr(start, end - start);
        const size_t eq = pair.find('=');
        out.emplace_back(DecodePart(pair.substr(0, eq)), eq == std::string::npos ? "" : DecodePart(pair.substr(eq + 1)));
        start = end + 1;
    }
    return out;
}

// The first of several fields with the same name wins. A missing field and an empty one look the
// same here; Has() tells them apart.
std::string RecordedRequest::Field(const std::string& name) const {
    for (const auto& [n, v] : form)
        if (n == name) return v;
    return {};
}

bool RecordedRequest::Has(const std::string& name) const {
    return std::any_of(form.begin(), form.end(), [&](const auto& f) { return f.first == name; });
}

HttpResponder::HttpResponder() {
    listenFd_ = socket(AF_INET, SOCK_STREAM, 0);
    if (listenFd_ < 0) throw std::runtime_error("test responder: no socket");
    const int yes = 1;
    setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, which getsockname reads back below, so responders
    // running side by side do not collide.
    addr.sin_port = 0;
    if (bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(listenFd_, 64) != 0)
        throw std::runtime_error("test responder: cannot listen on loopback");
    socklen_t len = sizeof addr;
    getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // The thread starts last because it uses the listening socket at once.
    acceptor_ = std::thread([this] { AcceptLoop(); });
}

HttpResponder::~HttpResponder() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        // Wakes threads blocked in recv. Serve() takes a socket off this list and closes it under
        // the same mutex, so a number found here still belongs to its connection.
        for (int fd : openFds_) shutdown(fd, SHUT_RDWR);
    }
    released_.notify_all();
    // Only the accepting thread adds to connections_, so it has to end before that list is walked.
    acceptor_.join();
    for (std::thread& t : connections_) t.join();
    close(listenFd_);
}

std::string HttpResponder::base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

void HttpResponder::Reply(const std::string& path, ScriptedReply reply) {
    std::lock_guard lock(mutex_);
    replies_[path] = std::move(reply);
}

void HttpResponder::Release() {
    {
        std::lock_guard lock(mutex_);
        releasedFlag_ = true;
    }
    released_.notify_all();
}

std::vector<RecordedRequest> HttpResponder::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::vector<RecordedRequest> HttpResponder::RequestsTo(const std::string& path) const {
    std::vector<RecordedRequest> out;
    // Requests() hands out a copy, so moving from it leaves the record intact.
    for (RecordedRequest& r : Requests())
        if (WithoutQuery(r.path) == path) out.push_back(std::move(r));
    return out;
}

ScriptedReply HttpResponder::ReplyFor(const std::string& path) const {
    std::lock_guard lock(mutex_);
    const auto it = replies_.find(WithoutQuery(path));
    if (it != replies_.end()) return it->second;
    ScriptedReply missing;
    missing.status = 404;
    missing.body = "no such script";
    return missing;
}

void HttpResponder::AcceptLoop() {
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (stopping_) return;
        }
        pollfd p{listenFd_, POLLIN, 0};
        // The 20 ms limit brings the loop back to the stop flag even when nobody connects.
        if (poll(&p, 1, 20) <= 0) continue;
        const int fd = accept(listenFd_, nullptr, nullptr);
        if (fd < 0) continue;
        std::lock_guard lock(mutex_);
        // Shutdown may have begun since the check above. A socket added now would miss the
        // destructor's pass over openFds_, and its thread could block for good.
        if (stopping_) {
            close(fd);
            return;
        }
        openFds_.push_back(fd);
        connections_.emplace_back([this, fd] { Serve(fd); });
    }
}

void HttpResponder::Serve(int fd) {
    std::string data;
    char buf[4096];
    size_t headEnd = std::string::npos;
    bool continued = false;
    size_t need = 0;
    for (;;) {
        if (headEnd == std::string::npos) {
            headEnd = data.find("\r\n\r\n");
            if (headEnd != std::string::npos) {
                const std::string head = data.substr(0, headEnd);
                // Counted from the start of data: a 60-byte head with Content-Length 5 needs 60 +
                // 4 + 5 = 69 bytes. Without the header the length is 0.
                need = headEnd + 4 + std::strtoul(HeaderValue(head, "content-length").c_str(), nullptr, 10);
                // A client that sent this header may hold its body back until the interim answer
                // arrives.
                if (!continued && HeaderValue(head, "expect") == "100-continue") {
                    continued = SendAll(fd, "HTTP/1.1 100 Continue\r\n\r\n");
                }
            }
        }
        if (headEnd != std::string::npos && data.size() >= need) break;
        const ssize_t n = recv(fd, buf, sizeof buf, 0);
        if (n <= 0) break;
        data.append(buf, static_cast<size_t>(n));
    }
    if (headEnd != std::string::npos) {
        RecordedRequest req;
        const std::string line = data.substr(0, data.find("\r\n"));
        // For "GET /a?b=1 HTTP/1.1" the spaces are at 3 and 10, so the path is the 6 characters
        // from 4.
        const size_t sp1 = line.find(' '), sp2 = line.find(' ', sp1 + 1);
        req.method = line.substr(0, sp1);
        req.path = line.substr(sp1 + 1, sp2 - sp1 - 1);
        req.body = data.substr(headEnd + 4);
        req.form = DecodeForm(req.body);
        {
            std::lock_guard lock(mutex_);
            // Recorded before any wait, so a test can see a held request arrive and only then
            // release it.
            requests_.push_back(req);
        }
        const ScriptedReply reply = ReplyFor(req.path);
        std::unique_lock lock(mutex_);
        const auto wake = [&] { return stopping_ || (reply.held && releasedFlag_); };
        if (reply.held) released_.wait(lock, wake);
        else released_.wait_for(lock, std::chrono::duration<double>(reply.delaySeconds), [&] { return stopping_; });
        const bool answer = !stopping_;
        // Sending without the mutex lets other connections go on, and lets the destructor shut
        // down a send that is stuck.
        lock.unlock();
        if (answer) {
            std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " " + Reason(reply.status) +
                              "\r\nContent-Type: " + reply.contentType + "\r\nConnection: close\r\n";
            if (!reply.location.empty()) out += "Location: " + reply.location + "\r\n";
            if (reply.chunked) {
                out += "Transfer-Encoding: chunked\r\n\r\n";
                constexpr size_t kChunk = 64 * 1024;
                // Sizes are written in hex: a body of 100000 bytes goes out as chunks of 10000 and
                // 86a0, then the closing 0. An empty body has only the closing one.
                for (size_t at = 0; at < reply.body.size(); at += kChunk) {
                    const std::string part = reply.body.substr(at, kChunk);
                    char size[32];
                    std::snprintf(size, sizeof size, "%zx\r\n", part.size());
                    out += size + part + "\r\n";
                }
                out += "0\r\n\r\n";
            } else {
                out += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n\r\n" + reply.body;
            }
            SendAll(fd, out);
        }
    }
    std::lock_guard lock(mutex_);
    // Unlisted before it is closed, as the system may give the same number to a new socket right
    // away.
    std::erase(openFds_, fd);
    close(fd);
}

}  // namespace rw::test
