#pragma once
// One answer of a service: HTTP status, body, its media type and how clients
// may cache it.
#include <string>
#include <utility>
#include <vector>

namespace rwserver {

struct Reply {
    Reply(int status_ = 200, std::string text_ = {}, std::string contentType_ = "text/plain; charset=utf-8",
          std::string cacheControl_ = "no-store", std::string etag_ = {})
        : status(status_), text(std::move(text_)), contentType(std::move(contentType_)),
          cacheControl(std::move(cacheControl_)), etag(std::move(etag_)) {}
    int status = 200;
    std::string text;
    std::string contentType;
    std::string cacheControl;
    std::string etag;  // empty: none
    std::vector<std::pair<std::string, std::string>> headers;  // further header fields
};

}  // namespace rwserver
