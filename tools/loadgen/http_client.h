#pragma once
// A small blocking HTTP/1.1 client over one keep-alive connection, for the load tool
// and the server tests. Transport failures throw std::runtime_error.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rwclient {

struct HttpResponse {
    int status = 0;
    std::string body;
    std::string head;  // the status line and header fields, lower-cased
    // The value of a header field (its name in lower case), or "".
    std::string Header(std::string_view name) const;
};

using HeaderList = std::vector<std::pair<std::string, std::string>>;

class HttpConnection {
public:
    HttpConnection(const std::string& host, unsigned short port);
    ~HttpConnection();
    HttpConnection(const HttpConnection&) = delete;
    HttpConnection& operator=(const HttpConnection&) = delete;

    HttpResponse Post(std::string_view path, std::string_view form);
    HttpResponse Get(std::string_view path);
    // Any method, with further header fields; a body is sent with its length.
    HttpResponse Send(std::string_view method, std::string_view path, std::string_view body,
                      const HeaderList& headers, std::string_view contentType = "application/x-www-form-urlencoded");
    // Sends `bytes` as they are and reads one response.
    HttpResponse Raw(std::string_view bytes);

private:
    void SendAll(std::string_view bytes);
    HttpResponse ReadResponse();

    int fd_ = -1;
    std::string pending_;  // bytes read past the last response
};

using Form = std::vector<std::pair<std::string, std::string>>;
// URL-encodes the fields in the given order.
std::string EncodeForm(const Form& fields);

}  // namespace rwclient
