/*
 * Returns the secret held in memory, else loads it from the store, else makes and saves a new one,
 * so the random source is used only when neither holds a well-formed value.
 */
#include "game/online/device_secret.h"

#include <algorithm>
#include <random>

#include "game/state/modules.h"
#include "protocol/score_protocol.h"
#include "game/state/saved_fields.h"

namespace rw {

namespace {

constexpr size_t kSecretDigits = rwproto::kDeviceKeyHexDigits;

// From the system's entropy source, never the game's seeded generator.
std::string NewSecret() {
    static constexpr char kHex[] = "0123456789abcdef";
    std::random_device entropy;
    std::string out;
    while (out.size() < kSecretDigits) {
        const uint32_t bits = entropy();
        // Each 32-bit draw yields up to eight digits, lowest four bits first, so 32 digits take
        // four draws.
        for (int shift = 0; shift < 32 && out.size() < kSecretDigits; shift += 4) out += kHex[(bits >> shift) & 15];
    }
    return out;
}

}  // namespace

bool IsDeviceSecret(const std::string& text) {
    return text.size() == kSecretDigits &&
           std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

const std::string& DeviceSecret() {
    if (IsDeviceSecret(Modules::deviceSecret)) return Modules::deviceSecret;
    LoadFields({"SaveDeviceSecret"});
    // Tested again because the load may leave the field empty or malformed.
    if (!IsDeviceSecret(Modules::deviceSecret)) {
        Modules::deviceSecret = NewSecret();
        Modules::SaveDeviceSecret();
    }
    return Modules::deviceSecret;
}

}  // namespace rw
