#pragma once
// The device secret: 128 random bits made once per store and sent with each
// score post, so that the server can tell this device's row from one posted
// by anyone who only knows the device's identifier. It is kept in the
// settings store as a protected entry and never logged or dumped.
#include <string>

namespace rw {

// The stored secret, made and saved first when the store has none (or holds
// one that is not 32 hex digits).
const std::string& DeviceSecret();

// Whether a text has the form of a secret: 32 lower-case hex digits.
bool IsDeviceSecret(const std::string& text);

}  // namespace rw
