#pragma once
// One request to the social service as the HTTP front hands it over.
#include <string>

namespace rwserver {

struct SocialRequest {
    enum class Method { Get, Post, Other };
    Method method = Method::Get;
    std::string path;    // without the query
    std::string query;   // after '?', unused by every route but kept for the graph's fields
    std::string bearer;  // the token of "Authorization: Bearer ...", or empty
    std::string body;
    std::string remote;  // the client's address, for the sign-in limit
};

}  // namespace rwserver
