#pragma once
// The score service's wire format, shared by the game's client and railwind-server:
// script paths, form fields in the order they are sent, and the exact reply texts.
// Every request is an HTTP POST of a URL-encoded form answered with plain text.
#include <array>
#include <cstddef>
#include <string_view>

namespace rwproto {

// Script paths, appended to the server's address.
inline constexpr std::string_view kPostScorePath = "/PostScoreRW.php";
inline constexpr std::string_view kCountryTablePath = "/GetScoreCountryRW.php";
inline constexpr std::string_view kMultiplayerTablePath = "/GetDataMultiplayerRW.php";
inline constexpr std::string_view kWorldTablePath = "/GetScoreRW.php";

// The game table key every score form starts with.
inline constexpr std::string_view kScoreTable = "useRailwind";

// Score post fields, in the order they are sent. "key" is the device secret: 32
// hexadecimal digits (128 random bits) made once per device and kept by it; the
// server keeps only its hash with the row and rejects later posts for the same
// "idUser" that bring another key.
inline constexpr std::array<std::string_view, 10> kPostFields = {
    "table", "idUser", "name", "avatar", "score", "country", "win", "lose", "fail", "key"};

// Table request fields, in the order they are sent ("country" only for the country table).
inline constexpr std::array<std::string_view, 3> kCountryTableFields = {"table", "limit", "country"};
inline constexpr std::array<std::string_view, 2> kTableFields = {"table", "limit"};

// The value that stands for "none" in "name", "avatar" and "country".
inline constexpr std::string_view kNone = "Null";

// Replies. A post is stored only when the reply is exactly kDone.
inline constexpr std::string_view kDone = "Done";
inline constexpr std::string_view kRejected = "Rejected";
// A table reply with no rows; otherwise rows "name;avatar;score" separated by '\n'.
inline constexpr std::string_view kNoRows = "null";
inline constexpr char kRowSeparator = '\n';
inline constexpr char kFieldSeparator = ';';

// Limits the server enforces on a form.
inline constexpr std::size_t kMaxBodyBytes = 16 * 1024;
inline constexpr std::size_t kDeviceKeyHexDigits = 32;
inline constexpr std::size_t kMaxIdUserBytes = 64;
inline constexpr std::size_t kMaxNameBytes = 200;  // room for 66 CJK characters
inline constexpr std::size_t kMaxAvatarBytes = 512;
inline constexpr long long kMaxScore = 1'000'000'000;
inline constexpr long long kMaxRaceCounter = 1000;  // "win", "lose", "fail" of one post
inline constexpr int kMaxTableRows = 30;

}  // namespace rwproto
