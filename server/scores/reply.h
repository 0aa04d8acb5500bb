#pragma once
// A script's answer: the HTTP status and the exact plain-text body.
#include <string>

namespace rwserver {

struct Reply {
    int status = 200;
    std::string text;
};

}  // namespace rwserver
