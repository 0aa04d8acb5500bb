/*
 * Speaks HTTP/1.1 over one blocking IPv4 connection that serves many requests in turn. The request
 * builders all end in Raw(), which writes the bytes and then reads exactly one response. Bytes
 * that arrive beyond that response wait in pending_ for the next read. Socket errors and an early
 * close by the server are thrown as exceptions.
 */
#include "tools/loadgen/http_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "protocol/form_encoding.h"

namespace rwclient {
namespace {

[[noreturn]] void Throw(const std::string& what) { throw std::runtime_error(what + ": " + std::strerror(errno)); }

// Changes ASCII letters only, whatever the locale, and keeps the length.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return out;
}

}  // namespace

HttpConnection::HttpConnection(const std::string& host, unsigned short port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    // Names are not resolved, so "localhost" is refused.
    if (inet_pton(AF_INET, host.c_str(), &address.sin_addr) != 1) throw std::runtime_error("not an IPv4 address: " + host);
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0) Throw("socket");
    // A server silent for 30 seconds makes recv fail, which ends the read with an exception
    // instead of a hang.
    timeval timeout{30, 0};
    setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    const int one = 1;
    // Small requests leave at once and do not wait for earlier data to be acknowledged, which
    // would distort measured times.
    setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    if (connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        close(fd_);
        Throw("connect");
    }
}

HttpConnection::~HttpConnection() { close(fd_); }

void HttpConnection::SendAll(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        // A signal came before anything was sent, so the same bytes are tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) Throw("send");
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

HttpResponse HttpConnection::ReadResponse() {
    const auto fill = [&] {
        char chunk[16384];
        ssize_t n;
        do n = recv(fd_, chunk, sizeof chunk, 0);
        while (n < 0 && errno == EINTR);
        if (n < 0) Throw("recv");
        if (n == 0) throw std::runtime_error("connection closed by the server");
        pending_.append(chunk, static_cast<std::size_t>(n));
    };
    std::size_t headerEnd;
    while ((headerEnd = pending_.find("\r\n\r\n")) == std::string::npos) fill();
    const std::string head = Lower(std::string_view(pending_).substr(0, headerEnd));
    HttpResponse response;
    if (head.size() < 12 || !head.starts_with("http/1.")) throw std::runtime_error("not an HTTP response");
    // In "http/1.1 200 ok" the code takes positions 9 to 11, hence the minimum of 12 characters
    // above.
    response.status = std::stoi(head.substr(9, 3));
    // Stays 0 when the header is absent, and the body is then empty. The 17 skipped below is the
    // length of the searched text, line break and colon included.
    std::size_t length = 0;
    if (const auto at = head.find("\r\ncontent-length:"); at != std::string::npos)
        length = std::stoul(head.substr(at + 17));
    // With the blank line at 80 and a length of 5, the body starts at 84 and reading goes on until
    // 89 bytes are there.
    const std::size_t bodyStart = headerEnd + 4;
    while (pending_.size() < bodyStart + length) fill();
    response.body = pending_.substr(bodyStart, length);
    // Stored in lower case, values included, so Header() finds a name only when it is given in
    // lower case.
    response.head = head;
    pending_.erase(0, bodyStart + length);
    return response;
}

// Sends the bytes as they are, so a caller can also try requests the builders would not produce.
HttpResponse HttpConnection::Raw(std::string_view bytes) {
    SendAll(bytes);
    return ReadResponse();
}

HttpResponse HttpConnection::Post(std::string_view path, std::string_view form) {
    std::string request = "POST ";
    request.append(path);
    request += " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: ";
    request += std::to_string(form.size());
    request += "\r\n\r\n";
    request.append(form);
    return Raw(request);
}

HttpResponse HttpConnection::Get(std::string_view path) {
    std::string request = "GET ";
    request.append(path);
    request += " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    return Raw(request);
}

HttpResponse HttpConnection::Send(std::string_view method, std::string_view path, std::string_view body,
                                  const HeaderList& headers, std::string_view contentType) {
    std::string request(method);
    request += ' ';
    request.append(path);
    request += " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    for (const auto& [name, value] : headers) request += name + ": " + value + "\r\n";
    // A POST without a body still states length 0, while other methods then send neither header.
    if (!body.empty() || method == "POST") {
        request += "Content-Type: ";
        request.append(contentType);
        request += "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n";
    }
    request += "\r\n";
    request.append(body);
    return Raw(request);
}

// The leading line break ties the match to the start of a header line. An absent header and an
// empty one both give an empty string.
std::string HttpResponse::Header(std::string_view name) const {
    const std::string key = "\r\n" + std::string(name) + ":";
    const std::size_t at = head.find(key);
    if (at == std::string::npos) return "";
    std::size_t start = at + key.size();
    while (start < head.size() && head[start] == ' ') ++start;
    return head.substr(start, head.find("\r\n", start) - start);
}

std::string EncodeForm(const Form& fields) { return rwproto::EncodeForm(fields); }

}  // namespace rwclient
