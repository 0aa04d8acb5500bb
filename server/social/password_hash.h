#pragma once
// Passwords are kept only as Argon2id hashes in the library's encoded form
// ("$argon2id$v=19$m=...,t=...,p=...$salt$hash"), which carries its own cost settings,
// so a change of the settings applies to new hashes and old ones still verify.
#include <string>
#include <string_view>

namespace rwserver {

struct PasswordCost {
    unsigned memoryKiB = 19 * 1024;  // memory per hash
    unsigned passes = 2;
    unsigned lanes = 1;
};

// A new hash with a fresh random salt; throws std::runtime_error when the library fails.
std::string HashPassword(std::string_view password, const PasswordCost& cost);
// True when `password` matches `encoded`; false for a wrong password or a malformed hash.
bool VerifyPassword(std::string_view password, const std::string& encoded);

}  // namespace rwserver
