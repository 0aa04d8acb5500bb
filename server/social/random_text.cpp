/*
 * Supplies random bytes from the kernel, raw or as lowercase hex, and throws rather than return
 * fewer than asked for.
 */
#include "server/social/random_text.h"

#include <sys/random.h>

#include <cerrno>
#include <stdexcept>

namespace rwserver {

std::string RandomBytes(std::size_t count) {
    std::string out(count, '\0');
    for (std::size_t got = 0; got < count;) {
        // getrandom may deliver only part of the request, so each turn continues at got; a call
        // interrupted by a signal is repeated.
        const ssize_t n = getrandom(out.data() + got, count - got, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw std::runtime_error("no random bytes from the system");
        got += static_cast<std::size_t>(n);
    }
    return out;
}

std::string RandomHex(std::size_t count) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(2 * count);
    for (const char c : RandomBytes(count)) {
        const auto b = static_cast<unsigned char>(c);
        hex += kHex[b >> 4];
        hex += kHex[b & 15];
    }
    return hex;
}

}  // namespace rwserver
