#pragma once
// Secrets from the system's entropy source (getrandom), never a seeded generator.
#include <cstddef>
#include <string>

namespace rwserver {

// `count` random bytes; throws std::runtime_error when the source fails.
std::string RandomBytes(std::size_t count);
// `count` random bytes as 2 × count lower-case hexadecimal digits.
std::string RandomHex(std::size_t count);

}  // namespace rwserver
