#pragma once
// One answer of a service: HTTP status, body and its media type.
#include <string>
#include <utility>
#include <vector>

namespace rwserver {

struct Reply {
    Reply() = default;
    Reply(int s, std::string t, std::string type = "text/plain; charset=utf-8")
        : status(s), text(std::move(t)), contentType(std::move(type)) {}

    int status = 200;
    std::string text;
    std::string contentType = "text/plain; charset=utf-8";
    std::vector<std::pair<std::string, std::string>> headers;  // further header fields
};

}  // namespace rwserver
