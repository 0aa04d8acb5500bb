/*
 * Hashes and checks passwords through the Argon2 library; the text HashPassword returns and the
 * password are all that VerifyPassword needs.
 */
#include "server/social/password_hash.h"

#include <argon2.h>

#include <stdexcept>
#include <vector>

#include "server/social/random_text.h"

namespace rwserver {
namespace {

constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kHashBytes = 32;

}  // namespace

std::string HashPassword(std::string_view password, const PasswordCost& cost) {
    const std::string salt = RandomBytes(kSaltBytes);
    // The size includes the closing NUL, which lets the buffer be returned as a C string.
    std::vector<char> encoded(argon2_encodedlen(cost.passes, cost.memoryKiB, cost.lanes, kSaltBytes, kHashBytes,
                                                Argon2_id));
    const int rc = argon2id_hash_encoded(cost.passes, cost.memoryKiB, cost.lanes, password.data(), password.size(),
                                         salt.data(), salt.size(), kHashBytes, encoded.data(), encoded.size());
    if (rc != ARGON2_OK) throw std::runtime_error(std::string("password hash: ") + argon2_error_message(rc));
    return encoded.data();
}

bool VerifyPassword(std::string_view password, const std::string& encoded) {
    // Any library error counts as no match, a failed allocation included.
    return argon2id_verify(encoded.c_str(), password.data(), password.size()) == ARGON2_OK;
}

}  // namespace rwserver
