#pragma once
// One answer of a service: HTTP status, body and its media type.
#include <string>

namespace rwserver {

struct Reply {
    int status = 200;
    std::string text;
    std::string contentType = "text/plain; charset=utf-8";
};

}  // namespace rwserver
