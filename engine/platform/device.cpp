/*
 * Answers questions about the machine: an identifier, the interface language and the local time.
 * The identifier and the clock each look first at an override kept in a function-local static,
 * which the test setters fill, and only then at the system. The identifier chains a machine string
 * and a user name through one hash, while the language comes from locale names that are cut down
 * to a code and looked up in a table. Nothing is cached, so each call reads its sources again.
 */
#include "engine/platform/device.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <pwd.h>
#include <unistd.h>
#include <utility>

namespace rw {

namespace {

std::optional<LocalDateTime>& ClockOverride() {
    static std::optional<LocalDateTime> fixed;
    return fixed;
}

// An empty variable counts as unset, so callers move on to their next source with a single null
// test.
const char* Env(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? v : nullptr;
}

// A file that is missing or cannot be read gives an empty string, which UniqueIdentifier takes as
// the cue to try its next source.
std::string FirstLine(const char* path) {
    std::ifstream f(path);
    std::string line;
    std::getline(f, line);
    return line;
}

// Goes by the effective user: the password database, then USER, then the bare number, so a user
// without an account entry still gets a name. Reordering these changes identifiers wherever the
// sources disagree.
std::string UserName() {
    if (const passwd* pw = getpwuid(geteuid())) return pw->pw_name;
    if (const char* u = Env("USER")) return u;
    return std::to_string(geteuid());
}

// 64-bit FNV-1a: enough to keep ids apart, and it does not reveal the machine id.
uint64_t Fnv1a(std::string_view text, uint64_t hash = 14695981039346656037ull) {
    // Bytes are read as unsigned because a negative char would be sign-extended and disturb the
    // upper bits of the hash.
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

// Codes are stored in lower case, since LanguageFromLocale lowers its input before comparing. "zh"
// is left out of the table because ChineseVariant handles it.
struct LanguageCode {
    std::string_view code;
    SystemLanguage language;
};

// ISO 639 codes (and a few old aliases) to the platform's languages.
constexpr LanguageCode kLanguageCodes[] = {
    {"af", SystemLanguage::Afrikaans},  {"ar", SystemLanguage::Arabic},
    {"eu", SystemLanguage::Basque},     {"be", SystemLanguage::Belarusian},
    {"bg", SystemLanguage::Bulgarian},  {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},      {"da", SystemLanguage::Danish},
    {"nl", SystemLanguage::Dutch},      {"en", SystemLanguage::English},
    {"et", SystemLanguage::Estonian},   {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},    {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},     {"el", SystemLanguage::Greek},
    {"he", SystemLanguage::Hebrew},     {"iw", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian},  {"is", SystemLanguage::Icelandic},
    {"id", SystemLanguage::Indonesian}, {"in", SystemLanguage::Indonesian},
    {"it", SystemLanguage::Italian},    {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},     {"lv", SystemLanguage::Latvian},
    {"lt", SystemLanguage::Lithuanian}, {"no", SystemLanguage::Norwegian},
    {"nb", SystemLanguage::Norwegian},  {"nn", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},     {"pt", SystemLanguage::Portuguese},
    {"ro", SystemLanguage::Romanian},   {"ru", SystemLanguage::Russian},
    {"sr", SystemLanguage::SerboCroatian}, {"hr", SystemLanguage::SerboCroatian},
    {"bs", SystemLanguage::SerboCroatian}, {"sh", SystemLanguage::SerboCroatian},
    {"sk", SystemLanguage::Slovak},     {"sl", SystemLanguage::Slovenian},
    {"es", SystemLanguage::Spanish},    {"sv", SystemLanguage::Swedish},
    {"th", SystemLanguage::Thai},       {"tr", SystemLanguage::Turkish},
    {"uk", SystemLanguage::Ukrainian},  {"vi", SystemLanguage::Vietnamese},
};

// Chinese by script or region: "zh_TW", "zh_Hant_HK", "zh-CN", "zh_SG"...
SystemLanguage ChineseVariant(std::string_view rest) {
    auto has = [&](std::string_view part) {
        // A match counts only at the end of the text or before a separator; otherwise the search
        // resumes one character further on. In "_Hant_HK", "Hant" is followed by '_' and counts.
        for (size_t i = 0; (i = rest.find(part, i)) != std::string_view::npos; ++i) {
            const size_t end = i + part.size();
            if (end == rest.size() || rest[end] == '_' || rest[end] == '-') return true;
        }
        return false;
    };
    if (has("Hant") || has("TW") || has("HK") || has("MO")) return SystemLanguage::ChineseTraditional;
    if (has("Hans") || has("CN") || has("SG")) return SystemLanguage::ChineseSimplified;
    return SystemLanguage::Chinese;
}

std::optional<std::string>& IdentifierOverride() {
    static std::optional<std::string> fixed;
    return fixed;
}

}  // namespace

std::string Device::UniqueIdentifier() {
    if (IdentifierOverride()) return *IdentifierOverride();
    if (const char* id = Env("RAILWIND_DEVICE_ID")) return id;
    std::string machine = FirstLine("/etc/machine-id");
    if (machine.empty()) machine = FirstLine("/var/lib/dbus/machine-id");
    if (machine.empty()) {
        char host[256] = {};
        // One byte less than the buffer is offered, so the last zero stays as terminator even if a
        // long name is cut. If the call fails, the name is empty and the hash rests on the user
        // name alone.
        gethostname(host, sizeof host - 1);
        machine = host;
    }
    // Each result seeds the next call, which equals hashing the joined text. The newlines keep the
    // parts apart: "ab" with "c" differs from "a" with "bc". Changing the prefix or the order
    // gives every machine a new identifier.
    const uint64_t hash = Fnv1a(UserName(), Fnv1a(machine + '\n', Fnv1a("railwind-rush\n")));
    // Sixteen digits and the terminator. Zero padding keeps the length fixed: a hash of 0x1f
    // prints as "000000000000001f".
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return hex;
}

// Looks at the variable only, not at the test override. "abcd" has four characters and is
// reported, "abcde" passes.
std::string Device::IdentifierProblem() {
    const char* id = Env("RAILWIND_DEVICE_ID");
    if (!id || std::strlen(id) >= kMinIdentifierLength) return {};
    return "RAILWIND_DEVICE_ID must have at least " + std::to_string(kMinIdentifierLength) +
           " characters, not " + std::to_string(std::strlen(id));
}

SystemLanguage Device::LanguageFromLocale(std::string_view locale) {
    // Drop the encoding and modifier: "de_DE.UTF-8@euro" -> "de_DE".
    locale = locale.substr(0, std::min(locale.find('.'), locale.find('@')));
    if (locale == "C" || locale == "POSIX") return SystemLanguage::English;
    // A missing separator gives npos, the largest value, so min picks whichever separator comes
    // first, and with neither the whole name is the code.
    const size_t sep = std::min(locale.find('_'), locale.find('-'));
    std::string code(locale.substr(0, sep));
    std::transform(code.begin(), code.end(), code.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (code == "zh")
        return ChineseVariant(sep == std::string_view::npos ? std::string_view() : locale.substr(sep));
    for (const LanguageCode& entry : kLanguageCodes)
        if (entry.code == code) return entry.language;
    // Reached by codes absent from the table and by an empty name.
    return SystemLanguage::Unknown;
}

SystemLanguage Device::Language() {
    if (const char* list = Env("LANGUAGE")) {
        const std::string_view all(list);
        const std::string_view first = all.substr(0, all.find(':'));
        // With "pt_BR:en" only "pt_BR" counts. A list that starts with ':' has an empty first
        // entry and falls through to the locale variables.
        if (!first.empty()) return LanguageFromLocale(first);
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = Env(name)) return LanguageFromLocale(v);
    return SystemLanguage::English;
}

LocalDateTime Device::Now() {
    if (ClockOverride()) return *ClockOverride();
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    // tm counts years from 1900 and months from 0, hence the two offsets.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

void Device::SetIdentifierForTests(std::optional<std::string> id) { IdentifierOverride() = std::move(id); }

void Device::SetClockForTests(std::optional<LocalDateTime> now) { ClockOverride() = std::move(now); }

}  // namespace rw
